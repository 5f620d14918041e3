#pragma once
// The framework's resource strings. They are constants compiled into the program rather than a string
// table: a string table would have to be linked into every executable's own resources (a static library's
// resources are dropped by the linker), and nothing here is translated. Their identifiers are kept so that
// a text can still be found by number (TBResourceString).

#include <array>

inline constexpr const char* STBItemIndexOutOfRange = "Toolbar item index out of range";
inline constexpr const char* STBItemAlreadyInserted = "Toolbar item already inserted";
inline constexpr const char* STBViewerNotFound = "An item viewer associated the specified item could not be found";
// The chevron's hint; the bar separates the short hint from the long one.
inline constexpr const char* STBChevronHint = "More Buttons|";
inline constexpr const char* STBMRUListCaption = "(MRU List)";
inline constexpr const char* STBWindowListCaption = "(Window List)";
inline constexpr const char* STBDockParentNotAllowed =
    "A TTBDock control cannot be placed inside a tool window or another TTBDock";
inline constexpr const char* STBDockCannotChangePosition =
    "Cannot change Position of a TTBDock if it already contains controls";
inline constexpr const char* STBPositionNameNotSet =
    "Cannot save dockable window's position because Name property is not set";
inline constexpr const char* STBPositionDockedToNameNotSet =
    "Cannot save dockable window's position because DockedTo's Name property not set";

struct TTBResourceString {
    int Id;
    const char* Text;
};

inline constexpr std::array<TTBResourceString, 10> kTBResourceStrings{{
    {65520, STBItemIndexOutOfRange},
    {65521, STBItemAlreadyInserted},
    {65522, STBViewerNotFound},
    {65523, STBChevronHint},
    {65524, STBMRUListCaption},
    {65525, STBWindowListCaption},
    {65526, STBDockParentNotAllowed},
    {65527, STBDockCannotChangePosition},
    {65528, STBPositionNameNotSet},
    {65529, STBPositionDockedToNameNotSet},
}};

// The text of a resource string by its identifier; nullptr for an unknown one.
constexpr const char* TBResourceString(int id) {
    for (const TTBResourceString& s : kTBResourceStrings)
        if (s.Id == id) return s.Text;
    return nullptr;
}
