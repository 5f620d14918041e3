#pragma once
// The system's visual-styles library "uxtheme.dll", bound at run time by function name so that the program
// also runs where it is missing. The theme manager (tbk/TBKThemes.h) loads and unloads it; painting code
// calls a pointer only while visual styles are in use, and treats a nil pointer as a failed call.
//
// The pointers live in namespace Tbkuxthemes: they carry the names of the library's functions, which the
// system header declares at global scope as well.

#include <windows.h>
#include <uxtheme.h>

namespace Tbkuxthemes {

#define MQ_UXTHEME_FUNCTIONS(X)                                                                              \
    X(OpenThemeData) X(CloseThemeData) X(DrawThemeBackground) X(DrawThemeText) X(GetThemeBackgroundContentRect) \
    X(GetThemeBackgroundExtent) X(GetThemePartSize) X(GetThemeTextExtent) X(GetThemeTextMetrics)             \
    X(GetThemeBackgroundRegion) X(HitTestThemeBackground) X(DrawThemeEdge) X(DrawThemeIcon)                  \
    X(IsThemePartDefined) X(IsThemeBackgroundPartiallyTransparent) X(GetThemeColor) X(GetThemeMetric)        \
    X(GetThemeString) X(GetThemeBool) X(GetThemeInt) X(GetThemeEnumValue) X(GetThemePosition) X(GetThemeFont) \
    X(GetThemeRect) X(GetThemeMargins) X(GetThemeIntList) X(GetThemePropertyOrigin) X(SetWindowTheme)        \
    X(GetThemeFilename) X(GetThemeSysColor) X(GetThemeSysColorBrush) X(GetThemeSysBool) X(GetThemeSysSize)   \
    X(GetThemeSysFont) X(GetThemeSysString) X(GetThemeSysInt) X(IsThemeActive) X(IsAppThemed)               \
    X(GetWindowTheme) X(EnableThemeDialogTexture) X(IsThemeDialogTextureEnabled) X(GetThemeAppProperties)    \
    X(SetThemeAppProperties) X(GetCurrentThemeName) X(GetThemeDocumentationProperty)                        \
    X(DrawThemeParentBackground) X(EnableTheming)

// One pointer per function, typed with the signature the system header publishes (no import is made).
#define MQ_UXTHEME_DECLARE(name) extern decltype(&::name) name;
MQ_UXTHEME_FUNCTIONS(MQ_UXTHEME_DECLARE)
#undef MQ_UXTHEME_DECLARE

constexpr int kFunctionCount = 47;

// Loads the library and binds every function it has, once; false when the library cannot be loaded.
bool InitXPThemes();
// Unloads the library and clears every pointer; nothing when it is not loaded.
void FreeXPThemes();
// The library is loaded and both IsAppThemed and then IsThemeActive answer yes.
bool CanUseXPThemes();
// The library's handle, 0 while it is not loaded.
HMODULE ThemeLibrary();
// The bound pointers in their fixed order, for checks.
void* const* FunctionPointers(int index);

}  // namespace Tbkuxthemes
