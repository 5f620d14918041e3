// Protocol Setting, System Config and VCO/BPF: the numeric edits' key filter and ranges, the combos and
// check boxes and the bytes they store, the tuning groups, and the combo items against the stored codes.
#include <cstring>
#include <vector>

#include "config/model/Bands.h"
#include "config/model/CapcodePages.h"
#include "config/model/ChannelPages.h"
#include "config/model/LoOffset.h"
#include "config/model/SystemPages.h"
#include "config/model/TuningPage.h"
#include "tests/config/PagesTest.h"

namespace {

using SystemPagesTest = PagesTest;

// Each letter typed must be refused on its own: three letters give exactly three stop-icon
// warnings and leave the text empty. Leaving the empty edit then raises no range box, because an
// empty text stores nothing.
TEST_F(SystemPagesTest, EveryNumericEditRefusesLetters) {
    for (TEdit* edit : {f.edtRX[0], f.edtTX[5], f.edtPreamble, f.edtOFFDelay, f.edtSRSSI, f.edtNRSSI, f.edtDelay[3],
                        f.edtStartFreq, f.edtStopFreq, f.edtVcoRX[0], f.edtVcoTX[15], f.edtBpfRX[7], f.edtBpfTX[1]}) {
        SCOPED_TRACE(edit->Name());
        TypeInto(edit, "abc");
        ASSERT_EQ(Boxes.Boxes.size(), 3u);
        for (const TSystemDialog& box : Boxes.Boxes) {
            EXPECT_EQ(box.Text, "Please insert a numeric  !");
            EXPECT_EQ(box.Caption, "Warning!");
            // Masking with MB_ICONMASK compares only the icon bits, so the button flags of the box
            // do not matter.
            EXPECT_EQ(box.Flags & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
        }
        // The recorded boxes are cleared here so that ExpectNoBox after Leave sees only what
        // leaving raised.
        Boxes.Boxes.clear();
        EXPECT_EQ(edit->Text(), "") << "nothing is typed";
        Leave();
        ExpectNoBox();
    }
}

// Each case types a value, leaves the edit and reads the byte behind it. The old values 100, 90,
// 150, 16 and 20 are the fixture's starting bytes. offDelay accepts 50 but refuses 49, while the
// other bytes run 0 to 255.
TEST_F(SystemPagesTest, ByteEditsKeepTheirRange) {
    const auto& s = f.Image.settings;
    const struct {
        TEdit* edit;
        const char* typed;
        const mq::Byte* stored;
        int expected;  // the byte afterwards (the old value when refused)
        const char* message;
    } cases[] = {
        {f.edtPreamble, "256", &s.preamble, 100, "Please insert 0 to 255 !"},
        {f.edtPreamble, "255", &s.preamble, 255, nullptr},
        {f.edtPreamble, "0", &s.preamble, 0, nullptr},
        {f.edtSRSSI, "300", &s.sRssi, 90, "Please insert 0 to 255 !"},
        {f.edtSRSSI, "7", &s.sRssi, 7, nullptr},
        {f.edtNRSSI, "255", &s.nRssi, 255, nullptr},
        {f.edtOFFDelay, "49", &s.offDelay, 150, "Please insert 0 to 255 !"},
        {f.edtOFFDelay, "50", &s.offDelay, 50, nullptr},
        {f.edtDelay[1], "300", &s.delay[1], 16, "Please insert 0 to 255 !"},  // a byte, not its low part
        {f.edtDelay[1], "7", &s.delay[1], 7, nullptr},
        {f.edtDelay[3], "", &s.delay[3], 20, nullptr},
    };
    // The cases run in order on the same image, so a refused entry is checked against the byte the
    // previous accepted case left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit->Name() + " '" + c.typed + "'");
        Enter(c.edit, c.typed);
        EXPECT_EQ(*c.stored, c.expected);
        // After a refused entry the focus comes back with the typed text kept. Clearing it and
        // leaving again then passes, since an empty text keeps the stored byte, as the delay[3] ""
        // case shows.
        if (c.message) {
            ExpectOneBox(c.message, "MQ860EN", MB_ICONEXCLAMATION);
            EXPECT_TRUE(c.edit->Focused()) << "the focus goes back";
            EXPECT_EQ(c.edit->Text(), c.typed);
            c.edit->SetText("");
            Leave();
        }
        ExpectNoBox();
        // Every case ends with the edit showing the stored byte, so an empty entry shows the old
        // value again.
        EXPECT_EQ(c.edit->Text(), std::to_string(*c.stored)) << "the stored value is shown";
    }
}

TEST_F(SystemPagesTest, PastedNonNumberRaisesTheConversionError) {
    ShowSheetOf(f.edtPreamble);
    f.edtPreamble->SetFocus();
    // SetText is used instead of TypeInto so that the letters get past the key filter.
    f.edtPreamble->SetText("12a");  // only a paste gets letters past the key filter
    Leave();
    // The conversion error comes with its own caption, unlike the range boxes, and the preamble
    // keeps 100.
    ExpectOneBox("'12a' is not a valid integer value.", "MQ860EN V1.4.3", MB_ICONSTOP);
    EXPECT_EQ(f.Image.settings.preamble, 100);
    f.edtPreamble->SetText("");
    f.edtPreamble->SetFocus();
    Leave();
    ExpectNoBox();
    EXPECT_EQ(f.edtPreamble->Text(), "100");
}

TEST_F(SystemPagesTest, HiddenHangEditNamesTheShortCaption) {
    // The hang and TX timeout edits are hidden, so no focus reaches them; their exit handlers still hold.
    f.edtHang->SetText("256");
    // The exit handlers are called directly because a hidden edit never gets or loses the focus.
    f.edtHangExit(f.edtHang);
    // The hang edit's box uses the caption "MQ860", while the TX timeout edit uses "MQ860EN".
    ExpectOneBox("Please insert 0 to 255 !", "MQ860", MB_ICONEXCLAMATION);
    f.edtTXTimeout->SetText("256");
    f.edtTXTimeoutExit(f.edtTXTimeout);
    ExpectOneBox("Please insert 0 to 255 !", "MQ860EN", MB_ICONEXCLAMATION);
    f.edtHang->SetText("12");
    f.edtHangExit(f.edtHang);
    EXPECT_EQ(f.Image.settings.hangTime, 12);
    EXPECT_EQ(f.edtHang->Text(), "12");
}

// The cases depend on each other's state: start begins at 430000000, stop is raised to 999999999,
// a start of 0 is refused and 1 is taken. The last case types ten characters, but only nine land,
// so stop becomes 100000000.
TEST_F(SystemPagesTest, StartAndStopFrequency) {
    const struct {
        TEdit* edit;
        const char* typed;
        std::int32_t start;
        std::int32_t stop;
        bool refused;
    } cases[] = {
        {f.edtStopFreq, "999999999", 430000000, 999999999, false},
        {f.edtStartFreq, "0", 430000000, 999999999, true},
        {f.edtStartFreq, "1", 1, 999999999, false},
        {f.edtStopFreq, "1000000000", 1, 100000000, false},  // the tenth digit cannot be typed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit->Name() + " '" + c.typed + "'");
        Enter(c.edit, c.typed);
        if (c.refused) {
            ExpectOneBox("Please inupt 1 to 999999999 !", "MQ860EN", MB_ICONEXCLAMATION);
            EXPECT_TRUE(c.edit->Focused());
            c.edit->SetText("");
            Leave();
        }
        ExpectNoBox();
        // Both frequencies are checked in every case, so a refused start must leave start and stop
        // alone.
        EXPECT_EQ(f.Image.settings.startFrequency, c.start);
        EXPECT_EQ(f.Image.settings.stopFrequency, c.stop);
    }
}

// Index 4 of each of the four tuning tables refuses 0 and accepts 255. Comparing the whole
// settings record shows that the refused 0 changed no byte anywhere.
TEST_F(SystemPagesTest, ZeroIsRefusedInEveryTuningTable) {
    for (auto* edits : {&f.edtVcoRX, &f.edtVcoTX, &f.edtBpfRX, &f.edtBpfTX}) {
        TEdit* edit = (*edits)[4];
        SCOPED_TRACE(edit->Name());
        const mq::SettingsRecord before = f.Image.settings;
        Enter(edit, "0");
        ExpectOneBox("Please insert 1 to 255 !", "MQ860EN", MB_ICONEXCLAMATION);
        EXPECT_TRUE(edit->Focused());
        EXPECT_EQ(std::memcmp(&before, &f.Image.settings, sizeof before), 0);
        edit->SetText("");
        Leave();
        Enter(edit, "255");
        ExpectNoBox();
        EXPECT_EQ(edit->Text(), "255");
    }
}

// Choosing a group switches to TabSheet5 and numbers the sixteen labels from index*16+1. Group 3
// gives 49 to 64, and group 1 gives 17 to 32. The edits then show and write that slice of their
// own table.
TEST_F(SystemPagesTest, GroupChoiceLabelsAndEditsItsOwnTableOnly) {
    const struct {
        TComboBox* group;
        std::array<TEdit*, 16>* edits;
        std::array<TLabel*, 16>* labels;
        mq::TuningTable table;
        int index;
        const char* firstLabel;
        const char* lastLabel;
    } cases[] = {
        {f.cboBpfRX, &f.edtBpfRX, &f.lblBpfRX, mq::TuningTable::BpfRx, 3, "49", "64"},
        {f.cboVcoTX, &f.edtVcoTX, &f.lblVcoTX, mq::TuningTable::VcoTx, 1, "17", "32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group->Name());
        // TabSheet4 is made active first, so that the switch to TabSheet5 can only come from the
        // group choice.
        f.pacCapMsg->SetActivePage(f.TabSheet4);
        Choose(c.group, c.index);
        EXPECT_EQ(f.pacCapMsg->ActivePage(), f.TabSheet5);
        EXPECT_EQ((*c.labels)[0]->Caption(), c.firstLabel);
        EXPECT_EQ((*c.labels)[15]->Caption(), c.lastLabel);
        // The first entry of the group is index*16; for BpfRX group 3 that is 48, and the last
        // edit writes entry 63.
        const int first = c.index * 16;
        auto& table = f.Image.settings.tuning[static_cast<int>(c.table)];
        EXPECT_EQ((*c.edits)[0]->Text(), std::to_string(table[first]));
        Enter((*c.edits)[15], "77");
        ExpectNoBox();
        EXPECT_EQ(table[first + 15], 77);
        EXPECT_EQ((*c.edits)[15]->Text(), "77");
    }
    // tuning[0] is read as the VcoRX table. Its label and edit still show group 0, so choosing
    // another table's group left it alone.
    EXPECT_EQ(f.lblVcoRX[0]->Caption(), "1") << "the other tables keep their groups";
    EXPECT_EQ(f.edtVcoRX[15]->Text(), std::to_string(f.Image.settings.tuning[0][15]));
}

// The stored byte is a code, not always the item index. For example, PBaud item 2 stores 3,
// TXTmStep items 2 and 3 store 4 and 8, and WaveOut items 1 and 5 store 0x77 and 0xBB.
TEST_F(SystemPagesTest, CombosStoreTheirCodes) {
    const auto& s = f.Image.settings;
    const struct {
        TComboBox* combo;
        int index;
        const mq::Byte* stored;
        int code;
    } cases[] = {
        {f.cboUARtBaud, 5, &s.uartBaud, 5},     {f.cboUARtData, 0, &s.uartFormat, 0},
        {f.cboPBaud, 2, &s.pocsagBaud, 3},      {f.cboPType, 1, &s.pocsagType, 2},
        {f.cboEncoderType, 2, &s.encoderType, 3}, {f.cboFunBit, 3, &s.funBit, 3},
        {f.cboTXTmStep, 2, &s.txTimeoutStep, 4}, {f.cboTXTmStep, 3, &s.txTimeoutStep, 8},
        {f.cboWaveOut, 1, &s.waveOut, 0x77},    {f.cboWaveOut, 5, &s.waveOut, 0xBB},
        {f.cboFreqStep, 0, &s.tuningStep, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.combo->Name() + " " + std::to_string(c.index));
        Choose(c.combo, c.index);
        EXPECT_EQ(*c.stored, c.code);
    }
}

// The cases run in order, each starting from the selection the one before it left. txTimeoutStep
// is set to 3 every time, and the timeout step selection must stay at 1.
TEST_F(SystemPagesTest, UnknownWaveOutAndTimeoutStepLeaveTheSelection) {
    const struct {
        mq::Byte waveOut;
        int selection;
    } cases[] = {{0x55, 2}, {0x99, 3}, {0x00, 0}, {0x56, 0}};
    f.cboWaveOut->SetItemIndex(2);
    f.cboTXTmStep->SetItemIndex(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waveOut);
        f.Image.settings.waveOut = c.waveOut;
        f.Image.settings.txTimeoutStep = 3;
        f.ShowSystemConfig();
        EXPECT_EQ(f.cboWaveOut->ItemIndex(), c.selection);
        EXPECT_EQ(f.cboTXTmStep->ItemIndex(), 1);
        // Showing the page only selects items; it never writes the wave-out code back.
        EXPECT_EQ(f.Image.settings.waveOut, c.waveOut) << "showing stores nothing";
    }
}

// Box 1 is inverted, storing 0 when checked and 1 when unchecked. Boxes 0 and 2 store 1 when
// checked.
TEST_F(SystemPagesTest, CheckBoxesStoreByTheirState) {
    const auto& s = f.Image.settings;
    const struct {
        int box;
        bool checked;
        const mq::Byte* stored;
        int expected;
    } cases[] = {
        {0, true, &s.busyChannelLockout, 1}, {0, false, &s.busyChannelLockout, 0},
        {1, true, &s.invertPolarity, 0},     {1, false, &s.invertPolarity, 1},
        {2, false, &s.audioPowerEnable, 0},  {2, true, &s.audioPowerEnable, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.box) + (c.checked ? " checked" : " unchecked"));
        f.chkCtl[static_cast<std::size_t>(c.box)]->SetChecked(c.checked);  // runs the click handler as a click does
        EXPECT_EQ(*c.stored, c.expected);
    }
}

TEST_F(SystemPagesTest, ShowingTheCheckBoxesWritesNothingBack) {
    f.chkCtl[0]->SetChecked(true);
    // The box is checked first so that the following line proves showing unchecks it.
    f.Image.settings.busyChannelLockout = 5;  // neither 0 nor 1: a foreign table or device image
    f.ShowSystemValues();
    // Only the shown state changes; the stored 5 is not brought back to 0 or 1.
    EXPECT_FALSE(f.chkCtl[0]->Checked());
    EXPECT_EQ(f.Image.settings.busyChannelLockout, 5);
}

// Each known LO offset selects its item and hides the custom edit; for example -21400000 selects
// item 3. Any other offset, such as 12345, selects item 2 and shows the number in the visible
// edit. The channel number is shown as two upper-case hex digits: 0x0A gives "0A".
TEST_F(SystemPagesTest, SystemConfigShowsTheStoredOffsetAndChannelNumber) {
    const struct {
        std::int32_t offset;
        int item;
        bool customShown;
    } cases[] = {{-45000000, 4, false}, {-21400000, 3, false}, {21400000, 1, false}, {45000000, 0, false}, {12345, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        f.Image.settings.loOffset = c.offset;
        f.ShowSystemConfig();
        EXPECT_EQ(f.cboRXFreq->ItemIndex(), c.item);
        EXPECT_EQ(f.edtFreq->Visible(), c.customShown);
        if (c.customShown) {
            EXPECT_EQ(f.edtFreq->Text(), std::to_string(c.offset));
        }
        EXPECT_EQ(f.Image.settings.loOffset, c.offset);
    }
    f.Image.settings.channelNumber = 0x0A;
    f.ShowSystemConfig();
    EXPECT_EQ(f.edtChannelNum->Text(), "0A");
}

// Copies a combo's item texts in list order, so the comparison below also checks their order.
std::vector<std::string> ItemsOf(TComboBox* combo) {
    std::vector<std::string> items;
    for (int i = 0; i < combo->Items()->Count(); ++i) items.push_back((*combo->Items())[i]);
    return items;
}

// Works for any range with begin and end whose elements convert to std::string.
template <class Span>
std::vector<std::string> Texts(Span items) {
    return std::vector<std::string>(items.begin(), items.end());
}

// Each combo's items must equal the model's list for the codes it stores. The list covers the
// settings combos, the six channel rows, the ten capcode rows, the four tuning groups, the LO
// offsets and the bands.
TEST_F(SystemPagesTest, FormItemsMatchTheStoredCodes) {
    using mq::SettingsChoice;
    std::vector<std::pair<TComboBox*, std::vector<std::string>>> cases = {
        {f.cboUARtBaud, Texts(mq::SettingsChoiceItems(SettingsChoice::UartBaud).Items())},
        {f.cboUARtData, Texts(mq::SettingsChoiceItems(SettingsChoice::UartData).Items())},
        {f.cboPBaud, Texts(mq::SettingsChoiceItems(SettingsChoice::PocsagBaud).Items())},
        {f.cboPType, Texts(mq::SettingsChoiceItems(SettingsChoice::PocsagType).Items())},
        {f.cboEncoderType, Texts(mq::SettingsChoiceItems(SettingsChoice::EncoderType).Items())},
        {f.cboFunBit, Texts(mq::SettingsChoiceItems(SettingsChoice::FunBit).Items())},
        {f.cboTXTmStep, Texts(mq::SettingsChoiceItems(SettingsChoice::TxTimeoutStep).Items())},
        {f.cboWaveOut, Texts(mq::SettingsChoiceItems(SettingsChoice::WaveOut).Items())},
        {f.cboFreqStep, Texts(mq::SettingsChoiceItems(SettingsChoice::TuningStep).Items())},
        {f.cboFreqSelect, Texts(mq::ChannelSelectorItems())},
        {f.cboCapNo, Texts(mq::CapcodeSelectorItems())},
    };
    // Every one of the six channel rows has its own power, source and protocol combos, each with
    // the same items.
    for (int row = 0; row < 6; ++row) {
        const auto r = static_cast<std::size_t>(row);
        cases.push_back({f.cboHiLo[r], Texts(mq::ChannelColumnChoice(mq::ChannelColumn::Power).Items())});
        cases.push_back({f.cboSource[r], Texts(mq::ChannelColumnChoice(mq::ChannelColumn::Source).Items())});
        cases.push_back({f.cboTAPS[r], Texts(mq::ChannelColumnChoice(mq::ChannelColumn::Protocol).Items())});
    }
    for (std::size_t r = 0; r < 10; ++r) {
        cases.push_back({f.cboType[r], Texts(mq::CapcodeColumnChoice(mq::CapcodeColumn::Type).Items())});
        cases.push_back({f.cboBaud[r], Texts(mq::CapcodeColumnChoice(mq::CapcodeColumn::Baud).Items())});
        cases.push_back({f.cboFunc[r], Texts(mq::CapcodeColumnChoice(mq::CapcodeColumn::FunBit).Items())});
    }
    for (TComboBox* group : {f.cboVcoRX, f.cboVcoTX, f.cboBpfRX, f.cboBpfTX})
        cases.push_back({group, Texts(mq::TuningGroupItems())});
    // The offset and band lists are built from the captions of their records rather than from an
    // item list.
    std::vector<std::string> offsets, bands;
    for (const auto& choice : mq::LoOffsetChoices()) offsets.push_back(choice.caption);
    for (const auto& band : mq::Bands()) bands.push_back(band.caption);
    cases.push_back({f.cboRXFreq, offsets});
    cases.push_back({f.cboFreq, bands});
    for (const auto& [combo, expected] : cases) {
        SCOPED_TRACE(combo->Name());
        EXPECT_EQ(ItemsOf(combo), expected);
    }
}

}  // namespace
