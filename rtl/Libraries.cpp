/*
 * Reads the floating-point control word with _control87(0, 0), which changes nothing, and writes
 * all of its bits back after LoadLibraryW returns.
 */
#include "rtl/Libraries.h"

#include <float.h>

#include "rtl/Text.h"

HMODULE SafeLoadLibrary(const std::string& fileName, UINT errorMode) {
    const unsigned int controlWord = _control87(0, 0);
    const UINT previousMode = SetErrorMode(errorMode);
    HMODULE module = LoadLibraryW(Utf8ToWide(fileName).c_str());
    SetErrorMode(previousMode);
    _control87(controlWord, 0xFFFFFFFF);
    return module;
}
