// The main window's pages: the three channel pages, the eleven capcode pages, Protocol Setting, System
// Config and VCO/BPF, and the page-refresh family. The rules live in config/model; the handlers here only
// read the controls, call the rules, show what the rules want said, and refresh what changed.
#include <optional>
#include <string>

#include "config/Unit1.h"
#include "config/model/Bands.h"
#include "config/model/CapcodePages.h"
#include "config/model/ChannelPages.h"
#include "config/model/EditResult.h"
#include "config/model/KeyFilter.h"
#include "config/model/LoOffset.h"
#include "config/model/Protocols.h"
#include "config/model/RangeRules.h"
#include "config/model/SystemPages.h"
#include "config/model/TuningPage.h"
#include "rtl/SysUtils.h"

namespace {

// Handlers shared by a column of controls learn their row from the Tag the sender carries, so one
// handler serves every row and the row is the index into the page's arrays and the model's row
// arguments.
int RowOf(TObject* sender) { return static_cast<int>(static_cast<TComponent*>(sender)->Tag()); }

// Only valid for handlers wired to TEdit controls; the cast does no check.
TEdit* EditOf(TObject* sender) { return static_cast<TEdit*>(sender); }

// The key filters work on the ASCII keys they know; anything beyond ASCII is no digit and must be refused
// like any other letter, so it is handed on as a character no filter passes as a digit.
char AsciiKey(wchar_t key) { return key < 0x80 ? static_cast<char>(key) : '\x7f'; }

// A combo shows the item a rule names, or no item when none stands for the stored byte.
void ShowItem(TComboBox* combo, std::optional<int> item) { combo->SetItemIndex(item.value_or(-1)); }

// When the rule finds no item for the stored byte, some choices keep whatever the combo already
// shows instead of going blank; every other choice falls through to ShowItem and shows no item
// (index -1).
void ShowSettingsChoice(TComboBox* combo, const mq::SettingsRecord& settings, mq::SettingsChoice choice) {
    const auto item = mq::ShownSettingsChoice(settings, choice);
    if (!item && mq::KeepsSelectionForUnknownByte(choice)) return;
    ShowItem(combo, item);
}

// The combo's ItemIndex is passed on as it stands, including -1 when no item is selected; nothing
// is refreshed afterwards, so the combo keeps the item the user clicked.
void StoreSettingsChoice(TObject* sender, mq::SettingsRecord& settings, mq::SettingsChoice choice) {
    mq::StoreSettingsChoice(settings, choice, static_cast<TComboBox*>(sender)->ItemIndex());
}

// Writes the model's text for one settings field into its edit; every page refresh goes through
// here, so an edit always shows the stored value as the model formats it.
void ShowField(TEdit* edit, const mq::SettingsRecord& settings, mq::SettingsField field) {
    edit->SetText(mq::FieldText(settings, field));
}

}  // namespace

// ================================================================================ shared edit pattern

bool TForm1::SettleEdit(TWinControl* edit, const mq::EditResult& result) {
    // Empty and Stored both count as settled and return true, so the caller refreshes and an edit
    // left empty shows the stored value again. Refused returns false, so the caller skips the
    // refresh and the refused text stays in the edit, with focus sent back to it.
    switch (result.outcome) {
    case mq::EditOutcome::Empty:
    case mq::EditOutcome::Stored:
        return true;
    case mq::EditOutcome::Refused:
        if (result.notice) AskNotice(*result.notice);
        if (edit->CanFocus()) edit->SetFocus();
        return false;
    case mq::EditOutcome::NotANumber:
        // Only pasted text gets past the key filters; it is reported as the platform's conversion error.
        throw EConvertError("'" + edit->Text() + "' is not a valid integer value");
    }
    // Reached only for an outcome value outside the listed cases; it counts as not settled.
    return false;
}

// Setting Key to 0 swallows the keystroke. FocusSink moves focus away, so the edit's exit handler
// runs and settles the typed value just as leaving the edit would.
void TForm1::FilterNumericKey(wchar_t& Key, mq::KeyAction action) {
    switch (action) {
    case mq::KeyAction::Pass:
        return;
    case mq::KeyAction::FocusSink:
        Key = 0;
        FocusSink();
        return;
    case mq::KeyAction::Refuse:
        Key = 0;
        AskNotice(mq::NumericKeyNotice());
        return;
    }
}

// Shared key filter for the plain digit edits: the model decides per key, and FilterNumericKey
// carries out its verdict.
void TForm1::edtDelayKeyPress(TObject*, wchar_t& Key) { FilterNumericKey(Key, mq::FilterDigitKey(AsciiKey(Key))); }

// Entering a numeric edit clears it, so the user types afresh; leaving it empty shows the stored value.
void TForm1::edtRX1Enter(TObject* Sender) { EditOf(Sender)->Clear(); }
// Each numeric family's enter handler clears the edit the same way, so the exit handler sees only
// what was typed on this visit.
void TForm1::edtDelay1Enter(TObject* Sender) { EditOf(Sender)->Clear(); }
void TForm1::edtHangEnter(TObject* Sender) { EditOf(Sender)->Clear(); }
void TForm1::edtVcoRX1Enter(TObject* Sender) { EditOf(Sender)->Clear(); }
void TForm1::edtAddrEnter(TObject* Sender) { EditOf(Sender)->Clear(); }

// ================================================================================ channel pages

void TForm1::ShowChannelPage(int page) {
    // The page is stored first because every refresh below reads Image.channelPage to map rows to
    // channels.
    Image.channelPage = page;
    pacCapMsg->SetActivePage(TabSheet2);
    TabSheet2->SetCaption(mq::ChannelPageCaption(page));
    cboFreqSelect->SetItemIndex(mq::SelectorIndexOfChannelPage(page));
    // A row's group box is titled and shown or hidden per page; rows with no channel behind them
    // are hidden rather than left empty.
    for (int row = 0; row < mq::kChannelRowsPerPage; ++row) {
        TGroupBox* group = GroupFreq[static_cast<std::size_t>(row)];
        group->SetCaption(mq::ChannelGroupCaption(page, row));
        group->SetVisible(mq::ChannelRowShown(page, row));
    }
    // TX before RX: the RX refresh also re-guesses the band from this page, and the protocol
    // refresh ends by applying the protocol rule, so visibility follows the page just shown.
    ShowChannelTxFrequencies();
    ShowChannelRxFrequencies();
    ShowChannelSources();
    ShowChannelProtocols();
    ShowChannelPowers();
}

// One loop serves both sides; the bool picks both the model side and the edit array, and the two
// must agree.
void TForm1::ShowChannelFrequencies(bool rx) {
    const auto side = rx ? mq::ChannelSide::Rx : mq::ChannelSide::Tx;
    auto& edits = rx ? edtRX : edtTX;
    for (int row = 0; row < mq::kChannelRowsPerPage; ++row) {
        // Rows past channel 15 are hidden and show nothing: there is no channel behind them.
        const auto channel = mq::ChannelOfRow(Image.channelPage, row);
        // A row without a channel gets empty text, so a hidden row never keeps a frequency from
        // the page shown before.
        edits[static_cast<std::size_t>(row)]->SetText(channel ? mq::ChannelFrequencyText(Image.settings, side, *channel) : "");
    }
}

void TForm1::ShowChannelRxFrequencies() {
    ShowChannelFrequencies(true);
    // When the page gives no band guess, the band combo keeps its item. ShowLoadedTable sets the
    // band again afterwards from the first channel, so after a load the page guess does not have
    // the last word.
    if (const auto band = mq::GuessBandOfPage(Image.settings, Image.channelPage)) cboFreq->SetItemIndex(*band);
}

void TForm1::ShowChannelTxFrequencies() { ShowChannelFrequencies(false); }

// The int is cast back to ChannelColumn: Power picks cboHiLo, Source picks cboSource, and every
// other value picks the protocol combos cboTAPS.
void TForm1::ShowChannelColumn(int column) {
    const auto which = static_cast<mq::ChannelColumn>(column);
    auto& combos = which == mq::ChannelColumn::Power ? cboHiLo : which == mq::ChannelColumn::Source ? cboSource : cboTAPS;
    for (int row = 0; row < mq::kChannelRowsPerPage; ++row) {
        const auto channel = mq::ChannelOfRow(Image.channelPage, row);
        // A row with no channel gets nullopt, which ShowItem turns into index -1, a blank combo.
        ShowItem(combos[static_cast<std::size_t>(row)],
                 channel ? mq::ShownChannelChoice(Image.settings, which, *channel) : std::nullopt);
    }
}

void TForm1::ShowChannelPowers() { ShowChannelColumn(static_cast<int>(mq::ChannelColumn::Power)); }
void TForm1::ShowChannelSources() { ShowChannelColumn(static_cast<int>(mq::ChannelColumn::Source)); }

// Every protocol refresh re-runs the rule, since the channels' protocols decide which capcode and
// encoder controls exist.
void TForm1::ShowChannelProtocols() {
    ShowChannelColumn(static_cast<int>(mq::ChannelColumn::Protocol));
    ApplyProtocolRule();
}

// The rule's three flags switch three groups: the capcode tab with its menu item, the POCSAG baud
// combo with its two labels, and the encoder type and function bit combos with their four labels.
void TForm1::ApplyProtocolRule() {
    const mq::ProtocolVisibility shown = mq::ProtocolRule(Image.settings);
    TabSheet1->SetTabVisible(shown.capcodePage);
    InitialCapcode1->SetVisible(shown.capcodePage);
    for (TControl* control : {static_cast<TControl*>(cboPBaud), static_cast<TControl*>(lblPBaud),
                              static_cast<TControl*>(lblPBaudNote)})
        control->SetVisible(shown.pocsagBaud);
    for (TControl* control : {static_cast<TControl*>(cboEncoderType), static_cast<TControl*>(lblEncoderType),
                              static_cast<TControl*>(lblEncoderTypeNote), static_cast<TControl*>(cboFunBit),
                              static_cast<TControl*>(lblFunBit), static_cast<TControl*>(lblFunBitNote)})
        control->SetVisible(shown.encoderControls);
}

// The row comes from the sender's Tag; a row with no channel on this page stores nothing. On a
// refused entry the caller returns without redrawing, so the bad text and focus stay put.
void TForm1::LeaveChannelEdit(TObject* Sender, bool rx) {
    TEdit* edit = EditOf(Sender);
    const auto channel = mq::ChannelOfRow(Image.channelPage, RowOf(Sender));
    if (!channel) return;
    const auto side = rx ? mq::ChannelSide::Rx : mq::ChannelSide::Tx;
    if (!SettleEdit(edit, mq::EnterChannelFrequency(Image.settings, side, *channel, edit->Text()))) return;
    // Only the side just edited is redrawn; an RX redraw also re-guesses the band.
    if (rx) {
        ShowChannelRxFrequencies();
    } else {
        ShowChannelTxFrequencies();
    }
}

void TForm1::edtRX1Exit(TObject* Sender) { LeaveChannelEdit(Sender, true); }
void TForm1::edtTX1Exit(TObject* Sender) { LeaveChannelEdit(Sender, false); }

// The choice is stored, then the column is redrawn from the stored value, so the combo shows what
// was stored rather than what was clicked. A protocol change goes through ShowChannelProtocols so
// the protocol rule is applied again.
void TForm1::ChooseChannelItem(TObject* Sender, int column) {
    const auto which = static_cast<mq::ChannelColumn>(column);
    const auto channel = mq::ChannelOfRow(Image.channelPage, RowOf(Sender));
    if (!channel) return;
    mq::StoreChannelChoice(Image.settings, which, *channel, static_cast<TComboBox*>(Sender)->ItemIndex());
    if (which == mq::ChannelColumn::Protocol) {
        ShowChannelProtocols();
    } else {
        ShowChannelColumn(column);
    }
}

void TForm1::cboHiLo1Click(TObject* Sender) { ChooseChannelItem(Sender, static_cast<int>(mq::ChannelColumn::Power)); }
void TForm1::cboSource1Click(TObject* Sender) { ChooseChannelItem(Sender, static_cast<int>(mq::ChannelColumn::Source)); }
void TForm1::cboTAPS1Click(TObject* Sender) { ChooseChannelItem(Sender, static_cast<int>(mq::ChannelColumn::Protocol)); }

// The model computes the neighbouring page; ShowChannelPage then redraws every column for it.
void TForm1::btnNextCClick(TObject*) { ShowChannelPage(mq::NextChannelPage(Image.channelPage)); }
void TForm1::btnBeforeCClick(TObject*) { ShowChannelPage(mq::PreviousChannelPage(Image.channelPage)); }

// An index of -1, no item selected, is ignored and leaves the page as it is.
void TForm1::cboFreqSelectClick(TObject*) {
    const int index = cboFreqSelect->ItemIndex();
    if (index >= 0) ShowChannelPage(mq::ChannelPageOfSelectorIndex(index));
}

// ================================================================================ band and LO offset

void TForm1::cboFreqClick(TObject*) {
    // The index is checked against kBandCount before it indexes Bands(), so an unselected combo
    // (-1) changes nothing.
    const int band = cboFreq->ItemIndex();
    if (band < 0 || band >= mq::kBandCount) return;
    // The band names the LO offset it is usually run with; the stored offset stays until the user picks.
    cboRXFreq->SetItemIndex(mq::Bands()[static_cast<std::size_t>(band)].loOffsetChoice);
    // ChooseBand is given the band words and whether a VCO file was loaded; the channel
    // frequencies and the start and stop edits are refreshed afterwards so they show what the
    // choice left in the settings.
    mq::ChooseBand(Image.settings, BandWords, band, Image.vcoFileLoaded);
    ShowChannelTxFrequencies();
    ShowChannelRxFrequencies();
    ShowField(edtStartFreq, Image.settings, mq::SettingsField::StartFrequency);
    ShowField(edtStopFreq, Image.settings, mq::SettingsField::StopFrequency);
}

void TForm1::cboRXFreqClick(TObject*) {
    const int index = cboRXFreq->ItemIndex();
    // The custom offset edit appears only while the custom item is selected. The current offset
    // goes in with the index, and the model derives the stored offset from both.
    edtFreq->SetVisible(index == mq::kCustomLoOffsetChoice);
    Image.settings.loOffset = mq::LoOffsetOfChoice(index, Image.settings.loOffset);
}

void TForm1::edtFreqExit(TObject*) {
    // Three endings: the default text is put back without storing anything, text that is not a
    // number raises the platform's floating point conversion error, and a valid reading is stored
    // in hertz.
    const mq::CustomLoOffset read = mq::ReadCustomLoOffset(edtFreq->Text());
    switch (read.outcome) {
    case mq::CustomLoOffsetOutcome::RestoreDefaultText:
        edtFreq->SetText(mq::kCustomLoOffsetDefaultText);
        return;
    case mq::CustomLoOffsetOutcome::NotANumber:
        throw EConvertError("'" + edtFreq->Text() + "' is not a valid floating point value");
    case mq::CustomLoOffsetOutcome::Store:
        Image.settings.loOffset = read.offsetHz;
        return;
    }
}

void TForm1::edtFreqKeyPress(TObject*, wchar_t& Key) {
    // Whether the edit is still empty is the only fact about its text that the signed filter
    // receives.
    FilterNumericKey(Key, mq::FilterSignedDigitKey(AsciiKey(Key), edtFreq->Text().empty()));
}

void TForm1::cboComPortClick(TObject*) {
    // -1 is ignored, so the previously chosen port index stays in the image.
    const int index = cboComPort->ItemIndex();
    if (index >= 0) Image.comPortIndex = index;
}

// ================================================================================ capcode pages

void TForm1::ShowCapcodePage(int page) { MoveToCapcodePage(page, false); }

// The page is stored first because every refresh below reads Image.capcodePage. Only the caption
// depends on how the page was reached; stepping and the selector land on the same page contents.
void TForm1::MoveToCapcodePage(int page, bool bySelector) {
    Image.capcodePage = page;
    pacCapMsg->SetActivePage(TabSheet1);
    TabSheet1->SetCaption(mq::CapcodePageCaption(
        page, bySelector ? mq::CapcodePageReached::BySelector : mq::CapcodePageReached::ByStep));
    cboCapNo->SetItemIndex(mq::SelectorIndexOfCapcodePage(page));
    for (int row = 0; row < mq::kCapcodeRowsPerPage; ++row)
        labIndex[static_cast<std::size_t>(row)]->SetCaption(mq::CapcodeRowLabel(page, row));
    // Only the last row's five controls are shown or hidden by page; the other rows stay visible
    // and get their labels from the model.
    const std::size_t last = mq::kCapcodeRowsPerPage - 1;
    const bool lastShown = mq::CapcodeRowShown(page, static_cast<int>(last));
    for (TControl* control : {static_cast<TControl*>(labIndex[last]), static_cast<TControl*>(edtAddr[last]),
                              static_cast<TControl*>(cboType[last]), static_cast<TControl*>(cboBaud[last]),
                              static_cast<TControl*>(cboFunc[last])})
        control->SetVisible(lastShown);
    ShowCapcodeAddresses();
    ShowCapcodeTypes();
    ShowCapcodeBauds();
    ShowCapcodeFunBits();
}

void TForm1::mnuNextCClick(TObject*) { MoveToCapcodePage(mq::NextCapcodePage(Image.capcodePage), false); }
void TForm1::BeforeCClick(TObject*) { MoveToCapcodePage(mq::PreviousCapcodePage(Image.capcodePage), false); }

// The selector path passes true so the caption records that the page was picked directly; -1 is
// ignored.
void TForm1::cboCapNoClick(TObject*) {
    const int index = cboCapNo->ItemIndex();
    if (index >= 0) MoveToCapcodePage(mq::CapcodePageOfSelectorIndex(index), true);
}

void TForm1::ShowCapcodeAddresses() {
    for (int row = 0; row < mq::kCapcodeRowsPerPage; ++row)
        edtAddr[static_cast<std::size_t>(row)]->SetText(mq::CapcodeAddressText(Image.capcodes, Image.capcodePage, row));
}

// Type picks cboType, Baud picks cboBaud, and any other column value picks cboFunc.
void TForm1::ShowCapcodeColumn(int column) {
    const auto which = static_cast<mq::CapcodeColumn>(column);
    auto& combos = which == mq::CapcodeColumn::Type ? cboType : which == mq::CapcodeColumn::Baud ? cboBaud : cboFunc;
    for (int row = 0; row < mq::kCapcodeRowsPerPage; ++row)
        ShowItem(combos[static_cast<std::size_t>(row)], mq::ShownCapcodeChoice(Image.capcodes, Image.capcodePage, row, which));
}

void TForm1::ShowCapcodeTypes() { ShowCapcodeColumn(static_cast<int>(mq::CapcodeColumn::Type)); }
void TForm1::ShowCapcodeBauds() { ShowCapcodeColumn(static_cast<int>(mq::CapcodeColumn::Baud)); }
void TForm1::ShowCapcodeFunBits() { ShowCapcodeColumn(static_cast<int>(mq::CapcodeColumn::FunBit)); }

// Only a settled entry redraws the addresses; a refused one leaves the typed text and focus in the
// edit.
void TForm1::edtAddrExit(TObject* Sender) {
    TEdit* edit = EditOf(Sender);
    const auto result = mq::EnterCapcodeAddress(Image.capcodes, Image.capcodePage, RowOf(Sender), edit->Text());
    if (SettleEdit(edit, result)) ShowCapcodeAddresses();
}

void TForm1::edtAddrKeyPress(TObject* Sender, wchar_t& Key) {
    // The length is read before the key lands, so the filter judges how many digits the edit
    // already holds.
    const std::size_t length = EditOf(Sender)->Text().size();
    const mq::AddressKey filtered = mq::FilterCapcodeAddressKey(AsciiKey(Key), length, Image.capcodePage, RowOf(Sender));
    if (filtered.warnTooManyDigits) AskNotice(mq::TooManyDigitsNotice());
    // Keys the filter passes unchanged stay as typed (also beyond ASCII); the rest become its verdict.
    if (filtered.key != AsciiKey(Key) || filtered.key == 0) Key = static_cast<unsigned char>(filtered.key);
    // The filter can name another row to move to; CanFocus is checked first because VCL raises an
    // error when SetFocus targets a hidden or disabled edit, such as a last row hidden on this
    // page.
    if (filtered.focusRow) {
        TEdit* next = edtAddr[static_cast<std::size_t>(*filtered.focusRow)];
        if (next->CanFocus()) next->SetFocus();
    }
}

// Stores the clicked index for this page and row, then redraws the column from the stored values.
void TForm1::ChooseCapcodeItem(TObject* Sender, int column) {
    const auto which = static_cast<mq::CapcodeColumn>(column);
    mq::StoreCapcodeChoice(Image.capcodes, Image.capcodePage, RowOf(Sender), which,
                           static_cast<TComboBox*>(Sender)->ItemIndex());
    ShowCapcodeColumn(column);
}

void TForm1::cboType1Click(TObject* Sender) { ChooseCapcodeItem(Sender, static_cast<int>(mq::CapcodeColumn::Type)); }
void TForm1::cboBaud1Click(TObject* Sender) { ChooseCapcodeItem(Sender, static_cast<int>(mq::CapcodeColumn::Baud)); }
void TForm1::cboFunc1Click(TObject* Sender) { ChooseCapcodeItem(Sender, static_cast<int>(mq::CapcodeColumn::FunBit)); }

// ================================================================================ Protocol Setting and System Config

void TForm1::ShowSystemConfig() {
    // One call refreshes the Protocol Setting, System Config and VCO/BPF pages. It ends with the
    // delay bytes, ShowSystemValues and ShowVcoBpfValues, which also cover the start and stop
    // edits and the tuning step.
    const mq::SettingsRecord& s = Image.settings;
    ShowField(edtPreamble, s, mq::SettingsField::Preamble);
    ShowSettingsChoice(cboUARtBaud, s, mq::SettingsChoice::UartBaud);
    ShowSettingsChoice(cboUARtData, s, mq::SettingsChoice::UartData);
    ShowField(edtHang, s, mq::SettingsField::HangTime);
    ShowField(edtSRSSI, s, mq::SettingsField::SRssi);
    ShowField(edtNRSSI, s, mq::SettingsField::NRssi);
    ShowField(edtTXTimeout, s, mq::SettingsField::TxTimeoutCounter);
    ShowSettingsChoice(cboTXTmStep, s, mq::SettingsChoice::TxTimeoutStep);
    ShowSettingsChoice(cboPBaud, s, mq::SettingsChoice::PocsagBaud);
    ShowSettingsChoice(cboPType, s, mq::SettingsChoice::PocsagType);
    ShowSettingsChoice(cboEncoderType, s, mq::SettingsChoice::EncoderType);
    ShowSettingsChoice(cboFunBit, s, mq::SettingsChoice::FunBit);
    // The stored offset is mapped back to a combo item, so the LO offset combo follows the
    // settings after a load rather than the band's usual offset.
    const int loChoice = mq::LoOffsetChoiceOf(s.loOffset);
    cboRXFreq->SetItemIndex(loChoice);
    // The custom edit is shown exactly while the custom item is selected, as choosing it does.
    edtFreq->SetVisible(loChoice == mq::kCustomLoOffsetChoice);
    if (loChoice == mq::kCustomLoOffsetChoice) edtFreq->SetText(mq::CustomLoOffsetText(s.loOffset));
    edtChannelNum->SetText(mq::ChannelNumberText(s));
    ShowDelayBytes();
    ShowSystemValues();
    ShowVcoBpfValues();
}

void TForm1::ShowDelayBytes() {
    // An edit's position in edtDelay is the same number its Tag carries, and DelayByteField turns
    // it into the settings field it shows.
    for (int tag = 0; tag < static_cast<int>(edtDelay.size()); ++tag)
        ShowField(edtDelay[static_cast<std::size_t>(tag)], Image.settings, mq::DelayByteField(tag));
}

// Called after each settled System Config edit; it redraws that page's check boxes, wave-out combo
// and edits from the settings.
void TForm1::ShowSystemValues() {
    const mq::SettingsRecord& s = Image.settings;
    {
        // Setting a check box runs its click handler; showing must not write back what it shows (a byte
        // other than 0 or 1 would be overwritten by the mere refresh).
        FShowingChecks = true;
        chkCtl[0]->SetChecked(mq::IsChecked(s, mq::SettingsCheck::BusyChannelLockout));
        chkCtl[1]->SetChecked(mq::IsChecked(s, mq::SettingsCheck::InvertPolarity));
        chkCtl[2]->SetChecked(mq::IsChecked(s, mq::SettingsCheck::AudioPowerEnable));
        FShowingChecks = false;
    }
    ShowSettingsChoice(cboWaveOut, s, mq::SettingsChoice::WaveOut);
    ShowField(edtHang, s, mq::SettingsField::HangTime);
    ShowField(edtOFFDelay, s, mq::SettingsField::OffDelay);
    ShowField(edtPreamble, s, mq::SettingsField::Preamble);
    ShowField(edtSRSSI, s, mq::SettingsField::SRssi);
    ShowField(edtNRSSI, s, mq::SettingsField::NRssi);
    ShowField(edtTXTimeout, s, mq::SettingsField::TxTimeoutCounter);
}

void TForm1::StoreCheckBox(int index) {
    // The three check boxes are indexed in the same order in kChecks, in chkCtl and in
    // ShowSystemValues; the early return while FShowingChecks is set keeps a refresh from writing
    // its own display back.
    if (FShowingChecks) return;
    static constexpr mq::SettingsCheck kChecks[] = {mq::SettingsCheck::BusyChannelLockout,
                                                    mq::SettingsCheck::InvertPolarity,
                                                    mq::SettingsCheck::AudioPowerEnable};
    mq::StoreCheck(Image.settings, kChecks[index], chkCtl[static_cast<std::size_t>(index)]->Checked());
}

void TForm1::chkCtl0Click(TObject*) { StoreCheckBox(0); }
void TForm1::chkCtl1Click(TObject*) { StoreCheckBox(1); }
void TForm1::chkCtl2Click(TObject*) { StoreCheckBox(2); }

// Each settings combo stores its index straight away with no refresh, so the combo keeps the
// clicked item on screen.
void TForm1::cboUARtBaudClick(TObject* Sender) { StoreSettingsChoice(Sender, Image.settings, mq::SettingsChoice::UartBaud); }
void TForm1::cboUARtDataClick(TObject* Sender) { StoreSettingsChoice(Sender, Image.settings, mq::SettingsChoice::UartData); }
void TForm1::cboPBaudClick(TObject* Sender) { StoreSettingsChoice(Sender, Image.settings, mq::SettingsChoice::PocsagBaud); }
void TForm1::cboPTypeClick(TObject* Sender) { StoreSettingsChoice(Sender, Image.settings, mq::SettingsChoice::PocsagType); }
void TForm1::cboEncoderTypeClick(TObject* Sender) { StoreSettingsChoice(Sender, Image.settings, mq::SettingsChoice::EncoderType); }
void TForm1::cboFunBitClick(TObject* Sender) { StoreSettingsChoice(Sender, Image.settings, mq::SettingsChoice::FunBit); }
void TForm1::cboTXTmStepClick(TObject* Sender) { StoreSettingsChoice(Sender, Image.settings, mq::SettingsChoice::TxTimeoutStep); }
void TForm1::cboWaveOutClick(TObject* Sender) { StoreSettingsChoice(Sender, Image.settings, mq::SettingsChoice::WaveOut); }
void TForm1::cboFreqStepClick(TObject* Sender) { StoreSettingsChoice(Sender, Image.settings, mq::SettingsChoice::TuningStep); }

// The int is cast back to SettingsField; a settled entry redraws all System Config values so
// dependent displays follow.
void TForm1::LeaveSystemEdit(TObject* Sender, int field) {
    TEdit* edit = EditOf(Sender);
    const auto which = static_cast<mq::SettingsField>(field);
    if (SettleEdit(edit, mq::EnterField(Image.settings, which, edit->Text()))) ShowSystemValues();
}

void TForm1::edtHangExit(TObject* Sender) { LeaveSystemEdit(Sender, static_cast<int>(mq::SettingsField::HangTime)); }
void TForm1::edtSRSSIExit(TObject* Sender) { LeaveSystemEdit(Sender, static_cast<int>(mq::SettingsField::SRssi)); }
void TForm1::edtNRSSIExit(TObject* Sender) { LeaveSystemEdit(Sender, static_cast<int>(mq::SettingsField::NRssi)); }
void TForm1::edtTXTimeoutExit(TObject* Sender) { LeaveSystemEdit(Sender, static_cast<int>(mq::SettingsField::TxTimeoutCounter)); }
void TForm1::edtPreambleExit(TObject* Sender) { LeaveSystemEdit(Sender, static_cast<int>(mq::SettingsField::Preamble)); }
void TForm1::edtOFFDelayExit(TObject* Sender) { LeaveSystemEdit(Sender, static_cast<int>(mq::SettingsField::OffDelay)); }

// The delay byte comes from the edit's Tag through DelayByteField; only the delay edits are
// redrawn.
void TForm1::edtDelayExit(TObject* Sender) {
    TEdit* edit = EditOf(Sender);
    if (SettleEdit(edit, mq::EnterField(Image.settings, mq::DelayByteField(RowOf(Sender)), edit->Text()))) ShowDelayBytes();
}

// ================================================================================ VCO/BPF

std::array<TEdit*, 16>& TForm1::TuningEdits(mq::TuningTable table) {
    // Maps a table to its sixteen edits; a value outside the four cases falls back to the VCO RX
    // edits rather than returning nothing.
    switch (table) {
    case mq::TuningTable::VcoRx: return edtVcoRX;
    case mq::TuningTable::VcoTx: return edtVcoTX;
    case mq::TuningTable::BpfRx: return edtBpfRX;
    case mq::TuningTable::BpfTx: return edtBpfTX;
    }
    return edtVcoRX;
}

std::array<TLabel*, 16>& TForm1::TuningLabels(mq::TuningTable table) {
    switch (table) {
    case mq::TuningTable::VcoRx: return lblVcoRX;
    case mq::TuningTable::VcoTx: return lblVcoTX;
    case mq::TuningTable::BpfRx: return lblBpfRX;
    case mq::TuningTable::BpfTx: return lblBpfTX;
    }
    return lblVcoRX;
}

void TForm1::ShowVcoBpfValues() {
    // Each group selector Tag names one table and the group chosen for it; the table's row edits
    // show that group's stored values.
    for (int tag = 0; tag < mq::kTuningGroupCount; ++tag) {
        const mq::TuningTable table = mq::TuningTableOfTag(tag);
        const int group = Image.tuningGroup[static_cast<std::size_t>(tag)];
        auto& edits = TuningEdits(table);
        for (int row = 0; row < mq::kTuningRowsPerGroup; ++row)
            edits[static_cast<std::size_t>(row)]->SetText(mq::TuningValueText(Image.settings, table, group, row));
    }
    // The start and stop edits and the step combo are redrawn along with the tables, so every
    // tuning edit exit refreshes them too.
    ShowField(edtStartFreq, Image.settings, mq::SettingsField::StartFrequency);
    ShowField(edtStopFreq, Image.settings, mq::SettingsField::StopFrequency);
    ShowSettingsChoice(cboFreqStep, Image.settings, mq::SettingsChoice::TuningStep);
}

void TForm1::LeaveTuningEdit(TObject* Sender, mq::TuningTable table) {
    TEdit* edit = EditOf(Sender);
    // The group chosen for this table decides which stored values the row edit writes to; the row
    // comes from the edit's Tag.
    const int group = Image.tuningGroup[static_cast<std::size_t>(table)];
    if (SettleEdit(edit, mq::EnterTuningValue(Image.settings, table, group, RowOf(Sender), edit->Text())))
        ShowVcoBpfValues();
}

void TForm1::edtVcoRX1Exit(TObject* Sender) { LeaveTuningEdit(Sender, mq::TuningTable::VcoRx); }
void TForm1::edtVcoTX1Exit(TObject* Sender) { LeaveTuningEdit(Sender, mq::TuningTable::VcoTx); }
void TForm1::edtBpfRX1Exit(TObject* Sender) { LeaveTuningEdit(Sender, mq::TuningTable::BpfRx); }
void TForm1::edtBpfTX1Exit(TObject* Sender) { LeaveTuningEdit(Sender, mq::TuningTable::BpfTx); }

void TForm1::edtStartFreqExit(TObject* Sender) {
    TEdit* edit = EditOf(Sender);
    // The edit's Tag picks whether it holds the start or the stop frequency, through
    // StartStopField.
    if (SettleEdit(edit, mq::EnterField(Image.settings, mq::StartStopField(RowOf(Sender)), edit->Text())))
        ShowVcoBpfValues();
}

void TForm1::cboVcoRXClick(TObject* Sender) {
    const int tag = RowOf(Sender);
    const int index = static_cast<TComboBox*>(Sender)->ItemIndex();
    // A Tag outside the group selectors or an unselected combo (-1) changes nothing, and
    // tuningGroup is never indexed out of range.
    if (tag < 0 || tag >= mq::kTuningGroupCount || index < 0) return;
    // The VCO/BPF page comes to the front, the group is stored, and the table's row labels are
    // renamed before the values are redrawn, so the labels and values show the same group.
    pacCapMsg->SetActivePage(TabSheet5);
    const int group = mq::TuningGroupOfIndex(index);
    Image.tuningGroup[static_cast<std::size_t>(tag)] = group;
    auto& labels = TuningLabels(mq::TuningTableOfTag(tag));
    for (int row = 0; row < mq::kTuningRowsPerGroup; ++row)
        labels[static_cast<std::size_t>(row)]->SetCaption(mq::TuningRowLabel(group, row));
    ShowVcoBpfValues();
}
