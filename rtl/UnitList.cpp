/*
 * Runs each unit's start-up in list order, recording it only after the start-up returns;
 * FinalizeAll unwinds those records newest first.
 */
#include "rtl/UnitList.h"

void TUnitList::InitializeAll(std::span<const TUnitStep> units) {
    for (const TUnitStep& unit : units) {
        if (unit.Initialize) unit.Initialize();
        FStarted.push_back(unit);
    }
}

void TUnitList::FinalizeAll() {
    while (!FStarted.empty()) {
        const TUnitStep unit = FStarted.back();
        FStarted.pop_back();
        if (unit.Finalize) unit.Finalize();
    }
}
