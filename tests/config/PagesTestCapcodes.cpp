// The capcode pages: navigation by menu, speed buttons and selector, row labels and row 9, address entry
// with its key filter, and the type, baud and FunBit combos of single entries and page-11 blocks.
#include "config/model/CapcodePages.h"
#include "tests/config/PagesTest.h"

namespace {

using CapcodePagesTest = PagesTest;

const std::string kTitle = "MQ860EN V1.4.3";  // plain message boxes carry the application title

// Entries are numbered from 1, so entry n is capcodes[n - 1], shown as seven digits.
std::string Entry(int number) { return mq::CapcodeText(_Form1->Image.capcodes[static_cast<std::size_t>(number - 1)]); }

// Menu items, speed buttons and the selector move between the 11 capcode pages. Next on page 11
// and Previous on page 1 leave the page as it is, and each step brings TabSheet1 to the front with
// the selector on page - 1. Page 11's caption reads "100 -- 900" in the cases that start there but
// "100--900" after a selector choice.
TEST_F(CapcodePagesTest, NavigationStopsAtBothEndsAndNamesThePage) {
    enum Step { Next, NextButton, Previous, PreviousButton, Selector };
    const struct {
        int from;
        Step step;
        int selectorIndex;
        int to;
        const char* caption;
    } cases[] = {
        {1, Next, 0, 2, "Pager DataBase 2"},
        {11, Next, 0, 11, "Pager DataBase 100 -- 900"},
        {11, NextButton, 0, 11, "Pager DataBase 100 -- 900"},
        {1, Previous, 0, 1, "Pager DataBase 1"},
        {1, PreviousButton, 0, 1, "Pager DataBase 1"},
        {10, Previous, 0, 9, "Pager DataBase 9"},
        {9, NextButton, 0, 10, "Pager DataBase 10"},
        {3, Selector, 10, 11, "Pager DataBase 100--900"},
        {11, Selector, 4, 5, "Pager DataBase 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " step " + std::to_string(c.step));
        f.ShowCapcodePage(c.from);
        // Starting from another sheet shows that each step brings the capcode sheet forward.
        f.pacCapMsg->SetActivePage(f.TabSheet4);
        switch (c.step) {
        case Next: f.mnuNextC->Click(); break;
        case NextButton: f.SpeedButton2->Click(); break;
        case Previous: f.BeforeC->Click(); break;
        case PreviousButton: f.SpeedButton1->Click(); break;
        case Selector: Choose(f.cboCapNo, c.selectorIndex); break;
        }
        EXPECT_EQ(f.Image.capcodePage, c.to);
        EXPECT_EQ(f.pacCapMsg->ActivePage(), f.TabSheet1);
        EXPECT_EQ(f.TabSheet1->Caption(), c.caption);
        EXPECT_EQ(f.cboCapNo->ItemIndex(), c.to - 1);
    }
}

// Pages 1 to 9 label their rows 10(p-1)+1 to 10p, so page 9 runs from 81 to 90. Page 10 shows only
// 91 to 99, and page 11 labels nine blocks from 100 to 900; on both, the tenth row's label, edit
// and combos are hidden. The last case returns to page 9 to show that the tenth row comes back.
TEST_F(CapcodePagesTest, RowLabelsAndTheTenthRow) {
    const struct {
        int page;
        const char* first;
        const char* ninth;
        const char* tenth;  // nullptr: hidden
    } cases[] = {
        {1, "1", "9", "10"}, {9, "81", "89", "90"}, {10, "91", "99", nullptr}, {11, "100", "900", nullptr}, {9, "81", "89", "90"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        Choose(f.cboCapNo, c.page - 1);
        EXPECT_EQ(f.labIndex[0]->Caption(), c.first);
        EXPECT_EQ(f.labIndex[8]->Caption(), c.ninth);
        const bool shown = c.tenth != nullptr;
        for (TControl* control : {static_cast<TControl*>(f.labIndex[9]), static_cast<TControl*>(f.edtAddr[9]),
                                  static_cast<TControl*>(f.cboType[9]), static_cast<TControl*>(f.cboBaud[9]),
                                  static_cast<TControl*>(f.cboFunc[9])})
            EXPECT_EQ(control->Visible(), shown) << control->Name();
        if (shown) {
            EXPECT_EQ(f.labIndex[9]->Caption(), c.tenth);
        }
        // The first row's edit shows the entry its label names, which is entry 100 on page 11.
        EXPECT_EQ(f.edtAddr[0]->Text(), Entry(std::stoi(c.first)));
    }
}

// A typed address must lie between 8 and 2097151, and page 2 row 4 is entry 15. A page-11 row
// fills its block of 100 entries with the typed value plus each entry's distance from the block's
// start: 300000 in block 200..299 leaves entry 299 at 300099, and 2097052 in block 900..999 ends
// exactly on 2097151.
TEST_F(CapcodePagesTest, AddressEntry) {
    const struct {
        int page;
        int row;
        const char* typed;
        const char* message;  // nullptr: stored
        int entry;
        const char* entryAfter;
    } cases[] = {
        {1, 0, "12345", nullptr, 1, "0012345"},
        {1, 9, "8", nullptr, 10, "0000008"},
        {10, 0, "2097151", nullptr, 91, "2097151"},
        {2, 4, "7", "Please insert a number between 8 to 2097151!", 15, "1234574"},
        {2, 4, "", nullptr, 15, "1234574"},  // empty: the stored digits come back
        {11, 1, "300000", nullptr, 299, "0300099"},
        // The block's last capcode would pass 21 bits: refused as a whole, nothing half-written.
        {11, 8, "2097151", "Please insert a number between 8 to 2097151!", 900, "0000900"},
        {11, 8, "2097052", nullptr, 999, "2097151"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + "/" + std::to_string(c.row) + " '" + c.typed + "'");
        f.ShowCapcodePage(c.page);
        TEdit* edit = f.edtAddr[static_cast<std::size_t>(c.row)];
        Enter(edit, c.typed);
        // After a refusal the edit keeps the focus; emptying it and leaving again puts the stored
        // digits back without a second box.
        if (c.message) {
            ExpectOneBox(c.message, kTitle, 0);
            EXPECT_TRUE(edit->Focused());
            edit->SetText("");
            Leave();
        }
        ExpectNoBox();
        EXPECT_EQ(Entry(c.entry), c.entryAfter);
        // Whatever was typed, the edit ends up showing the first entry of the row's range.
        EXPECT_EQ(edit->Text(), mq::CapcodeText(f.Image.capcodes[static_cast<std::size_t>(
                                    mq::CapcodeRowEntries(c.page, c.row)->first - 1)]));
    }
    EXPECT_EQ(Entry(900), "2097052") << "the block starts where the row's label says";
    EXPECT_EQ(Entry(1000), "0001000") << "entry 1000 is on no page";
}

// SetText bypasses the key filter, so the non-digit is caught only on leaving, and entry 3 keeps
// its value.
TEST_F(CapcodePagesTest, PastedTextThatIsNoNumberAsksForDecimals) {
    f.ShowCapcodePage(1);
    ShowSheetOf(f.edtAddr[2]);
    f.edtAddr[2]->SetFocus();
    f.edtAddr[2]->SetText("12a4");  // what a paste can leave; the filter lets letters through to MaxLength
    Leave();
    ExpectOneBox("Please Input Decimal!", kTitle, 0);
    EXPECT_EQ(Entry(3), "1234562");
}

// Enter moves the focus one row down but stops on the last shown row. That is row 9 on page 1, and
// row 8 on pages 10 and 11, where the tenth row is hidden.
TEST_F(CapcodePagesTest, EnterMovesDownTheShownRows) {
    const struct {
        int page;
        int row;
        int focusedRow;
    } cases[] = {{1, 0, 1}, {1, 8, 9}, {1, 9, 9}, {10, 7, 8}, {10, 8, 8}, {11, 8, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + "/" + std::to_string(c.row));
        f.ShowCapcodePage(c.page);
        TypeInto(f.edtAddr[static_cast<std::size_t>(c.row)], "\r");
        EXPECT_TRUE(f.edtAddr[static_cast<std::size_t>(c.focusedRow)]->Focused());
        ExpectNoBox();
    }
}

// Once the text is longer than seven characters, any key acts as backspace: typing 9 at the end
// removes the 8 and raises a warning. At seven characters, backspace works as usual.
TEST_F(CapcodePagesTest, OverSevenCharactersEveryKeyBecomesBackspace) {
    f.ShowCapcodePage(1);
    TEdit* edit = f.edtAddr[0];
    TypeInto(edit, "");
    edit->SetText("12345678");  // only a paste gets past the seven-character limit
    edit->SetSelStart(8);
    SendMessageW(edit->Handle(), WM_CHAR, '9', 1);
    ExpectOneBox("More then 7 digit !", "Warning!", MB_ICONSTOP);
    EXPECT_EQ(edit->Text(), "1234567");
    SendMessageW(edit->Handle(), WM_CHAR, '\b', 1);
    ExpectNoBox();
    EXPECT_EQ(edit->Text(), "123456") << "at seven characters keys pass again";
}

TEST_F(CapcodePagesTest, AddressKeysAreNotFilteredForDigits) {
    // The capcode edits have their own filter: letters pass and are caught when the edit is left.
    f.ShowCapcodePage(1);
    TypeInto(f.edtAddr[1], "1x");
    ExpectNoBox();
    EXPECT_EQ(f.edtAddr[1]->Text(), "1x");
    Leave();
    ExpectOneBox("Please Input Decimal!", kTitle, 0);
}

// On pages 1 to 10 a combo writes its row's single entry; on page 11 it writes the row's 100-entry
// block. Type and baud store the item index plus 1, and FunBit stores the index itself: page 5 row
// 3 is entry 44, and item 3 stores 3.
TEST_F(CapcodePagesTest, CombosStoreTheRowsEntryOrItsWholeBlock) {
    const struct {
        int page;
        int row;
        mq::CapcodeColumn column;
        int index;
        int first;  // entries first..last get `code`, the neighbours keep theirs
        int last;
        int code;
    } cases[] = {
        {1, 0, mq::CapcodeColumn::Type, 2, 1, 1, 3},
        {1, 0, mq::CapcodeColumn::Baud, 0, 1, 1, 1},
        {5, 3, mq::CapcodeColumn::FunBit, 3, 44, 44, 3},
        {11, 1, mq::CapcodeColumn::Type, 1, 200, 299, 2},
        {11, 8, mq::CapcodeColumn::Baud, 2, 900, 999, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + "/" + std::to_string(c.row));
        f.ShowCapcodePage(c.page);
        const auto r = static_cast<std::size_t>(c.row);
        TComboBox* combo = c.column == mq::CapcodeColumn::Type   ? f.cboType[r]
                           : c.column == mq::CapcodeColumn::Baud ? f.cboBaud[r]
                                                                 : f.cboFunc[r];
        auto byteOf = [&](int entry) {
            const mq::CapcodeEntry& e = f.Image.capcodes[static_cast<std::size_t>(entry - 1)];
            return c.column == mq::CapcodeColumn::Type ? e.type : c.column == mq::CapcodeColumn::Baud ? e.baud : e.funBit;
        };
        // Entry 1 has no neighbour before it, so in that case only the following entry is checked.
        const bool hasBefore = c.first > 1;
        const int before = hasBefore ? byteOf(c.first - 1) : -1;
        const int after = byteOf(c.last + 1);  // entry 1000 follows the last block
        Choose(combo, c.index);
        for (int entry = c.first; entry <= c.last; ++entry) ASSERT_EQ(byteOf(entry), c.code) << entry;
        if (hasBefore) {
            EXPECT_EQ(byteOf(c.first - 1), before);
        }
        EXPECT_EQ(byteOf(c.last + 1), after);
        EXPECT_EQ(combo->ItemIndex(), c.index);
    }
}

}  // namespace
