// The key filters of the numeric edits: which typed characters reach the edit. Enter does not validate
// by itself; it moves the focus to the focus sink, and leaving the edit runs its validation.
#pragma once

#include "config/model/Notice.h"

namespace mq {

inline constexpr char kBackspaceKey = '\b';
inline constexpr char kEnterKey = '\r';

enum class KeyAction {
    Pass,             // the key reaches the edit
    FocusSink,        // swallow the key and give the focus sink the focus
    Refuse,           // swallow the key and show NumericKeyNotice()
};

// Every plain numeric edit: digits and Backspace pass, Enter goes to the focus sink.
KeyAction FilterDigitKey(char key);

// The custom LO offset edit: as FilterDigitKey, and a minus sign passes while the edit is still empty.
KeyAction FilterSignedDigitKey(char key, bool editIsEmpty);

// "Please insert a numeric  !", caption "Warning!", stop icon.
const Notice& NumericKeyNotice();

// "More then 7 digit !", caption "Warning!", retry/cancel with stop icon: capcode edits over seven characters.
const Notice& TooManyDigitsNotice();

}  // namespace mq
