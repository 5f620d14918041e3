/*
 * Lists the toolbar framework's units in link order, each with an optional start-up step and an
 * optional exit step (nullptr where a unit has none), and hands the table out read-only.
 */
#include "toolbar/ToolbarUnits.h"

#include "toolbar/TBAcc.h"
#include "toolbar/TBAnim.h"
#include "toolbar/TBDock.h"
#include "toolbar/TBExtItems.h"
#include "toolbar/TBHook.h"
#include "toolbar/TBItemUnit.h"
#include "toolbar/TBMRU.h"
#include "toolbar/TBToolWindow.h"
#include "toolbar/TBToolbar.h"

namespace {

// Tbconsts, Tbcommon and Tbversion only count references when they start and end: nothing to do here.
const TUnitStep kToolbarUnits[] = {
    {"Tbconsts", nullptr, nullptr},
    {"Tbcommon", nullptr, nullptr},
    {"Tbversion", nullptr, nullptr},
    {"TBHook", nullptr, &TBHookFinalize},
    {"TBAnim", nullptr, &TBAnimFinalize},
    {"TBItem", &TBItemInitialize, &TBItemFinalize},
    {"TBAcc", &TBAccInitialize, &TBAccFinalize},
    {"TBDock", &TBDockInitialize, nullptr},
    {"TBMRU", &TBMRUInitialize, nullptr},
    {"TBToolWindow", &TBToolWindowInitialize, nullptr},
    {"TBExtItems", &TBExtItemsInitialize, nullptr},
    {"TBToolbar", &TBToolbarInitialize, nullptr},
};

}  // namespace

// The span views a static table, so it stays valid for the whole run of the program.
std::span<const TUnitStep> ToolbarUnits() { return kToolbarUnits; }
