// The runtime's lists, exceptions, text helpers, fixed-point number text and string-list hooks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "rtl/Component.h"
#include "rtl/FloatFormat.h"
#include "rtl/Lists.h"
#include "rtl/Strings.h"
#include "rtl/SysUtils.h"

using ::testing::ElementsAre;

namespace {

// Only the sign of CompareText's result is compared, so any negative value becomes -1 and any
// positive value becomes 1.
int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

// Nil entries are shown as 0, so the slots they hold stay visible in the expected sequences.
std::vector<int> Values(const TListOf<int>& list) {
    std::vector<int> out;
    for (int* p : list) out.push_back(p ? *p : 0);
    return out;
}

}  // namespace

// Trace: [1, nil, 2]. Put fills the nil slot: [1, 3, 2]. SetCount(5) adds two nils, which Pack
// removes again. Move(0, 2) gives [3, 2, 1]. Remove returns the index b had (1), then -1 once it
// is gone. Insert(2, &b) gives [3, 1, 2], and Exchange(0, 2) gives [2, 1, 3].
TEST(PointerList, HoldsNilSlotsAndReusesThem) {
    int a = 1, b = 2, c = 3;
    TListOf<int> list;
    list.Add(&a);
    list.Add(nullptr);
    list.Add(&b);
    EXPECT_EQ(list.IndexOf(nullptr), 1);
    list.Put(list.IndexOf(nullptr), &c);  // the first free slot
    EXPECT_THAT(Values(list), ElementsAre(1, 3, 2));
    list.SetCount(5);                     // grows with nil entries
    EXPECT_EQ(list.Items(4), nullptr);
    list.Pack();
    EXPECT_EQ(list.Count(), 3);
    list.Move(0, 2);
    EXPECT_THAT(Values(list), ElementsAre(3, 2, 1));
    EXPECT_EQ(list.Remove(&b), 1);
    EXPECT_EQ(list.Remove(&b), -1);
    list.Insert(2, &b);
    list.Exchange(0, 2);
    EXPECT_THAT(Values(list), ElementsAre(2, 1, 3));
}

// With one item, index 1 and index -1 are both outside the list, as are an insert at 2, a move to
// 1 and a negative count. Each throws EListError, and the list still holds its one item
// afterwards.
TEST(PointerList, RefusesIndexesOutOfRange) {
    TList list;
    list.Add(nullptr);
    const std::vector<std::function<void()>> misuses = {
        [&] { list.Items(1); }, [&] { list.Items(-1); },   [&] { list.Delete(1); },
        [&] { list.Insert(2, nullptr); }, [&] { list.Move(0, 1); }, [&] { list.SetCount(-1); },
    };
    for (const auto& misuse : misuses) EXPECT_THROW(misuse(), EListError);
    try {
        list.Items(7);
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (7)");
    }
    EXPECT_EQ(list.Count(), 1);
}

TEST(RuntimeErrors, CarryTheirClassAndText) {
    try {
        // A true condition returns without effect. A false one throws EAssertionFailed, whose
        // Message joins the text, source and line as "text (source, line N)".
        Assert(true, "never", "Unit", 1);
        Assert(false, "Assertion failure", "TBKThemes", 487);
        ADD_FAILURE() << "no assertion failure";
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Message(), "Assertion failure (TBKThemes, line 487)");
        EXPECT_EQ(e.Text(), "Assertion failure");
        EXPECT_EQ(e.Source(), "TBKThemes");
        EXPECT_EQ(e.Line(), 487);
        EXPECT_EQ(e.ClassName(), "EAssertionFailed");
    }
    try {
        AbstractError();
    } catch (const Exception& e) {
        EXPECT_EQ(e.ClassName(), "EAbstractError");
        EXPECT_EQ(e.Message(), "Abstract Error");
    }
    // The class information of a derived exception must reach Exception through its ancestors.
    EXPECT_TRUE(EPropertyError("x").InheritsFrom(Exception::StaticClass()));
}

TEST(TextHelpers, CompareTextIgnoresOnlyAsciiCase) {
    struct TCase {
        const char* A;
        const char* B;
        int Sign;
    };
    const TCase cases[] = {
        {"Default", "DEFAULT", 0}, {"abc", "abd", -1}, {"b", "A", 1},   {"ab", "abc", -1}, {"", "", 0},
        {"a", "_", -1},  // upper-cased first: 'A' sorts before '_'
        {"\xC3\xA4", "\xC3\x84", 1},  // "ä" and "Ä" are different bytes to it
    };
    // Each case is reported with both strings, so a failing pair can be told apart from the
    // others.
    for (const TCase& c : cases) EXPECT_EQ(Sign(CompareText(c.A, c.B)), c.Sign) << c.A << " / " << c.B;
}

TEST(TextHelpers, HintPartsSplitAtTheFirstBar) {
    struct TCase {
        const char* Hint;
        const char* Short;
        const char* Long;
    };
    // Only the first bar splits the hint: "a|b|c" keeps "b|c" as its long part. A hint with no bar
    // gives the whole text for both parts. An empty side stays empty. Multibyte text on either
    // side is kept intact.
    const TCase cases[] = {
        {"Open|Opens a table file", "Open", "Opens a table file"},
        {"Open", "Open", "Open"},
        {"|Only long", "", "Only long"},
        {"Short|", "Short", ""},
        {"a|b|c", "a", "b|c"},
        {"S/N：|序號", "S/N：", "序號"},
        {"", "", ""},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(GetShortHint(c.Hint), c.Short) << c.Hint;
        EXPECT_EQ(GetLongHint(c.Hint), c.Long) << c.Hint;
    }
}

TEST(FloatFormatting, FixedPointRoundsHalfAwayFromZero) {
    struct TCase {
        double Value;
        int Precision;
        int Digits;
        const char* Text;
    };
    // Traces: 0.125 becomes "0.13" and -2.5 becomes "-3" (halves go away from zero). -0.004
    // becomes "0.00", with no minus sign on a zero result. 123.456 at precision 4 is 123.5, padded
    // to "123.50". 99.96 carries into "100.0". 1e20 comes out in exponent form. So does 999.96 at
    // precision 3, where three significant digits give 1000.
    const TCase cases[] = {
        {1.5, 15, 2, "1.50"},          {2.5, 15, 0, "3"},          {-2.5, 15, 0, "-3"},
        {0.125, 15, 2, "0.13"},        {0.006, 15, 2, "0.01"},     {0.004, 15, 2, "0.00"},
        {-0.004, 15, 2, "0.00"},       {-0.0, 15, 1, "0.0"},        {0, 15, 0, "0"},
        {0.1 + 0.2, 15, 17, "0.30000000000000000"},  // rounded to 15 significant digits first
        {123.456, 4, 2, "123.50"},     {99.96, 15, 1, "100.0"},    {-1234.5, 15, 3, "-1234.500"},
        {1e20, 15, 2, "1E20"},         {-1.5e20, 15, 2, "-1.5E20"}, {999.96, 3, 1, "1E3"},
    };
    for (const TCase& c : cases) EXPECT_EQ(FormatFloatFixed(c.Value, c.Precision, c.Digits, "."), c.Text) << c.Value;
    // The last argument is the decimal separator written into the text.
    EXPECT_EQ(FormatFloatFixed(1234.5678, 15, 3, ","), "1234,568");
    // NaN and negative infinity give fixed words rather than digits, whatever the precision and
    // digits.
    EXPECT_EQ(FormatFloatFixed(std::numeric_limits<double>::quiet_NaN(), 15, 2, "."), "NAN");
    EXPECT_EQ(FormatFloatFixed(-std::numeric_limits<double>::infinity(), 15, 2, "."), "-INF");
}

namespace {

// A list with its own matching rule: IndexOf reaches it through the base.
class TExactStrings : public TStringList {
public:
    // A byte-exact, case-sensitive search that returns the first match, or -1 when nothing
    // matches.
    int IndexOf(std::string_view s) const override {
        for (int i = 0; i < Count(); ++i)
            if (Get(i) == s) return i;
        return -1;
    }
};

class TChangeCounter : public TObject {
public:
    void Changed(TObject*) { ++Count; }
    int Count = 0;
};

}  // namespace

// Called through a TStrings reference, IndexOf still reaches the override and finds "alpha" at 1.
// The plain list's own rule matches "Alpha" at 0 instead. Move(1, 3) on [d, a, b, c] takes "a" out
// and puts it at index 3, giving [d, b, c, a]. Index 4 is past the end, so that move throws and
// leaves the list unchanged.
TEST(StringLists, IndexOfAndMoveAreTheListsOwn) {
    TExactStrings exact;
    exact.SetStrings({"Alpha", "alpha"});
    const TStrings& asBase = exact;
    EXPECT_EQ(asBase.IndexOf("alpha"), 1);
    TStringList plain;
    plain.SetStrings({"Alpha", "alpha"});
    EXPECT_EQ(static_cast<const TStrings&>(plain).IndexOf("alpha"), 0);

    TChangeCounter counter;
    plain.SetStrings({"a", "b", "c", "d"});
    plain.OnChange = TNotifyEvent(&counter, &TChangeCounter::Changed);
    plain.Move(3, 0);
    EXPECT_THAT(plain.ToVector(), ElementsAre("d", "a", "b", "c"));
    EXPECT_EQ(counter.Count, 1);  // one change, not a delete and an insert
    plain.Move(1, 3);
    EXPECT_THAT(plain.ToVector(), ElementsAre("d", "b", "c", "a"));
    EXPECT_THROW(plain.Move(0, 4), EListError);
    EXPECT_THAT(plain.ToVector(), ElementsAre("d", "b", "c", "a"));
}

TEST(ComponentDesignState, ReachesOwnedComponentsOnlyWhenAsked) {
    TOwned<TComponent> owner = MakeOwned<TComponent>(nullptr);
    TComponent* child = New<TComponent>(owner.get());
    TComponent* grandChild = New<TComponent>(child);
    // With false as the second argument, only the owner is marked. Without it, the flag reaches
    // every owned component down the chain, including the grandchild, and clearing it does the
    // same.
    owner->SetDesigning(true, false);
    EXPECT_TRUE(owner->ComponentState().Contains(csDesigning));
    EXPECT_FALSE(child->ComponentState().Contains(csDesigning));
    owner->SetDesigning(true);
    EXPECT_TRUE(grandChild->ComponentState().Contains(csDesigning));
    owner->SetDesigning(false);
    EXPECT_FALSE(child->ComponentState().Contains(csDesigning));
    EXPECT_FALSE(grandChild->ComponentState().Contains(csDesigning));
}
