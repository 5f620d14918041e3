// What a page rule wants the user told: the window code turns a Notice into a message box, so the rules
// stay free of windows and every text and caption lives next to the rule that raises it.
#pragma once

#include <string>

namespace mq {

enum class NoticeStyle {
    Plain,            // a plain message box captioned with the application title (caption left empty)
    Exclamation,      // OK button, exclamation icon: range errors
    Stop,             // OK button, stop icon: refused keys
    StopRetryCancel,  // retry and cancel buttons, stop icon; the answer changes nothing
};

struct Notice {
    std::string text;
    std::string caption;  // empty for NoticeStyle::Plain: the application title is used
    NoticeStyle style = NoticeStyle::Plain;

    friend bool operator==(const Notice&, const Notice&) = default;
};

}  // namespace mq
