// What leaving a numeric edit came to. Every page edit follows one pattern: empty text shows the stored
// value again, a refused value is explained and the focus goes back, a good value is stored at once.
#pragma once

#include <optional>

#include "config/model/Notice.h"

namespace mq {

enum class EditOutcome {
    Empty,       // nothing stored: show the stored values again
    NotANumber,  // pasted text that is no number: the platform's conversion error; nothing stored
    Refused,     // show `notice`, put the focus back into the edit; nothing stored
    Stored,      // the value is stored: show the values again
};

struct EditResult {
    EditOutcome outcome = EditOutcome::Empty;
    std::optional<Notice> notice;  // set when Refused

    friend bool operator==(const EditResult&, const EditResult&) = default;
};

}  // namespace mq
