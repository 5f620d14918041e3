/*
 * Sorts the keys typed into the numeric edits: Backspace and digits pass, Enter is swallowed for
 * the focus sink, and anything else is refused. The two notices are built once and handed out by
 * reference.
 */
#include "config/model/KeyFilter.h"

namespace mq {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

KeyAction FilterDigitKey(char key) {
    if (key == kBackspaceKey || IsDigit(key)) return KeyAction::Pass;
    if (key == kEnterKey) return KeyAction::FocusSink;
    return KeyAction::Refuse;
}

KeyAction FilterSignedDigitKey(char key, bool editIsEmpty) {
    // A minus is judged only by whether the edit is empty, so a minus typed into text already
    // there is refused.
    if (key == '-') return editIsEmpty ? KeyAction::Pass : KeyAction::Refuse;
    return FilterDigitKey(key);
}

const Notice& NumericKeyNotice() {
    static const Notice notice{"Please insert a numeric  !", "Warning!", NoticeStyle::Stop};
    return notice;
}

const Notice& TooManyDigitsNotice() {
    static const Notice notice{"More then 7 digit !", "Warning!", NoticeStyle::StopRetryCancel};
    return notice;
}

}  // namespace mq
