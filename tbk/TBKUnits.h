#pragma once
// The start-up and exit steps of the themed toolbar units, in link order; exit runs in reverse.
//   TBKUtils        stock objects, UpdateLayeredWindow and AlphaBlend
//   TBKUxThemes     nothing (the theme manager loads the library)
//   TBKThemes       the theme manager; its first update recreates the stock objects
//   TBKDefaultTheme its small-caption font
//   TBK             "Default" registered, then the nexus, which needs the manager
//   TBKDkPanels     TTBKLabel and the panel controls registered for the form reader
//   TBKItems, TBKLists, TBKExtItems, TBKWindows, TBKExtItemsSpin, TBKExtItemsCombo
//                   the themed items, lists, docks, tool windows and toolbars registered likewise
//
// What must have run before a theme, a themed item or a themed window is used (Application->Initialize
// runs a list in its order; config/Program.cpp and the test mains pass ToolbarUnits() and then TbkUnits()):
//
// 1. The framework's own steps (toolbar/ToolbarUnits.h) first: TBItem makes the global toolbar font that
//    every view takes. Without it, placing a themed toolbar or popping up a themed popup menu raises
//    EConvertError "Cannot assign a nil to a TFont".
// 2. TBKThemes, then TBK. TBK registers "Default" and makes the nexus, which sets CurrentTheme and
//    registers with the theme manager. Run before TBKThemes, the TBK step raises "Assertion failure
//    (TBKThemes, line 487)" and the start-up stops there. Until TBK has run (and again after its exit step)
//    CurrentTheme is nil, and nothing checks for that: placing a themed toolbar or tool window, or popping up
//    a themed popup menu, reads the missing theme and crashes; TBKSetTheme("Default") does nothing and
//    GetTBKTheme("Default") raises "Unknown theme Default". Themed items can be made and set meanwhile (a
//    spin edit writes its text); they need the theme when a view shows them. A docked panel's frame is left
//    unpainted.
// 3. TBKUtils, for the stock bitmaps on which text is measured: measuring a themed label (TTBKLabel) without
//    them crashes. The first update of TBKThemes makes them as well, so TBKUtils may come before or after it;
//    left out, UpdateLayeredWindow and AlphaBlend stay unbound (popup shadows fall back to solid strips of
//    half the size) and the stock objects are not freed at exit.
// 4. TBKDefaultTheme, any time before the first paint: without its font, captions of floating tool windows
//    and docked panels are drawn in the canvas's font instead of the small-caption font.
// 5. The steps from TBKDkPanels on only register classes for the form reader: reading a form file that names
//    one of those classes before its step ran raises EReadError "... Class TTBKLabel not found".

#include <span>

#include "rtl/UnitList.h"

std::span<const TUnitStep> TbkUnits();
