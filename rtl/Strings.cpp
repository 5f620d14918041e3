/*
 * Implements the generic list operations of TStrings (adding, searching, moving, text and vector
 * conversion, assignment) on top of six abstract primitives, and TStringList, which stores the
 * strings in a vector. TStringList can keep its strings in case-insensitive order. It reports each
 * change through Changed, which calls OnChange only while the update count is zero. BeginUpdate
 * and EndUpdate nest, and the last EndUpdate calls SetUpdateState(false), which in TStringList
 * fires a single Changed. Batch operations wrap their work in one update and restore the count if
 * an exception escapes.
 */
#include "rtl/Strings.h"

#include <algorithm>

#include "rtl/ClassDef.h"
#include "rtl/SysUtils.h"

// Registers "Strings" as a property read through ToVector and written through SetStrings, with an
// empty vector as its default.
const TMetaClass& TStrings::StaticClass() {
    static const TMetaClass info = TClassDef<TStrings>("TStrings")
        .Prop("Strings", &TStrings::ToVector, &TStrings::SetStrings, std::vector<std::string>{});
    return info;
}
MQ_DEFINE_CLASS(TStringList)

void TStrings::CheckIndex(int index, int count) const {
    // Valid indices are 0 to count-1, so on an empty list every index throws.
    if (index < 0 || index >= count) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

int TStrings::Add(const std::string& s) {
    // Asks Insert for the position just past the last string and returns that position.
    const int index = Count();
    Insert(index, s);
    return index;
}

void TStrings::AddStrings(const std::vector<std::string>& strings) {
    // One update around the loop makes OnChange fire once at the end; the catch lowers the count
    // so a failing Add does not leave the list stuck in updating.
    BeginUpdate();
    try {
        for (const std::string& s : strings) Add(s);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

int TStrings::IndexOf(std::string_view s) const {
    // Linear scan that returns the first match, so with duplicates the lowest index wins.
    for (int i = 0; i < Count(); ++i)
        if (SameText(Get(i), s)) return i;
    return -1;
}

void TStrings::Move(int from, int to) {
    // Equal indices return before any check, even when they are out of range.
    if (from == to) return;
    // Both indices are checked before anything is removed, so a bad `to` leaves the list
    // unchanged.
    CheckIndex(from, Count());
    CheckIndex(to, Count());
    BeginUpdate();
    try {
        const std::string s = Get(from);
        // After Delete the count is one less, but Insert accepts index == Count, so `to` = old
        // Count-1 still works: a,b,c with Move(0,2) gives b,c then b,c,a.
        Delete(from);
        Insert(to, s);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

std::string TStrings::Text() const {
    std::string out;
    // Every line gets CR LF, including the last: ["a","b"] gives "a\r\nb\r\n"; an empty list gives
    // "".
    for (int i = 0; i < Count(); ++i) out += Get(i) + "\r\n";
    return out;
}

void TStrings::SetText(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A final break adds no empty line: "a\r\nb\n" gives ["a","b"], while "a\n\nb" gives
        // ["a","","b"].
        if (text[i] == '\r' || text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // CR LF counts as one break, but LF CR counts as two.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    // Keeps a last line that has no break after it.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    SetStrings(lines);
}

std::vector<std::string> TStrings::ToVector() const {
    std::vector<std::string> out;
    for (int i = 0; i < Count(); ++i) out.push_back(Get(i));
    return out;
}

void TStrings::SetStrings(const std::vector<std::string>& strings) {
    // Clear and the Adds share one update, so a listener sees one change.
    BeginUpdate();
    try {
        Clear();
        for (const std::string& s : strings) Add(s);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::BeginUpdate() {
    // The post-increment makes SetUpdateState(true) run only on the 0 to 1 step.
    if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
    // The guard ignores an unmatched EndUpdate; SetUpdateState(false) runs only on the 1 to 0
    // step.
    if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TStrings*>(source)) {
        // Any TStrings source is copied string by string, whatever its concrete class.
        SetStrings(other->ToVector());
        return;
    }
    TPersistent::Assign(source);
}

std::string TStringList::Get(int index) const {
    CheckIndex(index, Count());
    return FList[static_cast<size_t>(index)];
}

void TStringList::Put(int index, const std::string& s) {
    CheckIndex(index, Count());
    FList[static_cast<size_t>(index)] = s;
    Changed();
}

void TStringList::Insert(int index, const std::string& s) {
    // With Sorted set, the index passed in is ignored and the string goes to its sorted place.
    if (FSorted) index = SortedPosition(s);
    // Index == Count is allowed here, so inserting at the end appends.
    if (index < 0 || index > Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    FList.insert(FList.begin() + index, s);
    Changed();
}

void TStringList::Delete(int index) {
    CheckIndex(index, Count());
    FList.erase(FList.begin() + index);
    Changed();
}

void TStringList::Clear() {
    // Clearing an empty list returns early and raises no OnChange.
    if (FList.empty()) return;
    FList.clear();
    Changed();
}

namespace {
// Lower-cases ASCII letters only, then compares bytes.
bool LessNoCase(const std::string& a, const std::string& b) { return LowerCase(a) < LowerCase(b); }
}  // namespace

int TStringList::SortedPosition(const std::string& s) const {
    // upper_bound places a new string after any strings that are equal ignoring case:
    // ["apple","Banana"] plus "banana" gives index 2.
    return static_cast<int>(std::upper_bound(FList.begin(), FList.end(), s, LessNoCase) - FList.begin());
}

void TStringList::SetSorted(bool sorted) {
    // Sorts only when Sorted turns on; turning it off keeps the current order.
    if (sorted && !FSorted) Sort();
    FSorted = sorted;
}

void TStringList::Sort() {
    // The stable sort keeps strings that are equal ignoring case in their previous order; Changed
    // fires even if the order did not change.
    std::stable_sort(FList.begin(), FList.end(), LessNoCase);
    Changed();
}

void TStringList::SetUpdateState(bool updating) {
    // The count is already zero when this runs, so this Changed reaches OnChange once per
    // completed update.
    if (!updating) Changed();
}

void TStringList::Changed() {
    if (!Updating() && OnChange) OnChange(this);
}
