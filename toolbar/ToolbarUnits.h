#pragma once
// The toolbar framework's units in link order, with their start-up and exit steps. They head the
// program's unit list; the framework's tests run them too.

#include <span>

#include "rtl/UnitList.h"

std::span<const TUnitStep> ToolbarUnits();
