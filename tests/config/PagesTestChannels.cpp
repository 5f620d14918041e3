// The channel pages: typed frequencies, bands, the LO offset, navigation, per-channel combos and the
// protocol rule, driven through focus changes, WM_CHAR keys and combo notifications.
#include <cstring>

#include "config/model/Bands.h"
#include "config/model/LoOffset.h"
#include "config/model/Pll.h"
#include "tests/config/PagesTest.h"

namespace {

using ChannelPagesTest = PagesTest;

// The icon bits expected on frequency error boxes (exclamation) and on key warnings (stop).
constexpr UINT kExclamation = MB_ICONEXCLAMATION;
constexpr UINT kStop = MB_ICONSTOP;

// The texts are frequencies in units of 100 Hz, so 4400000 is 440 MHz. The 12.5 kHz step is stored
// when it divides the frequency, and 10 kHz otherwise: 440.01 MHz / 12.5 kHz is 35200.8, while /
// 10 kHz it is 44001. At 430 MHz both divide (34400 and 43000), and 12.5 kHz is taken.
TEST_F(ChannelPagesTest, TypedFrequencyPicksTheStepThatDividesIt) {
    const struct {
        bool rx;
        int page;
        int row;
        const char* text;
        std::int32_t referenceWord;
        std::int32_t nWord;
    } cases[] = {
        {true, 1, 2, "4400000", mq::kReferenceWord12k5, 140800},  // 35200 x 12.5 kHz, word (550 x 256) + 0
        {false, 1, 2, "4400000", mq::kReferenceWord12k5, 140800},
        {true, 2, 0, "4400100", mq::kReferenceWord10k, mq::NWordOf(44001)},  // 12.5 kHz does not divide it
        {false, 3, 3, "4400100", mq::kReferenceWord10k, mq::NWordOf(44001)},
        {true, 1, 5, "4300000", mq::kReferenceWord12k5, mq::NWordOf(34400)},  // both divide: 12.5 kHz wins
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rx ? "RX " : "TX ") + c.text + " page " + std::to_string(c.page));
        f.ShowChannelPage(c.page);
        TEdit* edit = (c.rx ? f.edtRX : f.edtTX)[static_cast<std::size_t>(c.row)];
        Enter(edit, c.text);
        ExpectNoBox();
        // Six channels per page: page 3 row 3 is channel 15.
        const int channel = 6 * (c.page - 1) + c.row;
        const auto& s = f.Image.settings;
        EXPECT_EQ(c.rx ? s.rxRef[channel] : s.txRef[channel], c.referenceWord);
        EXPECT_EQ(c.rx ? s.rxN[channel] : s.txN[channel], c.nWord);
        EXPECT_EQ(edit->Text(), c.text) << "shown again from the stored words";
    }
}

// Each refusal leaves the settings byte for byte as they were, and keeps the focus and the typed
// text. 440.005 MHz is a multiple of neither step; 470.0001 and 429.9999 MHz lie outside the 430
// to 470 MHz limits the message names. Each kind of refusal carries its own caption.
TEST_F(ChannelPagesTest, RefusedFrequencyKeepsTheWordsAndTheFocus) {
    const struct {
        const char* text;
        const char* message;
        const char* caption;
    } cases[] = {
        {"4400050", "Channel Spacing Error!", "MQ860EN"},
        {"4700001", "Frequency setting error( 430000000 < = Frequency < = 470000000)", "KZB"},
        {"4299999", "Frequency setting error( 430000000 < = Frequency < = 470000000)", "KZB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const mq::SettingsRecord before = f.Image.settings;
        TEdit* edit = f.edtTX[1];
        Enter(edit, c.text);
        ExpectOneBox(c.message, c.caption, kExclamation);
        EXPECT_TRUE(edit->Focused());
        EXPECT_EQ(edit->Text(), c.text);
        EXPECT_EQ(std::memcmp(&before, &f.Image.settings, sizeof before), 0);
        // Emptying the edit before leaving shows the stored frequency again and ends the refusal.
        edit->SetText("");
        Leave();
    }
}

// Entering clears the edit; leaving it empty stores nothing and puts the stored text back without
// a box.
TEST_F(ChannelPagesTest, LeavingAnEmptyEditShowsTheStoredFrequencyAgain) {
    const std::string shown = f.edtRX[0]->Text();
    ASSERT_FALSE(shown.empty());
    TypeInto(f.edtRX[0], "");
    EXPECT_EQ(f.edtRX[0]->Text(), "") << "entering clears the edit";
    Leave();
    ExpectNoBox();
    EXPECT_EQ(f.edtRX[0]->Text(), shown);
}

// A typed carriage return leaves for Edit1, the focus sink, and stores on the way: 440 MHz gives
// the same word, 140800, as in the first test.
TEST_F(ChannelPagesTest, EnterKeyLeavesForTheFocusSinkAndStores) {
    TypeInto(f.edtRX[3], "4400000\r");
    EXPECT_TRUE(f.Edit1->Focused());
    EXPECT_EQ(f.Image.settings.rxN[3], 140800);
}

// Band 1 sets 430 to 439.9575 MHz and the -45 MHz LO choice. The new stop then bounds typing, so
// 439.95 MHz passes and 439.96 MHz is refused with the new limit in the message.
TEST_F(ChannelPagesTest, BandOneLimitsBoundTypedFrequencies) {
    Choose(f.cboFreq, 1);
    EXPECT_EQ(f.Image.settings.startFrequency, 430000000);
    EXPECT_EQ(f.Image.settings.stopFrequency, 439957500);
    EXPECT_EQ(f.edtStartFreq->Text(), "430000000");
    EXPECT_EQ(f.edtStopFreq->Text(), "439957500");
    EXPECT_EQ(f.cboRXFreq->ItemIndex(), 4) << "the band names the -45M choice";
    EXPECT_EQ(f.Image.settings.loOffset, -45000000);

    Enter(f.edtRX[1], "4399500");
    ExpectNoBox();
    EXPECT_EQ(f.edtRX[1]->Text(), "4399500");
    Enter(f.edtRX[2], "4399600");
    ExpectOneBox("Frequency setting error( 430000000 < = Frequency < = 439957500)", "KZB", kExclamation);
    EXPECT_TRUE(f.edtRX[2]->Focused());
}

// Band 0 sets 135 to 174 MHz and every channel's RX and TX word to the band's default word. The
// offset keeps its odd value even though the combo shows the first choice.
TEST_F(ChannelPagesTest, BandChoiceReplacesOutOfBandWordsAndKeepsTheOffset) {
    f.Image.settings.loOffset = 12345;
    Choose(f.cboFreq, 0);
    const auto& s = f.Image.settings;
    EXPECT_EQ(s.startFrequency, 135000000);
    EXPECT_EQ(s.stopFrequency, 174000000);
    EXPECT_EQ(f.cboRXFreq->ItemIndex(), 0);
    EXPECT_EQ(s.loOffset, 12345) << "choosing a band changes only the selection";
    for (int channel = 0; channel < mq::kChannelCount; ++channel) {
        SCOPED_TRACE(channel);
        EXPECT_EQ(s.rxN[channel], f.BandWords.Word(0, channel));
        EXPECT_EQ(s.txN[channel], f.BandWords.Word(0, channel));
    }
    EXPECT_EQ(f.edtRX[0]->Text(), "1450000") << "word 46368 is divider 11600 at 12.5 kHz";
    EXPECT_EQ(f.cboFreq->ItemIndex(), 0);
}

TEST_F(ChannelPagesTest, AFileGivenRangeSurvivesTheBandChoiceWithItsDefaults) {
    // As the VCO/BPF file reader leaves things: its limits, the flag, and defaults derived from its start.
    f.Image.vcoFileLoaded = true;
    f.Image.settings.startFrequency = 440000000;
    f.Image.settings.stopFrequency = 450000000;
    // The band 2 defaults are derived from the 440 MHz start: word 1 is expected at NWordOf(35200)
    // + 1568, and 35200 x 12.5 kHz is 440 MHz.
    f.BandWords.SetBandDefaults(2, f.Image.settings);
    f.Image.settings.txRef[0] = mq::kReferenceWord12k5;
    f.Image.settings.txN[0] = mq::NWordOf(36800);  // 460 MHz: outside the file's range
    f.cboFreq->SetItemIndex(2);
    f.cboFreqClick(f.cboFreq);  // the reader runs the band handler itself
    // The handler keeps the file's limits. It replaces only the out-of-range TX word, with band
    // 2's word for channel 0, which shows as 440 MHz.
    EXPECT_EQ(f.Image.settings.startFrequency, 440000000);
    EXPECT_EQ(f.Image.settings.stopFrequency, 450000000);
    EXPECT_EQ(f.Image.settings.txN[0], f.BandWords.Word(2, 0));
    EXPECT_EQ(f.BandWords.Word(2, 1), mq::NWordOf(35200) + 1568);
    EXPECT_EQ(f.edtTX[0]->Text(), "4400000");
}

// Next and previous wrap round pages 1 to 3. Each step brings the channel sheet forward, with the
// caption, the selector and the first group naming the page. Group captions count channels from 0,
// so page 2 starts at Channel 6.
TEST_F(ChannelPagesTest, NavigationStepsRoundTheThreePages) {
    const struct {
        const char* step;
        int from;
        int to;
    } cases[] = {
        {"next", 1, 2}, {"next", 2, 3}, {"next", 3, 1}, {"previous", 1, 3}, {"previous", 3, 2}, {"previous", 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " from " + std::to_string(c.from));
        f.ShowChannelPage(c.from);
        f.pacCapMsg->SetActivePage(f.TabSheet4);
        (std::string(c.step) == "next" ? f.btnNextC : f.btnBeforeC)->Click();
        EXPECT_EQ(f.Image.channelPage, c.to);
        EXPECT_EQ(f.pacCapMsg->ActivePage(), f.TabSheet2);
        EXPECT_EQ(f.TabSheet2->Caption(), "Channel Page " + std::to_string(c.to));
        EXPECT_EQ(f.cboFreqSelect->ItemIndex(), c.to - 1);
        EXPECT_EQ(f.GroupFreq[0]->Caption(), "Channel " + std::to_string(6 * (c.to - 1)));
    }
}

// Page 3 holds channels 12 to 15 in rows 0 to 3 and hides rows 4 and 5, leaving row 4's edit
// empty. Divider 35300 shows as 4412500, which is 35300 x 12.5 kHz.
TEST_F(ChannelPagesTest, PageThreeShowsChannelsTwelveToFifteenInFourRows) {
    const mq::SettingsRecord before = f.Image.settings;
    f.Image.settings.rxN[15] = mq::NWordOf(35300);
    Choose(f.cboFreqSelect, 2);
    EXPECT_EQ(f.Image.channelPage, 3);
    EXPECT_EQ(f.TabSheet2->Caption(), "Channel Page 3");
    EXPECT_EQ(f.GroupFreq[3]->Caption(), "Channel 15");
    EXPECT_EQ(f.edtRX[3]->Text(), "4412500");
    EXPECT_TRUE(f.GroupFreq[3]->Visible());
    EXPECT_FALSE(f.GroupFreq[4]->Visible());
    EXPECT_FALSE(f.GroupFreq[5]->Visible());
    EXPECT_EQ(f.edtRX[4]->Text(), "") << "no channel 16 to read";
    // Putting the one changed word back lets memcmp prove that showing the page wrote nothing
    // else.
    f.Image.settings.rxN[15] = before.rxN[15];
    EXPECT_EQ(std::memcmp(&before, &f.Image.settings, sizeof before), 0) << "showing changes nothing";

    // Next from page 3 wraps to page 1.
    f.btnNextC->Click();
    EXPECT_TRUE(f.GroupFreq[4]->Visible()) << "rows 4 and 5 come back on page 1";
    EXPECT_TRUE(f.GroupFreq[5]->Visible());
}

// On page 2, row 0 is channel 6, row 1 is channel 7 and row 5 is channel 11. Power and protocol
// store the item index, and the source combo stores the index plus 3.
TEST_F(ChannelPagesTest, RowCombosStoreForTheRowsChannel) {
    f.ShowChannelPage(2);
    const struct {
        const char* what;
        TComboBox* combo;
        int index;
        const mq::Byte* stored;
        int expected;
    } cases[] = {
        {"power", f.cboHiLo[1], 0, &f.Image.settings.power[7], 0},
        {"power", f.cboHiLo[1], 1, &f.Image.settings.power[7], 1},
        {"source", f.cboSource[5], 1, &f.Image.settings.source[11], 4},
        {"source", f.cboSource[5], 0, &f.Image.settings.source[11], 3},
        {"protocol", f.cboTAPS[0], 11, &f.Image.settings.protocol[6], 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " item " + std::to_string(c.index));
        Choose(c.combo, c.index);
        EXPECT_EQ(*c.stored, c.expected);
        EXPECT_EQ(c.combo->ItemIndex(), c.index);
    }
}

// Showing maps source 4 to item 1 and a stored 0, which is below 3, to item 0, without writing the
// settings.
TEST_F(ChannelPagesTest, SourceBelowThreeShowsAsWideBand) {
    f.Image.settings.source[0] = 0;
    f.Image.settings.source[1] = 4;
    f.ShowChannelSources();
    EXPECT_EQ(f.cboSource[0]->ItemIndex(), 0);
    EXPECT_EQ(f.cboSource[1]->ItemIndex(), 1);
    EXPECT_EQ(f.Image.settings.source[0], 0) << "showing stores nothing";
}

// Choosing on row 3 of page 1 changes only channel 3's protocol. The capcode tab and its menu item
// appear only for protocols 0, 3, 7 and 8, and the POCSAG baud controls only for 5, 6 and 10. The
// encoder and FunBit controls appear for 10 alone, while 4, 9 and 11 show none of them.
TEST_F(ChannelPagesTest, ProtocolRuleShowsOnlyWhatTheProtocolsInUseRead) {
    const struct {
        int protocol;
        bool capcodes;
        bool pocsagBaud;
        bool encoder;
    } cases[] = {
        {4, false, false, false}, {0, true, false, false}, {3, true, false, false}, {7, true, false, false},
        {8, true, false, false},  {5, false, true, false}, {6, false, true, false}, {10, false, true, true},
        {9, false, false, false}, {11, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.protocol);
        // Every other channel keeps the QVCOMP2 default, which needs none of them.
        Choose(f.cboTAPS[3], c.protocol);
        EXPECT_EQ(f.TabSheet1->TabVisible(), c.capcodes);
        EXPECT_EQ(f.InitialCapcode1->Visible(), c.capcodes);
        for (TControl* control : {static_cast<TControl*>(f.cboPBaud), static_cast<TControl*>(f.lblPBaud),
                                  static_cast<TControl*>(f.lblPBaudNote)})
            EXPECT_EQ(control->Visible(), c.pocsagBaud) << control->Name();
        for (TControl* control : {static_cast<TControl*>(f.cboEncoderType), static_cast<TControl*>(f.lblEncoderType),
                                  static_cast<TControl*>(f.lblEncoderTypeNote), static_cast<TControl*>(f.cboFunBit),
                                  static_cast<TControl*>(f.lblFunBit), static_cast<TControl*>(f.lblFunBitNote)})
            EXPECT_EQ(control->Visible(), c.encoder) << control->Name();
    }
}

// Channel 14 lies on page 3, yet its protocol 10 shows the encoder controls while page 1 is shown,
// so the rule reads channels beyond the shown page.
TEST_F(ChannelPagesTest, ProtocolRuleLooksAtChannelsOffThePage) {
    f.Image.settings.protocol[14] = 10;
    f.ShowChannelProtocols();  // page 1 shows channels 0-5 only
    EXPECT_TRUE(f.cboEncoderType->Visible());
    EXPECT_FALSE(f.TabSheet1->TabVisible());
}

// The five LO choices give +45, +21.4, custom, -21.4 and -45 MHz; only the custom choice sets 0
// and shows the edit.
TEST_F(ChannelPagesTest, LoOffsetChoiceSetsTheOffset) {
    const struct {
        int index;
        std::int32_t offset;
        bool customEditShown;
    } cases[] = {
        {0, 45000000, false}, {1, 21400000, false}, {2, 0, true}, {3, -21400000, false}, {4, -45000000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        Choose(f.cboRXFreq, c.index);
        EXPECT_EQ(f.Image.settings.loOffset, c.offset);
        EXPECT_EQ(f.edtFreq->Visible(), c.customEditShown);
    }
}

// The cases run in order on one custom edit, so a case that stores nothing keeps the previous
// case's offset: after 5000, the lone minus and the empty edit both leave 5000 in place.
TEST_F(ChannelPagesTest, CustomLoOffsetEdit) {
    Choose(f.cboRXFreq, 2);
    const struct {
        const char* typed;
        const char* shownAfter;
        std::int32_t offset;
        bool refusedKey;
    } cases[] = {
        {"-1234", "-1234", -1234, false},
        {"5000", "5000", 5000, false},
        {"-", "-45000000", 5000, false},  // the minus alone restores the default text, not the offset
        {"", "-45000000", 5000, false},
        {"12-", "12", 12, true},  // a minus after digits is refused
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ShowSheetOf(f.edtFreq);
        f.FocusSink();
        f.edtFreq->SetFocus();
        f.edtFreq->SetText("");  // the custom edit is not cleared on entry: the test starts it empty
        for (const char* p = c.typed; *p; ++p) SendMessageW(f.edtFreq->Handle(), WM_CHAR, static_cast<unsigned char>(*p), 1);
        // The minus after 12 is refused at its key with a warning, so 12 is what leaving stores.
        if (c.refusedKey) {
            ExpectOneBox("Please insert a numeric  !", "Warning!", kStop);
        }
        Leave();
        ExpectNoBox();
        EXPECT_EQ(f.edtFreq->Text(), c.shownAfter);
        EXPECT_EQ(f.Image.settings.loOffset, c.offset);
    }
}

TEST_F(ChannelPagesTest, LoOffsetFoldsInAndOutAroundTheShownFrequency) {
    // Exact when the offset is a multiple of the channel step; a foreign offset may move a word one step.
    const struct {
        const char* frequency;
        std::int32_t offset;
        bool exact;
    } cases[] = {
        {"4400000", -45000000, true},
        {"4400100", -21400000, true},
        {"1449000", 45000000, true},
        {"4400000", 5000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.frequency) + " " + std::to_string(c.offset));
        // Band 2 is chosen and then its start is forced down to 135 MHz, so every case's frequency
        // is accepted.
        Choose(f.cboFreq, 2);
        f.Image.settings.startFrequency = 135000000;  // the range of every case
        Enter(f.edtRX[0], c.frequency);
        ExpectNoBox();
        // The offsets are set directly. For the exact cases, 440 - 45 = 395 MHz, 440.01 - 21.4 =
        // 418.61 MHz and 144.9 + 45 = 189.9 MHz are all multiples of the step each frequency was
        // stored with; a 5000 Hz offset is not.
        f.Image.settings.loOffset = c.offset;
        const std::int32_t word = f.Image.settings.rxN[0];
        mq::AddLoOffsetToRxWords(f.Image.settings);
        f.ShowChannelRxFrequencies();
        if (c.exact) {
            EXPECT_NE(f.edtRX[0]->Text(), c.frequency) << "the words leave memory with the offset folded in";
        }
        mq::RemoveLoOffsetFromRxWords(f.Image.settings);
        f.ShowChannelRxFrequencies();
        // Only the exact cases must come back to the same word and text; the 5000 Hz case is
        // expected to move.
        EXPECT_EQ(f.Image.settings.rxN[0] == word, c.exact);
        EXPECT_EQ(f.edtRX[0]->Text() == c.frequency, c.exact);
    }
}

// Frequency edits refuse a letter at its key with a warning, so only "44" of "4a4" reaches the
// text.
TEST_F(ChannelPagesTest, LettersAreRefusedInFrequencyEdits) {
    TypeInto(f.edtTX[0], "4a4");
    ExpectOneBox("Please insert a numeric  !", "Warning!", kStop);
    EXPECT_EQ(f.edtTX[0]->Text(), "44");
}

}  // namespace
