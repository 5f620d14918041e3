// The main window's file roads: File > Open, Save and Save As of the table file, the start-up load of
// "default.tbl", and the VCO/BPF page's Open and Save of the tuning text file. The formats, their checks
// and the safe writes are in config/model; this side chooses the files, shows the messages and refreshes
// the pages.
#include <memory>
#include <string>

#include "config/Unit1.h"

#include "config/model/ChannelPages.h"
#include "config/model/LoOffset.h"
#include "config/model/RfLimits.h"
#include "config/model/TableFile.h"
#include "config/model/VcoBpfFile.h"
#include "rtl/SysUtils.h"

namespace {

constexpr char kTableFilter[] = "Table files (*.tbl)|*.tbl";
constexpr char kTextFilter[] = "Text files (*.txt)|*.txt";
// An empty backup folder means the current directory, where the backups of both files go.
const std::string kBackupInCurrentDirectory;

constexpr int kAllBands = 3;
constexpr int kStartUpBands = 2;  // the start-up load tells 135-174 MHz from everything else only

// The RX words hold the LO offset only while the image is on its way out: folded in for the life of the
// guard, taken out again however the road ends.
class LoOffsetFolded {
public:
    explicit LoOffsetFolded(mq::SettingsRecord& settings) : FSettings(settings) {
        mq::AddLoOffsetToRxWords(FSettings);
    }
    ~LoOffsetFolded() { mq::RemoveLoOffsetFromRxWords(FSettings); }
    LoOffsetFolded(const LoOffsetFolded&) = delete;
    LoOffsetFolded& operator=(const LoOffsetFolded&) = delete;

private:
    mq::SettingsRecord& FSettings;
};

// The band a frequency text points to: a leading "1" is 135-174 MHz; 430..439 as the first three digits is
// band 1 where three bands are told apart; everything else is the last band.
int GuessBandOfText(const std::string& text, int bandChoices) {
    if (!text.empty() && text.front() == '1') return 0;
    if (bandChoices < kAllBands) return 1;
    int leading = 0;
    if (text.size() >= 3 && TryStrToInt(text.substr(0, 3), leading) && leading >= 430 && leading < 440) return 1;
    return 2;
}

// Prepares a file dialog for one use: the start-up folder, the filter, the options and no proposed name.
void PrepareDialog(TOpenDialog& dialog, const std::string& folder, const char* filter, TOpenOptions options) {
    dialog.SetInitialDir(folder);
    dialog.SetFilter(filter);
    dialog.SetFilterIndex(1);
    dialog.SetOptions(options);
    dialog.SetFileName("");
}

}  // namespace

int TForm1::ShowFileMessage(const mq::FileMessage& message) {
    UINT flags = message.buttons == mq::FileMessage::Buttons::OkCancel ? MB_OKCANCEL : MB_OK;
    if (message.icon == mq::FileMessage::Icon::Exclamation) flags |= MB_ICONEXCLAMATION;
    return Application->MessageBox(message.text, message.caption, flags);
}

void TForm1::ShowLoadedTable(int bandChoices) {
    ShowCapcodeAddresses();
    ShowCapcodeTypes();
    ShowCapcodeBauds();
    ShowCapcodeFunBits();
    mq::RemoveLoOffsetFromRxWords(Image.settings);
    ShowChannelRxFrequencies();
    ShowChannelTxFrequencies();
    ShowChannelPowers();
    ShowChannelSources();
    ShowChannelProtocols();  // also applies the protocol rule
    // The guess reads the first channel's RX frequency as its edit shows it, whichever channel page is
    // shown: the band of a file must not depend on the page the user happened to look at.
    constexpr int kFirstChannel = 0;
    const std::string rxText = mq::ChannelFrequencyText(Image.settings, mq::ChannelSide::Rx, kFirstChannel);
    cboFreq->SetItemIndex(GuessBandOfText(rxText, bandChoices));
    ShowSystemConfig();
}

void TForm1::FormShow(TObject*) {
    OpenDialog1->SetFileName(mq::kDefaultTableFileName);
    if (!mq::FileExists(mq::kDefaultTableFileName)) return;
    const mq::TableFileRead read = mq::ReadTableFile(mq::kDefaultTableFileName);
    if (read.status != mq::TableReadStatus::FileError) lblFilename->SetCaption(mq::kDefaultTableFileName);
    if (const mq::FileMessage* message = read.Message()) {
        ShowFileMessage(*message);
        return;
    }
    const mq::TableLoadOutcome outcome = mq::ApplyTableFile(*read.contents, mq::TableLoadMode::StartUp, Image);
    if (outcome.rfInfoTaken) {
        // The range box comes to the front; it shows the limits just loaded rather than an empty box.
        if (const auto limits = mq::ParseRfLimits(Image.rfInfo)) ShowRfLimits(mq::RfLimitsTextOf(*limits));
        else edtFreqRange->BringToFront();
    }
    ShowLoadedTable(kStartUpBands);
}

void TForm1::Open1Click(TObject*) {
    lblFilename->SetCaption("");
    PrepareDialog(*OpenDialog1, Image.currentFolder, kTableFilter, {ofHideReadOnly, ofFileMustExist, ofEnableSizing});
    if (!OpenDialog1->Execute()) return;
    const std::string fileName = OpenDialog1->FileName();
    const mq::TableFileRead read = mq::ReadTableFile(fileName);
    if (read.status != mq::TableReadStatus::FileError) lblFilename->SetCaption(fileName);
    // A refused file never reaches the image.
    if (const mq::FileMessage* message = read.Message()) {
        ShowFileMessage(*message);
        return;
    }
    mq::ApplyTableFile(*read.contents, mq::TableLoadMode::Open, Image);
    ShowLoadedTable(kAllBands);
}

void TForm1::Save1Click(TObject*) {
    bool saved = false;
    {
        LoOffsetFolded folded(Image.settings);
        saved = mq::SaveTableFile(Image, SaveDialog1->FileName(), kBackupInCurrentDirectory);
    }
    // A save that did not happen must not pass for one that did.
    if (!saved) ShowFileMessage(mq::kTableSaveErrorMessage);
}

void TForm1::SaveAs1Click(TObject*) {
    FocusSink();  // the pending edit's check runs before the image is written
    SaveDialog1->SetInitialDir(Image.currentFolder);
    SaveDialog1->SetFilter(kTableFilter);
    SaveDialog1->SetOptions({ofOverwritePrompt, ofHideReadOnly, ofEnableSizing});
    if (!SaveDialog1->Execute()) return;
    const std::string fileName = SaveDialog1->FileName();
    bool saved = false;
    {
        LoOffsetFolded folded(Image.settings);
        saved = mq::SaveTableFileAs(Image, fileName);
    }
    if (!saved) {
        ShowFileMessage(mq::kTableSaveErrorMessage);
        return;
    }
    SetCaption(Application->Title() + "--" + fileName);
}

void TForm1::btnRFOpenClick(TObject*) {
    // Dialogs of their own, so that the table file's dialogs keep their names for Save.
    const auto dialog = std::make_unique<TOpenDialog>(nullptr);
    PrepareDialog(*dialog, Image.currentFolder, kTextFilter, {ofHideReadOnly, ofFileMustExist, ofEnableSizing});
    if (!dialog->Execute()) return;
    // The file goes into the image whole or not at all: a bad line leaves tables, range and step as they were.
    const mq::VcoBpfFileRead read = mq::ReadVcoBpfFile(dialog->FileName());
    if (!read.contents) {
        ShowFileMessage(read.Message());
        return;
    }
    mq::ApplyVcoBpfFile(*read.contents, Image);
    ShowVcoBpfValues();
    const int band = GuessBandOfText(std::to_string(Image.settings.startFrequency), kAllBands);
    BandWords.SetBandDefaults(band, Image.settings);
    cboFreq->SetItemIndex(band);
    cboFreqClick(cboFreq);
}

void TForm1::btnRFSaveClick(TObject*) {
    const auto dialog = std::make_unique<TSaveDialog>(nullptr);
    PrepareDialog(*dialog, Image.currentFolder, kTextFilter, {ofHideReadOnly, ofFileMustExist, ofEnableSizing});
    if (!dialog->Execute()) return;
    if (!mq::SaveVcoBpfFile(Image.settings, dialog->FileName(), kBackupInCurrentDirectory))
        ShowFileMessage(mq::kTableSaveErrorMessage);
}
