// The program's start-up: the ordered unit steps and the creation of the five forms.
#pragma once

#include <span>

#include "rtl/UnitList.h"

// The units' start-up and exit steps, in link order.
std::span<const TUnitStep> ProgramUnits();
// Creates the five forms in their order through the application object.
void CreateProgramForms();
