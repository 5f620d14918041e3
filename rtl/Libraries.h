#pragma once
// Loading an optional system library by name.

#include <windows.h>

#include <string>

// LoadLibrary with the process error mode set to `errorMode` for the call (by default no box asks the user
// for a missing file), then put back; the floating-point control word is kept too, as some libraries
// change it while they load. nullptr when the library cannot be loaded.
HMODULE SafeLoadLibrary(const std::string& fileName, UINT errorMode = SEM_NOOPENFILEERRORBOX);
