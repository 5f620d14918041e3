/*
 * Binds every function named by the list macro to a pointer looked up by name in uxtheme.dll at
 * run time, and keeps the module handle in one file-local variable. InitXPThemes must run before
 * CanUseXPThemes can answer yes, and FreeXPThemes resets the handle and all the pointers to nil.
 */
#include "tbk/TBKUxThemes.h"

namespace Tbkuxthemes {

#define MQ_UXTHEME_DEFINE(name) decltype(&::name) name = nullptr;
MQ_UXTHEME_FUNCTIONS(MQ_UXTHEME_DEFINE)
#undef MQ_UXTHEME_DEFINE

namespace {

HMODULE gLibrary = nullptr;

template <class F>
void Bind(F& pointer, const char* name) {
    // GetProcAddress gives null for a name the loaded library lacks, so that one pointer stays nil
    // while the others bind.
    pointer = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(gLibrary, name)));
}

}  // namespace

bool InitXPThemes() {
    // A second call keeps the handle and the pointers already bound.
    if (gLibrary) return true;
    gLibrary = LoadLibraryW(L"uxtheme.dll");
    if (!gLibrary) return false;
#define MQ_UXTHEME_BIND(name) Bind(name, #name);
    MQ_UXTHEME_FUNCTIONS(MQ_UXTHEME_BIND)
#undef MQ_UXTHEME_BIND
    return true;
}

void FreeXPThemes() {
    if (!gLibrary) return;
    FreeLibrary(gLibrary);
    gLibrary = nullptr;
#define MQ_UXTHEME_CLEAR(name) name = nullptr;
    MQ_UXTHEME_FUNCTIONS(MQ_UXTHEME_CLEAR)
#undef MQ_UXTHEME_CLEAR
}

bool CanUseXPThemes() {
    if (!gLibrary) return false;
    // IsAppThemed is asked before IsThemeActive, and a nil pointer for either counts as no.
    if (!IsAppThemed || !IsAppThemed()) return false;
    return IsThemeActive && IsThemeActive();
}

HMODULE ThemeLibrary() { return gLibrary; }

void* const* FunctionPointers(int index) {
    static void* const* const table[] = {
#define MQ_UXTHEME_ADDRESS(name) reinterpret_cast<void* const*>(&name),
        MQ_UXTHEME_FUNCTIONS(MQ_UXTHEME_ADDRESS)
#undef MQ_UXTHEME_ADDRESS
    };
    static_assert(sizeof(table) / sizeof(table[0]) == kFunctionCount);
    // An index outside 0..46 gives nullptr instead of reading past the table.
    return index >= 0 && index < kFunctionCount ? table[index] : nullptr;
}

}  // namespace Tbkuxthemes
