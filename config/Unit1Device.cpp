// The window side of the device roads: the Link, Reset and RESET+LINK buttons, Program > Read and Write,
// the scanned serial number, and what the roads show while they talk to the transmitter (DeviceRoadUi).
//
// The roads pump window messages while they wait for the transmitter, so the window locks out every other
// road while one runs: it disables itself (or the button that started the road) first, and enables itself
// again on every way out, a port error included.
#include "config/Unit1.h"

#include <mmsystem.h>

#include "config/Conn.h"
#include "rtl/SysUtils.h"

namespace {

// A scanner types a whole serial number and its Enter within this time of the first character; a person
// typing by hand takes longer, and a half-typed number must never be programmed into a transmitter.
constexpr DWORD kScannerTimeMs = 200;
constexpr std::size_t kShortestSerialNumber = 12;

// Keeps a control disabled for as long as a road runs and enables it again however the road ends.
class DisabledWhileRoadRuns {
public:
    explicit DisabledWhileRoadRuns(TControl& control) : FControl(control) { FControl.SetEnabled(false); }
    ~DisabledWhileRoadRuns() { FControl.SetEnabled(true); }
    DisabledWhileRoadRuns(const DisabledWhileRoadRuns&) = delete;
    DisabledWhileRoadRuns& operator=(const DisabledWhileRoadRuns&) = delete;

private:
    TControl& FControl;
};

template <class C>
void ApplyEnabled(C* control, const std::optional<bool>& enabled) {
    if (enabled) control->SetEnabled(*enabled);
}

}  // namespace

// ---- roads ---------------------------------------------------------------------------------------------------

mq::DeviceRoads& TForm1::Roads() {
    if (!FRoads) FRoads = std::make_unique<mq::DeviceRoads>(MainDevicePort(), CheckPort(), Image, *this);
    return *FRoads;
}

void TForm1::FinishRoad(const mq::RoadEnd& end) {
    ApplyEnabled(Read1, end.controls.read1);
    ApplyEnabled(Write1, end.controls.write1);
    ApplyEnabled(btReset, end.controls.btReset);
    ApplyEnabled(btnResetLink, end.controls.btnResetLink);
    // The road has put the port and the image right; the error itself is for the application's error box.
    if (end.outcome == mq::RoadOutcome::PortError && end.portError) throw *end.portError;
}

void TForm1::btnLinkClick(TObject*) {
    MainDevicePort().Close();
    _frmConn->ShowModal();
}

void TForm1::Read1Click(TObject*) {
    const DisabledWhileRoadRuns windowLocked(*this);
    Read1->SetEnabled(false);
    FinishRoad(Roads().ReadRoad());
}

void TForm1::Write1Click(TObject*) {
    const DisabledWhileRoadRuns windowLocked(*this);
    Write1->SetEnabled(false);
    FinishRoad(Roads().WriteRoad());
}

void TForm1::btResetClick(TObject*) {
    const DisabledWhileRoadRuns windowLocked(*this);
    btReset->SetEnabled(false);
    FinishRoad(Roads().ResetRoad());
}

void TForm1::btnResetLinkClick(TObject*) {
    const DisabledWhileRoadRuns windowLocked(*this);
    btnResetLink->SetEnabled(false);
    FinishRoad(Roads().ResetAndLinkRoad());
}

// ---- the scanned serial number ---------------------------------------------------------------------------

void TForm1::edtSerialNoEnter(TObject*) { edtSerialNo->Clear(); }

void TForm1::edtSerialNoKeyDown(TObject*, WORD& Key, TShiftState) {
    const std::string serial = Trim(edtSerialNo->Text());
    if (serial.size() == 1) FSerialFirstKeyTime = timeGetTime();
    if (Key != VK_RETURN) return;
    Key = 0;
    if (serial.size() < kShortestSerialNumber) return;
    if (timeGetTime() - FSerialFirstKeyTime >= kScannerTimeMs) {
        // Typed by hand: the user finishes or corrects it where it is.
        edtSerialNo->SetFocus();
        return;
    }
    const DisabledWhileRoadRuns windowLocked(*this);
    Write1->SetEnabled(false);
    FinishRoad(Roads().SerialProgrammingRoad(serial));
}

// ---- DeviceRoadUi ---------------------------------------------------------------------------------------------

void TForm1::ProcessMessages() { Application->ProcessMessages(); }
void TForm1::SetStatusText(const std::string& text) { SetStatusPanelText(text); }
void TForm1::SetProgressMax(int max) { PB1->SetMax(max); }
void TForm1::SetProgressPosition(int position) { PB1->SetPosition(position); }
void TForm1::AdvanceProgress(int by) { PB1->SetPosition(PB1->Position() + by); }
void TForm1::ShowNotice(const mq::Notice& notice) { AskNotice(notice); }
void TForm1::ShowStatusBar() { StatusBar1->SetVisible(true); }
void TForm1::ShowSerialNumber(const std::string& text) { edtSerialNo->SetText(text); }
void TForm1::ShowVersion(const std::string& text) { edtVersion->SetText(text); }
void TForm1::ShowRohsMarker(bool visible) { edtROHS->SetVisible(visible); }
void TForm1::ShowBandChoice() { cboFreq->BringToFront(); }

void TForm1::ShowRfLimits(const mq::RfLimitsText& limits) {
    edtFreqRange->BringToFront();
    edtFreqRange->SetText(limits.frequencyRange);
    edtChannelSpace->SetText(limits.channelSpacing);
    edtOSCFreq->SetText(limits.oscillator);
}

void TForm1::RefreshPages(const mq::PageSet& pages) {
    if (pages.capcodes) {
        ShowCapcodeAddresses();
        ShowCapcodeTypes();
        ShowCapcodeBauds();
        ShowCapcodeFunBits();
    }
    if (pages.channels) {
        ShowChannelRxFrequencies();
        ShowChannelTxFrequencies();
        ShowChannelPowers();
        ShowChannelSources();
        ShowChannelProtocols();  // applies the protocol rule too
    }
    // One member fills both pages, the delay bytes, the system values and the VCO/BPF values with them.
    if (pages.protocolSetting || pages.systemConfig) ShowSystemConfig();
}

void TForm1::CloseMainWindow() { Close(); }
void TForm1::ClickLink() { btnLinkClick(btnLink); }
