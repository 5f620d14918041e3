// Letters typed in a menu loop whose captions mark no accelerator (WM_MENUCHAR): the item whose caption
// begins with the letter is chosen.
#include <gtest/gtest.h>

#include <windows.h>

#include "forms/Menus.h"

namespace {

TEST(MenuChar, ALetterChoosesTheItemItsCaptionBeginsWith) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"Open\tCtrl+O");
    AppendMenuW(menu, MF_STRING, 2, L"Save");
    AppendMenuW(menu, MF_STRING, 3, L"Save As ...");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, 4, L"E&xit");  // its own accelerator: the system matched it already
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 5, L"Write");
    const struct {
        wchar_t key;
        bool inMenuBar;
        int highlighted;  // -1: none
        LRESULT expected;
    } cases[] = {
        {L'o', false, -1, MAKELRESULT(0, MNC_EXECUTE)},
        {L'O', true, -1, MAKELRESULT(0, MNC_EXECUTE)},
        {L'w', false, -1, MAKELRESULT(5, MNC_EXECUTE)},  // a disabled item is chosen and does nothing
        {L's', false, -1, MAKELRESULT(1, MNC_SELECT)},   // two begin with S: the next is selected
        {L's', false, 1, MAKELRESULT(2, MNC_SELECT)},
        {L's', false, 2, MAKELRESULT(1, MNC_SELECT)},    // round again
        {L's', true, 1, MAKELRESULT(2, MNC_EXECUTE)},    // on the menu bar the next menu opens
        {L'e', false, -1, 0},                            // "E&xit" answers to X only
        {L'q', false, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.key)) + " highlighted " + std::to_string(c.highlighted));
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_STATE;
            GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
            info.fState = (info.fState & ~MFS_HILITE) | (i == c.highlighted ? MFS_HILITE : 0);
            SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        }
        EXPECT_EQ(MenuCharByFirstLetter(menu, c.key, c.inMenuBar), c.expected);
    }
    DestroyMenu(menu);
}

}  // namespace
