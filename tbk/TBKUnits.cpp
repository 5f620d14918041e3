/*
 * Holds the start-up and exit steps of the themed toolbar units as one fixed table, each entry a
 * unit name with an optional start function and an optional exit function. TbkUnits hands the
 * table out read-only, and two entries wrap several calls in local helpers.
 */
#include "tbk/TBKUnits.h"

#include "tbk/TBK.h"
#include "tbk/TBKDefaultTheme.h"
#include "tbk/TBKDkPanels.h"
#include "tbk/TBKDkPanelsRegister.h"
#include "tbk/TBKDock.h"
#include "tbk/TBKExtItems.h"
#include "tbk/TBKExtItemsCombo.h"
#include "tbk/TBKExtItemsSpin.h"
#include "tbk/TBKItems.h"
#include "tbk/TBKLists.h"
#include "tbk/TBKThemes.h"
#include "tbk/TBKToolWindow.h"
#include "tbk/TBKToolbar.h"
#include "tbk/TBKUtils.h"

namespace {

// The themed dock, tool window and toolbar, for form files.
void WindowsInit() {
    TBKDockRegisterClasses();
    TBKToolWindowRegisterClasses();
    TBKToolbarRegisterClasses();
}

// Panel start-up first, then the registration of the panel controls for the form reader, as a
// single step.
void DkPanelsInit() {
    TBKDkPanelsInit();
    TBKDkPanelsRegisterControls();
}

// The table order is the run order, and a null function pointer means the unit has nothing to do
// at that stage.
const TUnitStep kTbkUnits[] = {
    {"TBKUtils", &TBKUtilsInit, &TBKUtilsDone},
    {"TBKUxThemes", nullptr, nullptr},
    {"TBKThemes", &TBKThemesInit, &TBKThemesDone},
    {"TBKDefaultTheme", &TBKDefaultThemeInit, &TBKDefaultThemeDone},
    {"TBK", &TBKInit, &TBKDone},
    {"TBKDkPanels", &DkPanelsInit, nullptr},
    {"TBKItems", &TBKItemsRegisterClasses, nullptr},
    {"TBKLists", &TBKListsRegisterClasses, nullptr},
    {"TBKExtItems", &TBKExtItemsRegisterClasses, nullptr},
    {"TBKWindows", &WindowsInit, nullptr},
    {"TBKExtItemsSpin", &TBKExtItemsSpinRegisterClasses, nullptr},
    {"TBKExtItemsCombo", &TBKComboBoxRegisterClasses, nullptr},
};

}  // namespace

std::span<const TUnitStep> TbkUnits() { return kTbkUnits; }
