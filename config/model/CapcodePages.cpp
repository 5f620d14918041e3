/*
 * Maps the eleven capcode pages and their rows onto entries of the capcode table and carries out
 * the edits those rows make. Each row-based function first asks CapcodeRowEntry for the row's
 * entry, so a hidden row or a bad page yields nothing. CapcodeRowEntries widens a page-11 row to a
 * block of 100 entries. Address edits fill such a block with consecutive values, and combo edits
 * fill it with one code. Navigation clamps pages to 1..11. The three combo columns share
 * ColumnByte for reading and writing an entry's byte.
 */
#include "config/model/CapcodePages.h"

#include <algorithm>

#include "config/model/KeyFilter.h"
#include "config/model/NumberText.h"

namespace mq {

namespace {

constexpr int kSingleEntryPages = 9;        // pages 1..9: ten single entries each
constexpr int kLastSinglePage = 10;         // entries 91..99 in nine rows
constexpr int kBlockPage = 11;              // entries 100..999 in nine blocks
constexpr int kShortPageRows = 9;
constexpr int kLastSingleEntry = 99;

constexpr const char* kSelectorItems[kCapcodePageCount] = {
    "CapCode#    1 -- 10", "CapCode#   11 -- 20", "CapCode#   21 -- 30", "CapCode#   31 -- 40",
    "CapCode#   41 -- 50", "CapCode#   51 -- 60", "CapCode#   61 -- 70", "CapCode#   71 -- 80",
    "CapCode#   81 -- 90", "CapCode#   91 -- 99", "CapCode#   100 -- 900",
};

constexpr const char* kTypeItems[] = {"Alpha", "Numeric", "Tone"};
constexpr int kTypeCodes[] = {1, 2, 3};
constexpr const char* kBaudItems[] = {"512 bps", "1200 bps", "2400 bps"};
constexpr int kBaudCodes[] = {1, 2, 3};
constexpr const char* kFunBitItems[] = {"0  0", "0  1", "1  0", "1  1"};
constexpr int kFunBitCodes[] = {0, 1, 2, 3};

int ClampPage(int page) { return std::clamp(page, 1, kCapcodePageCount); }

// The entry's byte behind a combo column, for const and non-const entries alike.
template <typename Entry>
auto& ColumnByte(Entry& entry, CapcodeColumn column) {
    switch (column) {
        case CapcodeColumn::Type: return entry.type;
        case CapcodeColumn::Baud: return entry.baud;
        case CapcodeColumn::FunBit: return entry.funBit;
    }
    // Reached only for a value outside the enum's three members.
    return entry.funBit;
}

}  // namespace

std::optional<int> CapcodeRowEntry(int page, int row) {
    if (row < 0 || row >= kCapcodeRowsPerPage) return std::nullopt;
    // Page 3, row 4 gives 10 x 3 - 9 + 4 = entry 25.
    if (page >= 1 && page <= kSingleEntryPages) return kCapcodeRowsPerPage * page - 9 + row;
    if (row >= kShortPageRows) return std::nullopt;
    if (page == kLastSinglePage) return 91 + row;
    // Page 11, row 2 gives 100 x 3 = entry 300, the first entry of its block.
    if (page == kBlockPage) return kCapcodeBlockSize * (row + 1);
    return std::nullopt;
}

bool CapcodeRowShown(int page, int row) { return CapcodeRowEntry(page, row).has_value(); }

int LastShownCapcodeRow(int page) { return ClampPage(page) <= kSingleEntryPages ? 9 : 8; }

std::string CapcodeRowLabel(int page, int row) {
    const auto entry = CapcodeRowEntry(page, row);
    return entry ? std::to_string(*entry) : std::string();
}

std::optional<EntryRange> CapcodeRowEntries(int page, int row) {
    const auto entry = CapcodeRowEntry(page, row);
    if (!entry) return std::nullopt;
    return EntryRange{*entry, *entry > kLastSingleEntry ? kCapcodeBlockSize : 1};
}

std::optional<CapcodePlace> CapcodePlaceOfEntry(int entry) {
    // Entries at or past kCapcodeEntries have no place.
    if (entry < 1 || entry >= kCapcodeEntries) return std::nullopt;
    if (entry <= kSingleEntryPages * kCapcodeRowsPerPage) return CapcodePlace{(entry - 1) / 10 + 1, (entry - 1) % 10};
    if (entry <= kLastSingleEntry) return CapcodePlace{kLastSinglePage, entry - 91};
    // Entry 150 lies in block 100: 150 / 100 - 1 = row 0.
    return CapcodePlace{kBlockPage, entry / kCapcodeBlockSize - 1};
}

int NextCapcodePage(int page) { return std::min(ClampPage(page) + 1, kCapcodePageCount); }
int PreviousCapcodePage(int page) { return std::max(ClampPage(page) - 1, 1); }
int CapcodePageOfSelectorIndex(int index) { return ClampPage(index + 1); }
int SelectorIndexOfCapcodePage(int page) { return ClampPage(page) - 1; }
std::span<const char* const> CapcodeSelectorItems() { return kSelectorItems; }

std::string CapcodePageCaption(int page, CapcodePageReached reached) {
    const int p = ClampPage(page);
    if (p < kBlockPage) return "Pager DataBase " + std::to_string(p);
    return reached == CapcodePageReached::ByStep ? "Pager DataBase 100 -- 900" : "Pager DataBase 100--900";
}

std::string CapcodeAddressText(const CapcodeTable& table, int page, int row) {
    const auto entry = CapcodeRowEntry(page, row);
    // Entry numbers are 1-based and the table is 0-based.
    return entry ? CapcodeText(table[static_cast<std::size_t>(*entry - 1)]) : std::string();
}

const Notice& CapcodeNotDecimalNotice() {
    static const Notice notice{"Please Input Decimal!", "", NoticeStyle::Plain};
    return notice;
}

const Notice& CapcodeRangeNotice() {
    static const Notice notice{"Please insert a number between 8 to 2097151!", "", NoticeStyle::Plain};
    return notice;
}

EditResult EnterCapcodeAddress(CapcodeTable& table, int page, int row, std::string_view text) {
    const auto range = CapcodeRowEntries(page, row);
    // Empty text or a hidden row leaves the table as it is.
    if (text.empty() || !range) return {EditOutcome::Empty, std::nullopt};
    const auto value = ParseDigits(text);
    if (!value) return {EditOutcome::Refused, CapcodeNotDecimalNotice()};
    // On page 11 the block's last capcode is what gets checked. A start of 2097100 gives 2097199
    // and is refused; 2097052 is the highest start accepted.
    const std::int64_t last = *value + (range->count - 1);
    if (*value < kLowestCapcode || last > kHighestCapcode) return {EditOutcome::Refused, CapcodeRangeNotice()};
    for (int j = 0; j < range->count; ++j) {
        SetCapcodeNumber(table[static_cast<std::size_t>(range->first - 1 + j)], static_cast<long>(*value + j));
    }
    return {EditOutcome::Stored, std::nullopt};
}

AddressKey FilterCapcodeAddressKey(char key, std::size_t textLength, int page, int row) {
    // The length is tested first, so even Enter becomes Backspace on over-long text.
    if (textLength > kCapcodeDigitCount) return {kBackspaceKey, key != kBackspaceKey, std::nullopt};
    if (key == kEnterKey) {
        // Enter is swallowed (key 0) in both cases; only the focus move depends on the row.
        if (row < LastShownCapcodeRow(page)) return {0, false, row + 1};
        return {0, false, std::nullopt};
    }
    return {key, false, std::nullopt};
}

const CodedChoice& CapcodeColumnChoice(CapcodeColumn column) {
    // Each list is built once, on the first call.
    static const CodedChoice type(kTypeItems, kTypeCodes);
    static const CodedChoice baud(kBaudItems, kBaudCodes);
    static const CodedChoice funBit(kFunBitItems, kFunBitCodes);
    switch (column) {
        case CapcodeColumn::Type: return type;
        case CapcodeColumn::Baud: return baud;
        case CapcodeColumn::FunBit: return funBit;
    }
    return funBit;
}

std::optional<int> ShownCapcodeChoice(const CapcodeTable& table, int page, int row, CapcodeColumn column) {
    const auto entry = CapcodeRowEntry(page, row);
    if (!entry) return std::nullopt;
    // Reads only the row's first entry; for a page-11 row, the other 99 entries of the block are
    // not consulted.
    return CapcodeColumnChoice(column).IndexOf(ColumnByte(table[static_cast<std::size_t>(*entry - 1)], column));
}

void StoreCapcodeChoice(CapcodeTable& table, int page, int row, CapcodeColumn column, int itemIndex) {
    const auto range = CapcodeRowEntries(page, row);
    const auto code = CapcodeColumnChoice(column).CodeOf(itemIndex);
    // An unknown item index or a hidden row writes nothing.
    if (!range || !code) return;
    for (int j = 0; j < range->count; ++j) {
        ColumnByte(table[static_cast<std::size_t>(range->first - 1 + j)], column) = static_cast<Byte>(*code);
    }
}

}  // namespace mq
