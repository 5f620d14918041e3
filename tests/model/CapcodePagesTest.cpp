/*
 * Checks how the capcode pages map onto the capcode table, and the behaviour each page offers. It
 * covers which page and row label which 1-based entry, the captions and selector texts of the
 * eleven pages, and how a typed address becomes seven stored digits. It also covers the key filter
 * of the address field and the combo columns that store type, baud and function-bit bytes. Tests
 * that edit a table build their own from DefaultCapcodeTable, so one test's edits cannot reach
 * another.
 */
#include "config/model/CapcodePages.h"

#include <gtest/gtest.h>

#include <cstring>

#include "config/model/KeyFilter.h"

namespace mq {
namespace {

// Entry numbers are 1-based as on the pages, so entry 25 reads element 24; the result is that
// entry's seven digit characters as text.
std::string Digits(const CapcodeTable& t, int entry) { return CapcodeText(t[static_cast<std::size_t>(entry - 1)]); }

// One cell of the page grid: page 1 to 11, row 0 to 9, and the entry it labels, or nullopt where
// the row is hidden or off the grid.
struct RowCase {
    int page;
    int row;
    std::optional<int> entry;
};

class CapcodeRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(CapcodeRowTest, LabelsTheEntry) {
    const RowCase& c = GetParam();
    EXPECT_EQ(CapcodeRowEntry(c.page, c.row), c.entry);
    EXPECT_EQ(CapcodeRowShown(c.page, c.row), c.entry.has_value());
    EXPECT_EQ(CapcodeRowLabel(c.page, c.row), c.entry ? std::to_string(*c.entry) : "");
    // The place lookup is checked only below 1000, because entry 1000 is on no page; a block row
    // labels its block's first entry, which maps back to that same row.
    if (c.entry && *c.entry < 1000) {
        EXPECT_EQ(CapcodePlaceOfEntry(*c.entry), (CapcodePlace{c.page, c.row}));
    }
}

// Pages 1 to 9 hold ten entries each, (page - 1) x 10 + row + 1, so page 9 row 9 is 90. Page 10
// stops at 99 on row 8. Page 11 row r labels the block starting at (r + 1) x 100, so row 8 is 900.
// Row 9 of pages 10 and 11, pages 0 and 12, and rows outside 0..9 label nothing.
INSTANTIATE_TEST_SUITE_P(Rows, CapcodeRowTest,
                         ::testing::Values(RowCase{1, 0, 1}, RowCase{1, 9, 10}, RowCase{2, 0, 11}, RowCase{9, 9, 90},
                                           RowCase{10, 0, 91}, RowCase{10, 8, 99}, RowCase{10, 9, std::nullopt},
                                           RowCase{11, 0, 100}, RowCase{11, 8, 900}, RowCase{11, 9, std::nullopt},
                                           RowCase{0, 0, std::nullopt}, RowCase{12, 0, std::nullopt},
                                           RowCase{1, 10, std::nullopt}, RowCase{1, -1, std::nullopt}));

TEST(CapcodeRows, RowEntriesAndPlaces) {
    // A plain row covers one entry: page 3 row 4 is (3 - 1) x 10 + 4 + 1 = 25. A row of page 11
    // covers a hundred entries, so row 0 is 100..199 and row 8 is 900..999.
    EXPECT_EQ(CapcodeRowEntries(3, 4), (EntryRange{25, 1}));
    EXPECT_EQ(CapcodeRowEntries(10, 8), (EntryRange{99, 1}));
    EXPECT_EQ(CapcodeRowEntries(11, 0), (EntryRange{100, 100}));
    EXPECT_EQ(CapcodeRowEntries(11, 8), (EntryRange{900, 100}));
    EXPECT_EQ(CapcodeRowEntries(10, 9), std::nullopt);
    // Any entry inside a block maps to that block's row: 150 lies in 100..199, which is row 0 of
    // page 11.
    EXPECT_EQ(CapcodePlaceOfEntry(150), (CapcodePlace{11, 0}));
    EXPECT_EQ(CapcodePlaceOfEntry(999), (CapcodePlace{11, 8}));
    EXPECT_EQ(CapcodePlaceOfEntry(1000), std::nullopt) << "entry 1000 is on no page";
    EXPECT_EQ(CapcodePlaceOfEntry(0), std::nullopt);
    // The last shown row is 9 on pages 1 to 9 and 8 on pages 10 and 11.
    EXPECT_EQ(LastShownCapcodeRow(9), 9);
    EXPECT_EQ(LastShownCapcodeRow(10), 8);
    EXPECT_EQ(LastShownCapcodeRow(11), 8);
}

// Stepping stops at pages 1 and 11 instead of wrapping, and the selector index is the page minus
// one.
TEST(CapcodeNavigation, StopsAtBothEnds) {
    EXPECT_EQ(NextCapcodePage(1), 2);
    EXPECT_EQ(NextCapcodePage(10), 11);
    EXPECT_EQ(NextCapcodePage(11), 11);
    EXPECT_EQ(PreviousCapcodePage(11), 10);
    EXPECT_EQ(PreviousCapcodePage(1), 1);
    EXPECT_EQ(CapcodePageOfSelectorIndex(10), 11);
    EXPECT_EQ(SelectorIndexOfCapcodePage(11), 10);
}

TEST(CapcodeNavigation, CaptionsAndSelectorTexts) {
    // Captions differ only on page 11, where reaching it by a step gives spaced dashes and the
    // selector does not.
    EXPECT_EQ(CapcodePageCaption(1, CapcodePageReached::ByStep), "Pager DataBase 1");
    EXPECT_EQ(CapcodePageCaption(10, CapcodePageReached::BySelector), "Pager DataBase 10");
    EXPECT_EQ(CapcodePageCaption(11, CapcodePageReached::ByStep), "Pager DataBase 100 -- 900");
    EXPECT_EQ(CapcodePageCaption(11, CapcodePageReached::BySelector), "Pager DataBase 100--900");
    const auto items = CapcodeSelectorItems();
    ASSERT_EQ(items.size(), 11u);
    EXPECT_STREQ(items[0], "CapCode#    1 -- 10");
    EXPECT_STREQ(items[1], "CapCode#   11 -- 20");
    EXPECT_STREQ(items[8], "CapCode#   81 -- 90");
    // Item 9 ends at 99 because page 10 has no tenth row; item 10 names the block page.
    EXPECT_STREQ(items[9], "CapCode#   91 -- 99");
    EXPECT_STREQ(items[10], "CapCode#   100 -- 900");
}

TEST(CapcodeAddressText, ShowsTheRowsFirstEntry) {
    const CapcodeTable t = DefaultCapcodeTable();
    // The text is the digits of the row's first entry: page 10 row 8 is entry 99, and page 11 row
    // 8 is entry 900, which holds its own number. A hidden row gives empty text.
    EXPECT_EQ(CapcodeAddressText(t, 1, 0), "1234560");
    EXPECT_EQ(CapcodeAddressText(t, 10, 8), "1234658");
    EXPECT_EQ(CapcodeAddressText(t, 11, 8), "0000900");
    EXPECT_EQ(CapcodeAddressText(t, 10, 9), "");
}

// Keeps an untouched default table next to the edited one, so a refused edit can be checked
// against every byte.
class CapcodeAddressTest : public ::testing::Test {
protected:
    CapcodeTable table = DefaultCapcodeTable();
    const CapcodeTable before = DefaultCapcodeTable();

    // Compares the raw bytes of the whole table, not only the row that was edited.
    bool Unchanged() const { return std::memcmp(&table, &before, sizeof table) == 0; }
};

TEST_F(CapcodeAddressTest, SingleEntryGetsSevenDigits) {
    // A value shorter than seven digits is padded with zeros, so 8 is stored as 0000008. A plain
    // row writes only its own entry, as neighbours 24 and 26 show.
    EXPECT_EQ(EnterCapcodeAddress(table, 3, 4, "8"), (EditResult{EditOutcome::Stored, std::nullopt}));
    EXPECT_EQ(Digits(table, 25), "0000008");
    EXPECT_EQ(EnterCapcodeAddress(table, 3, 4, "2097151").outcome, EditOutcome::Stored);
    EXPECT_EQ(Digits(table, 25), "2097151");
    EXPECT_EQ(Digits(table, 24), Digits(before, 24));
    EXPECT_EQ(Digits(table, 26), Digits(before, 26));
}

// Accepted values run from 8 to 2097151 inclusive. Values outside that range, text with a
// non-digit and text with a minus sign are all refused with a notice and leave the table as it
// was. Empty text and a hidden row give Empty rather than a refusal.
TEST_F(CapcodeAddressTest, RefusalsKeepTheOldAddress) {
    const EditResult low = EnterCapcodeAddress(table, 1, 0, "7");
    EXPECT_EQ(low.outcome, EditOutcome::Refused);
    EXPECT_EQ(low.notice, (Notice{"Please insert a number between 8 to 2097151!", "", NoticeStyle::Plain}));
    EXPECT_EQ(EnterCapcodeAddress(table, 1, 0, "2097152").notice, CapcodeRangeNotice());
    const EditResult text = EnterCapcodeAddress(table, 1, 0, "12a");
    EXPECT_EQ(text.outcome, EditOutcome::Refused);
    EXPECT_EQ(text.notice, (Notice{"Please Input Decimal!", "", NoticeStyle::Plain}));
    EXPECT_EQ(EnterCapcodeAddress(table, 1, 0, "-9").notice, CapcodeNotDecimalNotice());
    EXPECT_EQ(EnterCapcodeAddress(table, 1, 0, "").outcome, EditOutcome::Empty);
    EXPECT_EQ(EnterCapcodeAddress(table, 10, 9, "1234").outcome, EditOutcome::Empty) << "hidden row";
    EXPECT_TRUE(Unchanged());
}

// A block row stores the typed value in its first entry and counts up by one from there: 2097052
// puts 2097052 in entry 900 and 2097151 in entry 999. Entries 899 and 1000 keep their defaults.
TEST_F(CapcodeAddressTest, BlockRowFillsOneHundredConsecutiveCapcodes) {
    ASSERT_EQ(EnterCapcodeAddress(table, 11, 8, "2097052").outcome, EditOutcome::Stored);
    for (int j = 0; j < 100; ++j) EXPECT_EQ(Digits(table, 900 + j), std::to_string(2097052 + j)) << j;
    EXPECT_EQ(Digits(table, 899), "0000899");
    EXPECT_EQ(Digits(table, 1000), "0001000") << "entry 1000 belongs to no block";
}

TEST_F(CapcodeAddressTest, BlockThatWouldPassTwentyOneBitsIsRefused) {
    // 2097151 on row "900" would write 2097151 .. 2097250 into entries 900-999: capcodes no pager has.
    const EditResult r = EnterCapcodeAddress(table, 11, 8, "2097151");
    EXPECT_EQ(r.outcome, EditOutcome::Refused);
    EXPECT_EQ(r.notice, CapcodeRangeNotice());
    // The highest start a block can take is 2097151 - 99 = 2097052, so 2097053 is refused on row 0
    // just as on row 8.
    EXPECT_EQ(EnterCapcodeAddress(table, 11, 0, "2097053").outcome, EditOutcome::Refused);
    EXPECT_TRUE(Unchanged());
}

// The second argument is the current text length. With short text, Enter moves focus one row down,
// except from the last shown row: row 9 on page 1 and row 8 on pages 10 and 11.
TEST(CapcodeAddressKey, EnterMovesDownToTheLastShownRow) {
    EXPECT_EQ(FilterCapcodeAddressKey(kEnterKey, 3, 1, 0).focusRow, 1);
    EXPECT_EQ(FilterCapcodeAddressKey(kEnterKey, 3, 1, 8).focusRow, 9);
    EXPECT_EQ(FilterCapcodeAddressKey(kEnterKey, 3, 1, 9).focusRow, std::nullopt);
    EXPECT_EQ(FilterCapcodeAddressKey(kEnterKey, 3, 10, 7).focusRow, 8);
    EXPECT_EQ(FilterCapcodeAddressKey(kEnterKey, 3, 10, 8).focusRow, std::nullopt);
    EXPECT_EQ(FilterCapcodeAddressKey(kEnterKey, 3, 11, 8).focusRow, std::nullopt);
    EXPECT_EQ(FilterCapcodeAddressKey(kEnterKey, 3, 1, 0).key, 0) << "Enter is swallowed";
}

// With eight characters held, a digit and Enter both come back as Backspace, and Enter moves no
// focus; the digit also raises the too-many-digits warning. Backspace itself passes without a
// warning.
TEST(CapcodeAddressKey, OtherKeysPassUntilTheTextIsTooLong) {
    const AddressKey digit = FilterCapcodeAddressKey('5', 7, 1, 0);
    EXPECT_EQ(digit.key, '5');
    EXPECT_FALSE(digit.warnTooManyDigits);
    const AddressKey tooLong = FilterCapcodeAddressKey('5', 8, 1, 0);
    EXPECT_EQ(tooLong.key, kBackspaceKey);
    EXPECT_TRUE(tooLong.warnTooManyDigits);
    const AddressKey enter = FilterCapcodeAddressKey(kEnterKey, 8, 1, 0);
    EXPECT_EQ(enter.key, kBackspaceKey);
    EXPECT_EQ(enter.focusRow, std::nullopt);
    const AddressKey back = FilterCapcodeAddressKey(kBackspaceKey, 8, 1, 0);
    EXPECT_EQ(back.key, kBackspaceKey);
    EXPECT_FALSE(back.warnTooManyDigits);
    EXPECT_EQ(TooManyDigitsNotice(), (Notice{"More then 7 digit !", "Warning!", NoticeStyle::StopRetryCancel}));
}

// A combo column, its item texts in order, and the byte each item index stores into an entry.
struct ColumnCase {
    CapcodeColumn column;
    std::vector<std::string> items;
    std::vector<int> codes;
};

class CapcodeColumnTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(CapcodeColumnTest, ItemsMapToStoredBytes) {
    const ColumnCase& c = GetParam();
    const CodedChoice& choice = CapcodeColumnChoice(c.column);
    ASSERT_EQ(choice.Count(), static_cast<int>(c.items.size()));
    for (int i = 0; i < choice.Count(); ++i) {
        EXPECT_EQ(choice.Items()[static_cast<std::size_t>(i)], c.items[static_cast<std::size_t>(i)]);
        CapcodeTable t = DefaultCapcodeTable();
        // Page 2 row 3 is entry (2 - 1) x 10 + 3 + 1 = 14, which is element 13 read below.
        StoreCapcodeChoice(t, 2, 3, c.column, i);
        EXPECT_EQ(ShownCapcodeChoice(t, 2, 3, c.column), i);
        const CapcodeEntry& e = t[13];
        const Byte stored = c.column == CapcodeColumn::Type ? e.type : c.column == CapcodeColumn::Baud ? e.baud : e.funBit;
        EXPECT_EQ(stored, c.codes[static_cast<std::size_t>(i)]);
    }
}

// Type and baud store the item index plus one, while the function-bit column stores the index
// itself.
INSTANTIATE_TEST_SUITE_P(Columns, CapcodeColumnTest,
                         ::testing::Values(ColumnCase{CapcodeColumn::Type, {"Alpha", "Numeric", "Tone"}, {1, 2, 3}},
                                           ColumnCase{CapcodeColumn::Baud, {"512 bps", "1200 bps", "2400 bps"}, {1, 2, 3}},
                                           ColumnCase{CapcodeColumn::FunBit, {"0  0", "0  1", "1  0", "1  1"}, {0, 1, 2, 3}}));

TEST(CapcodeColumns, BlockRowWritesOneHundredEntries) {
    CapcodeTable t = DefaultCapcodeTable();
    // Page 11 row 1 is the block 200..299, so baud item 2 writes byte 3 into those hundred entries
    // and every other entry keeps the default 2.
    StoreCapcodeChoice(t, 11, 1, CapcodeColumn::Baud, 2);
    for (int entry = 1; entry <= 1000; ++entry) {
        EXPECT_EQ(t[static_cast<std::size_t>(entry - 1)].baud, (entry >= 200 && entry <= 299) ? 3 : 2) << entry;
    }
    StoreCapcodeChoice(t, 11, 1, CapcodeColumn::Type, -1);  // nothing chosen
    // Index -1 stores nothing, so entry 200 keeps its default type 1.
    EXPECT_EQ(t[199].type, 1);
}

TEST(CapcodeColumns, UnknownByteShowsNoItem) {
    CapcodeTable t = DefaultCapcodeTable();
    // A byte that no item maps to shows as no selection, and so does any hidden row.
    t[0].type = 0xFF;
    EXPECT_EQ(ShownCapcodeChoice(t, 1, 0, CapcodeColumn::Type), std::nullopt);
    EXPECT_EQ(ShownCapcodeChoice(t, 10, 9, CapcodeColumn::Type), std::nullopt);
}

}  // namespace
}  // namespace mq
