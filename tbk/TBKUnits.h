#pragma once
// The start-up and exit steps of the themed toolbar units, in link order; exit runs in reverse.
//   TBKUtils        stock objects, UpdateLayeredWindow and AlphaBlend
//   TBKUxThemes     nothing (the theme manager loads the library)
//   TBKThemes       the theme manager; its first update recreates the stock objects
//   TBKDefaultTheme its small-caption font
//   TBK             "Default" registered, then the nexus, which needs the manager
//   TBKDkPanels     TTBKLabel registered for the form reader

#include <span>

#include "rtl/UnitList.h"

std::span<const TUnitStep> TbkUnits();
