/*
 * Wraps the wide-character file API: each function converts UTF-8 names to UTF-16 with Utf8ToWide,
 * calls the W variant, and converts results back with WideToUtf8. Calls that fill a buffer either
 * ask for the size first or grow the buffer until the result fits.
 */
#include "rtl/SysUtils.h"

// The file and folder helpers: names are UTF-8 here and UTF-16 at the system.

#include <windows.h>

#include "rtl/Text.h"

std::string GetCurrentDir() {
    // The size asked for includes the terminator, while the second call returns the length without
    // it, hence the resize.
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    std::wstring buffer(size, L'\0');
    const DWORD length = GetCurrentDirectoryW(size, buffer.data());
    buffer.resize(length);
    return WideToUtf8(buffer);
}

bool SetCurrentDir(const std::string& dir) { return SetCurrentDirectoryW(Utf8ToWide(dir).c_str()) != 0; }

bool FileExists(const std::string& fileName) {
    const DWORD attributes = GetFileAttributesW(Utf8ToWide(fileName).c_str());
    // A missing path and a directory both give false.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string ModuleFileName() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        // A result as long as the buffer means the name was cut off; the buffer doubles from
        // MAX_PATH (260, 520, 1040 ...) until it fits.
        if (length < buffer.size()) {
            buffer.resize(length);
            return WideToUtf8(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string ExpandFileName(const std::string& fileName) {
    const std::wstring wide = Utf8ToWide(fileName);
    const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    // On failure the input comes back unchanged instead of raising.
    if (size == 0) return fileName;
    std::wstring buffer(size, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), size, buffer.data(), nullptr);
    if (length == 0 || length >= size) return fileName;
    buffer.resize(length);
    return WideToUtf8(buffer);
}
