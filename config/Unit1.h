// The main window: the transmitter's data image and the pages that edit it, the menus, the status bar and
// the device roads. Its layout is Unit1.dfm. The members are implemented by area:
//   Unit1.cpp        creation, layout capture and re-layout, menus, status bar, focus sink, tabs
//   Unit1Pages.cpp   channel, capcode, protocol, system and VCO/BPF pages and the page-refresh family
//   Unit1Device.cpp  link, Read, Write, serial-number programming and reset (DeviceRoadUi)
//   Unit1Files.cpp   table file, VCO/BPF text file and the start-up load
#pragma once

#include <array>
#include <memory>
#include <string>

#include "config/DeviceRoads.h"
#include "config/PointerMoves.h"
#include "config/model/Bands.h"
#include "config/model/DataImage.h"
#include "config/model/EditResult.h"
#include "config/model/KeyFilter.h"
#include "config/model/FileIo.h"
#include "config/model/Notice.h"
#include "forms/Buttons.h"
#include "forms/ComCtrls.h"
#include "forms/Dialogs.h"
#include "forms/ExtCtrls.h"
#include "forms/Forms.h"
#include "forms/ImgList.h"
#include "forms/Menus.h"
#include "forms/StdCtrls.h"
#include "serial/CommPort.h"
#include "tbk/TBKDkPanels.h"

class TForm1 : public TForm, public mq::DeviceRoadUi {
    MQ_CLASS(TForm1, TForm)
public:
    using TForm::TForm;
    ~TForm1() override;

    // ---- Components filled from the form file ------------------------------------------------------------
    TPanel* Panel1 = nullptr;
    TGroupBox* gropuSerialNo = nullptr;
    TTBKLabel* lblSerialNo = nullptr;
    TEdit* edtSerialNo = nullptr;
    TGroupBox* GroupBox11 = nullptr;
    TGroupBox* grpFreq = nullptr;
    TEdit* edtFreqRange = nullptr;
    TComboBox* cboFreq = nullptr;
    TComboBox* cboComPort = nullptr;
    TButton* btnLink = nullptr;
    TButton* btReset = nullptr;
    TButton* btnResetLink = nullptr;
    TEdit* edtVersion = nullptr;
    TEdit* edtROHS = nullptr;
    TLabel* lblFilename = nullptr;
    TPageControl* pacCapMsg = nullptr;
    TTabSheet* TabSheet1 = nullptr;  // "Pager DataBase 1"
    TTabSheet* TabSheet2 = nullptr;  // "Channel Page 1"
    TTabSheet* TabSheet3 = nullptr;  // "System Config"
    TTabSheet* TabSheet4 = nullptr;  // "Protocol Setting"
    TTabSheet* TabSheet5 = nullptr;  // "VCO/BPF"
    // Channel pages
    TButton* btnBeforeC = nullptr;
    TComboBox* cboFreqSelect = nullptr;
    TButton* btnNextC = nullptr;
    // Protocol Setting
    TComboBox* cboUARtBaud = nullptr;
    TComboBox* cboUARtData = nullptr;
    TLabel* lblPBaud = nullptr;
    TComboBox* cboPBaud = nullptr;
    TLabel* lblPBaudNote = nullptr;
    TLabel* lblEncoderType = nullptr;
    TComboBox* cboEncoderType = nullptr;
    TLabel* lblEncoderTypeNote = nullptr;
    TLabel* lblFunBit = nullptr;
    TComboBox* cboFunBit = nullptr;
    TLabel* lblFunBitNote = nullptr;
    TLabel* lblPType = nullptr;
    TComboBox* cboPType = nullptr;
    // Capcode pages
    TSpeedButton* SpeedButton1 = nullptr;
    TComboBox* cboCapNo = nullptr;
    TSpeedButton* SpeedButton2 = nullptr;
    // VCO/BPF
    TEdit* edtStartFreq = nullptr;
    TEdit* edtStopFreq = nullptr;
    TComboBox* cboFreqStep = nullptr;
    TButton* btnRFOpen = nullptr;
    TButton* btnRFSave = nullptr;
    TComboBox* cboVcoRX = nullptr;
    TComboBox* cboVcoTX = nullptr;
    TComboBox* cboBpfRX = nullptr;
    TComboBox* cboBpfTX = nullptr;
    // System Config
    TComboBox* cboRXFreq = nullptr;
    TEdit* edtFreq = nullptr;
    TEdit* edtOFFDelay = nullptr;
    TEdit* edtPreamble = nullptr;
    TEdit* edtHang = nullptr;
    TEdit* edtTXTimeout = nullptr;
    TComboBox* cboTXTmStep = nullptr;
    TEdit* edtChannelSpace = nullptr;
    TEdit* edtOSCFreq = nullptr;
    TComboBox* cboWaveOut = nullptr;
    TEdit* edtSRSSI = nullptr;
    TEdit* edtNRSSI = nullptr;
    TEdit* edtChannelNum = nullptr;
    // Frame
    TStatusBar* StatusBar1 = nullptr;
    TEdit* Edit1 = nullptr;  // the focus sink
    TProgressBar* PB1 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* File1 = nullptr;
    TMenuItem* Open1 = nullptr;
    TMenuItem* Save1 = nullptr;
    TMenuItem* SaveAs1 = nullptr;
    TMenuItem* Exit1 = nullptr;
    TMenuItem* File2 = nullptr;
    TMenuItem* Open2 = nullptr;
    TMenuItem* Page1 = nullptr;
    TMenuItem* mnuNextC = nullptr;
    TMenuItem* BeforeC = nullptr;
    TMenuItem* OpenConfig1 = nullptr;
    TMenuItem* InitialCapcode1 = nullptr;
    TMenuItem* ToFlash2 = nullptr;
    TMenuItem* Write1 = nullptr;
    TMenuItem* Read1 = nullptr;
    TMenuItem* About1 = nullptr;
    TImageList* ImageList1 = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TSaveDialog* SaveDialog1 = nullptr;

    // ---- Control arrays, indexed by Tag (filled by BuildControlArrays) -------------------------------------
    std::array<TCheckBox*, 3> chkCtl{};
    std::array<TComboBox*, 10> cboFunc{};
    std::array<TComboBox*, 10> cboType{};
    std::array<TComboBox*, 10> cboBaud{};
    std::array<TComboBox*, 16> cboSource{};
    std::array<TComboBox*, 16> cboHiLo{};
    std::array<TComboBox*, 16> cboTAPS{};
    std::array<TEdit*, 10> edtAddr{};
    std::array<TEdit*, 4> edtDelay{};
    std::array<TEdit*, 16> edtRX{};
    std::array<TEdit*, 16> edtTX{};
    std::array<TLabel*, 10> labIndex{};
    std::array<TGroupBox*, 6> GroupFreq{};
    std::array<TEdit*, 16> edtVcoRX{};
    std::array<TEdit*, 16> edtVcoTX{};
    std::array<TEdit*, 16> edtBpfRX{};
    std::array<TEdit*, 16> edtBpfTX{};
    std::array<TLabel*, 16> lblVcoRX{};
    std::array<TLabel*, 16> lblVcoTX{};
    std::array<TLabel*, 16> lblBpfRX{};
    std::array<TLabel*, 16> lblBpfTX{};

    // ---- The data image and the state the pages and roads share --------------------------------------------
    mq::DataImage Image;
    mq::BandDefaultWords BandWords;
    int OrigWidth = 0;
    int OrigHeight = 0;
    double FactorX = 1.0;
    double FactorY = 1.0;

    // ---- Event handlers (named by the form file) -----------------------------------------------------------
    // Frame (Unit1.cpp)
    void FormCreate(TObject* Sender);
    void FormResize(TObject* Sender);
    void FormShortCut(TWMKey& Msg, bool& Handled);
    void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void GroupBox11MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void pacCapMsgMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void TabSheet2MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void StatusBar1DrawPanel(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect);
    void pacCapMsgChange(TObject* Sender);
    void Exit1Click(TObject* Sender);
    void OpenConfig1Click(TObject* Sender);
    void InitialCapcode1Click(TObject* Sender);
    void About1Click(TObject* Sender);
    // Pages (Unit1Pages.cpp)
    void cboFreqClick(TObject* Sender);
    void cboComPortClick(TObject* Sender);
    void edtRX1Enter(TObject* Sender);
    void edtRX1Exit(TObject* Sender);
    void edtTX1Exit(TObject* Sender);
    void edtDelayKeyPress(TObject* Sender, wchar_t& Key);
    void cboHiLo1Click(TObject* Sender);
    void cboSource1Click(TObject* Sender);
    void cboTAPS1Click(TObject* Sender);
    void btnBeforeCClick(TObject* Sender);
    void btnNextCClick(TObject* Sender);
    void cboFreqSelectClick(TObject* Sender);
    void chkCtl0Click(TObject* Sender);
    void chkCtl1Click(TObject* Sender);
    void chkCtl2Click(TObject* Sender);
    void cboUARtBaudClick(TObject* Sender);
    void cboUARtDataClick(TObject* Sender);
    void cboPBaudClick(TObject* Sender);
    void cboEncoderTypeClick(TObject* Sender);
    void cboFunBitClick(TObject* Sender);
    void cboPTypeClick(TObject* Sender);
    void BeforeCClick(TObject* Sender);
    void mnuNextCClick(TObject* Sender);
    void cboCapNoClick(TObject* Sender);
    void edtAddrEnter(TObject* Sender);
    void edtAddrExit(TObject* Sender);
    void edtAddrKeyPress(TObject* Sender, wchar_t& Key);
    void cboType1Click(TObject* Sender);
    void cboBaud1Click(TObject* Sender);
    void cboFunc1Click(TObject* Sender);
    void edtVcoRX1Enter(TObject* Sender);
    void edtVcoRX1Exit(TObject* Sender);
    void edtVcoTX1Exit(TObject* Sender);
    void edtBpfRX1Exit(TObject* Sender);
    void edtBpfTX1Exit(TObject* Sender);
    void edtStartFreqExit(TObject* Sender);
    void cboFreqStepClick(TObject* Sender);
    void cboVcoRXClick(TObject* Sender);
    void cboRXFreqClick(TObject* Sender);
    void edtFreqExit(TObject* Sender);
    void edtFreqKeyPress(TObject* Sender, wchar_t& Key);
    void edtHangEnter(TObject* Sender);
    void edtHangExit(TObject* Sender);
    void edtOFFDelayExit(TObject* Sender);
    void edtPreambleExit(TObject* Sender);
    void edtDelay1Enter(TObject* Sender);
    void edtDelayExit(TObject* Sender);
    void edtTXTimeoutExit(TObject* Sender);
    void cboTXTmStepClick(TObject* Sender);
    void cboWaveOutClick(TObject* Sender);
    void edtSRSSIExit(TObject* Sender);
    void edtNRSSIExit(TObject* Sender);
    // Device (Unit1Device.cpp)
    void edtSerialNoEnter(TObject* Sender);
    void edtSerialNoKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void btnLinkClick(TObject* Sender);
    void btResetClick(TObject* Sender);
    void btnResetLinkClick(TObject* Sender);
    void Write1Click(TObject* Sender);
    void Read1Click(TObject* Sender);
    // Files (Unit1Files.cpp)
    void FormShow(TObject* Sender);
    void Open1Click(TObject* Sender);
    void Save1Click(TObject* Sender);
    void SaveAs1Click(TObject* Sender);
    void btnRFOpenClick(TObject* Sender);
    void btnRFSaveClick(TObject* Sender);

    // ---- Frame (Unit1.cpp) -------------------------------------------------------------------------------
    void CaptureLayout();
    void ScaleLayout();
    void BuildControlArrays();
    void InitTables();
    // Shows a Notice in a message box (an empty caption means the application title); returns the answer.
    int AskNotice(const mq::Notice& notice);
    // Gives the focus sink the focus, so that the pending edit's exit validation runs.
    void FocusSink();
    // The mouse-move handlers' focus sink: only a pointer that really moved leaves the edit.
    void FocusSinkOnMove();
    void SetStatusPanelText(const std::string& text);

    // ---- Page-refresh family (Unit1Pages.cpp) ------------------------------------------------------------
    void ShowChannelRxFrequencies();
    void ShowChannelTxFrequencies();
    void ShowChannelPowers();
    void ShowChannelSources();
    void ShowChannelProtocols();
    void ShowCapcodeAddresses();
    void ShowCapcodeTypes();
    void ShowCapcodeBauds();
    void ShowCapcodeFunBits();
    void ShowSystemConfig();
    void ShowDelayBytes();
    void ShowSystemValues();
    void ShowVcoBpfValues();
    // Shows or hides the capcode tab, "Initial Capcode", the POCSAG baud and encoder controls.
    void ApplyProtocolRule();
    void ShowCapcodePage(int page);
    void ShowChannelPage(int page);

    // ---- Device roads (Unit1Device.cpp): the window side of the roads ------------------------------------
    mq::DeviceRoads& Roads();
    // DeviceRoadUi
    void ProcessMessages() override;
    void SetStatusText(const std::string& text) override;
    void SetProgressMax(int max) override;
    void SetProgressPosition(int position) override;
    void AdvanceProgress(int by) override;
    void ShowNotice(const mq::Notice& notice) override;  // AskNotice without the answer
    void ShowStatusBar() override;
    void ShowSerialNumber(const std::string& text) override;
    void ShowVersion(const std::string& text) override;
    void ShowRohsMarker(bool visible) override;
    void ShowBandChoice() override;
    void ShowRfLimits(const mq::RfLimitsText& limits) override;
    void RefreshPages(const mq::PageSet& pages) override;
    void CloseMainWindow() override;
    void ClickLink() override;

private:
    TPointerMoves pointerMoves_;
    std::unique_ptr<mq::DeviceRoads> FRoads;
    // Layout recorded by CaptureLayout, one slot per component (unset slots stay -1).
    std::vector<int> FOrigLeft, FOrigTop, FOrigWidth, FOrigHeight, FOrigFontSize;
    // Scanner input of the serial-number field (Unit1Device.cpp).
    DWORD FSerialFirstKeyTime = 0;

    // ---- Private helpers of each area go below, in the area's own section --------------------------------
    // [pages]
    // The shared ending of every numeric edit: true when the values are to be shown again (empty or stored
    // text); a refusal is explained and the focus goes back; pasted non-numbers raise the conversion error.
    bool SettleEdit(TWinControl* edit, const mq::EditResult& result);
    void FilterNumericKey(wchar_t& Key, mq::KeyAction action);
    void ShowChannelFrequencies(bool rx);
    void ShowChannelColumn(int column);       // an mq::ChannelColumn
    void LeaveChannelEdit(TObject* Sender, bool rx);
    void ChooseChannelItem(TObject* Sender, int column);
    void MoveToCapcodePage(int page, bool bySelector);
    void ShowCapcodeColumn(int column);       // an mq::CapcodeColumn
    void ChooseCapcodeItem(TObject* Sender, int column);
    void StoreCheckBox(int index);
    void LeaveSystemEdit(TObject* Sender, int field);  // an mq::SettingsField
    void LeaveTuningEdit(TObject* Sender, mq::TuningTable table);
    std::array<TEdit*, 16>& TuningEdits(mq::TuningTable table);
    std::array<TLabel*, 16>& TuningLabels(mq::TuningTable table);
    bool FShowingChecks = false;  // set while ShowSystemValues sets the check boxes
    // [device]
    friend class TfrmConn;  // the connection dialog ends its link read as the window's own roads end
    // Leaves the menu items and buttons as the road says; a port error then goes on to the error box.
    void FinishRoad(const mq::RoadEnd& end);
    // [files]
    // Shows a file road's message box; returns the answer.
    int ShowFileMessage(const mq::FileMessage& message);
    // After a table file went into the image: the capcode and channel pages (with the LO offset taken out
    // of the RX words in between), the band guess among `bandChoices` bands, the system pages.
    void ShowLoadedTable(int bandChoices);
};

// The main device port, built by the unit's start-up step and destroyed by its exit step.
mq::TCommPort& MainDevicePort();
void InitMainUnitGlobals();
void DoneMainUnitGlobals();

extern TForm1* _Form1;
