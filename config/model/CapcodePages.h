// The "Pager DataBase" pages: eleven pages of ten rows over the capcode table. Pages 1-10 edit single
// entries 1..99; page 11 edits entries 100..999 in blocks of one hundred. Entry 1000 is on no page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "config/model/CodedChoice.h"
#include "config/model/DataImage.h"
#include "config/model/EditResult.h"
#include "config/model/Notice.h"

namespace mq {

inline constexpr int kCapcodePageCount = 11;
inline constexpr int kCapcodeRowsPerPage = 10;
inline constexpr int kCapcodeBlockSize = 100;     // a page-11 row stands for this many entries
inline constexpr int kCapcodeDigitCount = 7;
inline constexpr std::int64_t kLowestCapcode = 8;
inline constexpr std::int64_t kHighestCapcode = 2097151;  // 21 bits

// --- Pages, rows and entries ---------------------------------------------------------------------------

// The entry number a row's label shows: pages 1-9 entries 10p - 9 .. 10p, page 10 entries 91-99 in rows
// 0-8, page 11 100, 200, .., 900 in rows 0-8. None for row 9 of pages 10 and 11 (hidden) and bad input.
std::optional<int> CapcodeRowEntry(int page, int row);
bool CapcodeRowShown(int page, int row);
// Row 9 on pages 1-9, row 8 on pages 10 and 11: Enter does not move on from it.
int LastShownCapcodeRow(int page);
// The label's text: the entry number; empty for a hidden row.
std::string CapcodeRowLabel(int page, int row);

struct EntryRange {
    int first = 0;  // entry number, 1-based
    int count = 0;  // 1 below entry 100, 100 from there on

    friend bool operator==(const EntryRange&, const EntryRange&) = default;
};
// The entries an edit or combo in a row writes; none for a hidden row.
std::optional<EntryRange> CapcodeRowEntries(int page, int row);

struct CapcodePlace {
    int page = 0;
    int row = 0;

    friend bool operator==(const CapcodePlace&, const CapcodePlace&) = default;
};
// Where an entry is edited: its own row for 1..99, its block's row on page 11 for 100..999; none for 1000.
std::optional<CapcodePlace> CapcodePlaceOfEntry(int entry);

// --- Navigation ----------------------------------------------------------------------------------------

// Next and previous stop at 11 and 1 (no wrap).
int NextCapcodePage(int page);
int PreviousCapcodePage(int page);
int CapcodePageOfSelectorIndex(int index);
int SelectorIndexOfCapcodePage(int page);
std::span<const char* const> CapcodeSelectorItems();

enum class CapcodePageReached { ByStep, BySelector };
// "Pager DataBase " + page; page 11 reads "Pager DataBase 100 -- 900" reached by next or previous and
// "Pager DataBase 100--900" reached through the selector.
std::string CapcodePageCaption(int page, CapcodePageReached reached);

// --- Addresses -----------------------------------------------------------------------------------------

// The row's address edit: bytes 0-6 of the row's (first) entry; empty for a hidden row.
std::string CapcodeAddressText(const CapcodeTable& table, int page, int row);

// "Please Input Decimal!" (plain message box).
const Notice& CapcodeNotDecimalNotice();
// "Please insert a number between 8 to 2097151!" (plain message box).
const Notice& CapcodeRangeNotice();

// Leaving a row's address edit: a value 8..2097151 goes into the row's entry; on page 11 the block gets
// consecutive capcodes value .. value + 99, so the block's start is refused when its last capcode would
// pass 2097151.
EditResult EnterCapcodeAddress(CapcodeTable& table, int page, int row, std::string_view text);

// What the key filter does with a key typed into a row's address edit.
struct AddressKey {
    char key = 0;                 // the key the edit receives; 0 when it is swallowed
    bool warnTooManyDigits = false;  // show TooManyDigitsNotice()
    std::optional<int> focusRow;  // give this row's address edit the focus
};
// Over seven characters every key becomes Backspace (and all but Backspace warn); Enter is swallowed and
// moves to the next row unless this is the page's last shown row; other keys pass.
AddressKey FilterCapcodeAddressKey(char key, std::size_t textLength, int page, int row);

// --- Type, baud and FunBit combos ----------------------------------------------------------------------

enum class CapcodeColumn { Type, Baud, FunBit };

// "Alpha", "Numeric", "Tone" (1..3); "512 bps", "1200 bps", "2400 bps" (1..3); "0  0" .. "1  1" (0..3).
const CodedChoice& CapcodeColumnChoice(CapcodeColumn column);
// The item a row's combo shows, from the row's (first) entry; none when no item stands for the byte.
std::optional<int> ShownCapcodeChoice(const CapcodeTable& table, int page, int row, CapcodeColumn column);
// Stores the chosen item's code into the row's entry, or into all 100 entries of a page-11 block.
void StoreCapcodeChoice(CapcodeTable& table, int page, int row, CapcodeColumn column, int itemIndex);

}  // namespace mq
