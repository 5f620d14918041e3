// Stands in for one function this executable imports from a system library, for as long as the patch
// lives: the entry of the executable's import address table is pointed at a test's own function and put
// back at the end. For a system answer a test cannot otherwise choose (the key names of the keyboard
// layout, say); the code under test runs unchanged and calls the system as it always does.
//
//   int WINAPI FakeName(LONG, LPWSTR, int) { ... }
//   mq::testing::TImportPatch patch("user32.dll", "GetKeyNameTextW", reinterpret_cast<void*>(&FakeName));
//   if (patch.Patched()) ...   // false when the executable does not import the function
#pragma once

#include <windows.h>

namespace mq::testing {

class TImportPatch {
public:
    TImportPatch(const char* library, const char* function, void* replacement);
    ~TImportPatch();
    TImportPatch(const TImportPatch&) = delete;
    TImportPatch& operator=(const TImportPatch&) = delete;

    bool Patched() const { return FSlot != nullptr; }

private:
    void** FSlot = nullptr;
    void* FOriginal = nullptr;
};

}  // namespace mq::testing
