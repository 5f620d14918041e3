#include "tbk/TBKUnits.h"

#include "tbk/TBK.h"
#include "tbk/TBKDefaultTheme.h"
#include "tbk/TBKDkPanels.h"
#include "tbk/TBKThemes.h"
#include "tbk/TBKUtils.h"

namespace {

const TUnitStep kTbkUnits[] = {
    {"TBKUtils", &TBKUtilsInit, &TBKUtilsDone},
    {"TBKUxThemes", nullptr, nullptr},
    {"TBKThemes", &TBKThemesInit, &TBKThemesDone},
    {"TBKDefaultTheme", &TBKDefaultThemeInit, &TBKDefaultThemeDone},
    {"TBK", &TBKInit, &TBKDone},
    {"TBKDkPanels", &TBKDkPanelsInit, nullptr},
};

}  // namespace

std::span<const TUnitStep> TbkUnits() { return kTbkUnits; }
