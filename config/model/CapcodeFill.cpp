/*
 * Implements the rules of the fill dialog: the step list, each group's default text and range
 * factor, the check a start value must pass, and the writing of an arithmetic run of capcodes into
 * the table. The same FillStartAccepted check runs twice: in LeaveFillStart when a start edit is
 * left, and again in FillCapcodes at OK.
 */
#include "config/model/CapcodeFill.h"

#include <cstdio>

#include "config/model/CapcodePages.h"
#include "config/model/KeyFilter.h"
#include "config/model/NumberText.h"

namespace mq {

namespace {

constexpr const char* kStepItems[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
constexpr int kStepCodes[] = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr int kLargestStep = 8;

constexpr int kListedFirstEntry = 1;
constexpr int kListedLastEntry = 99;
constexpr int kNumberedFirstEntry = 100;

std::string SevenDigits(std::int64_t value) {
    char text[32];
    // The value is zero-padded to at least seven digits, so 100 becomes "0000100". The buffer
    // holds any long long.
    std::snprintf(text, sizeof text, "%07lld", static_cast<long long>(value));
    return text;
}

}  // namespace

int FillFactor(FillGroup group) { return group == FillGroup::Listed ? 100 : 900; }

const char* FillDefaultText(FillGroup group) { return group == FillGroup::Listed ? "1234560" : "0000100"; }

const CodedChoice& FillStepChoice() {
    static const CodedChoice choice(kStepItems, kStepCodes);
    return choice;
}

bool FillStartAccepted(std::int64_t start, int step, FillGroup group) {
    if (step < 1 || step > kLargestStep) return false;
    // With step 8 in the listed group, the highest accepted start is 2097151 - 800 = 2096351.
    return start >= kLowestCapcode && start <= kHighestCapcode - std::int64_t{step} * FillFactor(group);
}

FillStart LeaveFillStart(std::string_view text, int step, FillGroup group) {
    if (text.empty()) return {FillStartOutcome::RestoreDefault, FillDefaultText(group), std::nullopt};
    const auto value = ParseInteger(text);
    if (!value) return {FillStartOutcome::NotANumber, std::string(text), std::nullopt};
    if (!FillStartAccepted(*value, step, group)) {
        return {FillStartOutcome::Refused, FillDefaultText(group), CapcodeRangeNotice()};
    }
    return {FillStartOutcome::Accepted, SevenDigits(*value), std::nullopt};
}

FillOutcome FillCapcodes(CapcodeTable& table, FillGroup group, std::string_view startText, int step) {
    const auto start = ParseInteger(startText);
    if (!start) return FillOutcome::NotANumber;
    if (!FillStartAccepted(*start, step, group)) return FillOutcome::Refused;
    const int first = group == FillGroup::Listed ? kListedFirstEntry : kNumberedFirstEntry;
    const int last = group == FillGroup::Listed ? kListedLastEntry : kCapcodeEntries;
    for (int entry = first; entry <= last; ++entry) {
        // Numbered entry 1000 gets start + 900 x step, exactly the bound the factor allows. Listed
        // entry 99 gets start + 98 x step, which stays under its bound.
        SetCapcodeNumber(table[static_cast<std::size_t>(entry - 1)], static_cast<long>(*start + std::int64_t{step} * (entry - first)));
    }
    return FillOutcome::Filled;
}

FillKey FilterFillStartKey(char key, std::size_t textLength) {
    // The length is tested before the key, so Backspace itself raises no warning but still moves
    // the focus to the sink.
    if (textLength > kCapcodeDigitCount) return {kBackspaceKey, key != kBackspaceKey, true};
    return {key, false, false};
}

}  // namespace mq
