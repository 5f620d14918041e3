/*
 * Wraps the Win32 registry calls. TRegistry holds a root key, at most one open key handle and that
 * key's path; OpenKey resolves a path against the open key, or against the root for a leading
 * backslash or when nothing is open, and replaces the open key only once the new one has opened.
 * Value calls act on the open key and throw, return false or read as empty when none is open.
 * TRegIniFile treats a section as a sub-key: InSection opens it, swaps it in as the current key
 * for one callback and restores the previous handle afterwards, even when the callback throws.
 */
#include "rtl/Registry.h"

#include <vector>

#include "rtl/ClassDef.h"
#include "rtl/Strings.h"
#include "rtl/Text.h"

MQ_DEFINE_CLASS(TRegistry)
MQ_DEFINE_CLASS(TRegIniFile)
MQ_DEFINE_CLASS(ERegistryException)

namespace {

bool IsAbsolute(std::string_view key) { return !key.empty() && key.front() == '\\'; }

// Strips every leading and trailing backslash but keeps inner separators: "\Software\App\" gives
// "Software\App".
std::string_view WithoutSlashes(std::string_view key) {
    while (!key.empty() && key.front() == '\\') key.remove_prefix(1);
    while (!key.empty() && key.back() == '\\') key.remove_suffix(1);
    return key;
}

// Sub-key or value names of a key, in the registry's order.
template <class Enum>
void ListNames(TStrings* names, Enum enumerate) {
    // Every BeginUpdate is paired with an EndUpdate, including when an exception escapes.
    names->BeginUpdate();
    try {
        names->Clear();
        std::vector<wchar_t> buffer(256);
        // On ERROR_MORE_DATA the buffer grows fourfold (256, 1024, ...) and the same index is
        // retried. At index 0 the decrement wraps the unsigned index and the loop's increment
        // brings it back to 0. Any other status, including the normal end of the list, stops the
        // listing, so an error leaves a partial list.
        for (DWORD index = 0;; ++index) {
            DWORD length = static_cast<DWORD>(buffer.size());
            const LONG status = enumerate(index, buffer.data(), &length);
            if (status == ERROR_MORE_DATA) {
                buffer.resize(buffer.size() * 4);
                --index;
                continue;
            }
            if (status != ERROR_SUCCESS) break;
            names->Add(WideToUtf8(std::wstring_view(buffer.data(), length)));
        }
    } catch (...) {
        names->EndUpdate();
        throw;
    }
    names->EndUpdate();
}

}  // namespace

// Changing the root closes the open key, because that key and its path belong to the old root;
// setting the same root keeps it open.
void TRegistry::SetRootKey(HKEY root) {
    if (root == FRootKey) return;
    CloseKey();
    FRootKey = root;
}

HKEY TRegistry::BaseKey(std::string_view key) const {
    return IsAbsolute(key) || !FCurrentKey ? FRootKey : FCurrentKey;
}

// With current path "Software\App": "Sub\" gives "Software\App\Sub", "\Other" gives "Other", and
// "" keeps "Software\App".
std::string TRegistry::ResolvedPath(std::string_view key) const {
    const std::string_view tail = WithoutSlashes(key);
    if (IsAbsolute(key) || FCurrentPath.empty()) return std::string(tail);
    if (tail.empty()) return FCurrentPath;
    return FCurrentPath + "\\" + std::string(tail);
}

HKEY TRegistry::OpenRelative(std::string_view key, bool create, REGSAM access) const {
    const std::wstring path = Utf8ToWide(WithoutSlashes(key));
    HKEY result = nullptr;
    LONG status;
    // RegCreateKeyExW also opens a key that already exists; either call's failure status is
    // dropped and shows only as nullptr.
    if (create)
        status = RegCreateKeyExW(BaseKey(key), path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &result,
                                 nullptr);
    else
        status = RegOpenKeyExW(BaseKey(key), path.c_str(), 0, access, &result);
    return status == ERROR_SUCCESS ? result : nullptr;
}

// The new key opens from the old current key and its path is resolved before CloseKey, which
// clears FCurrentPath; doing either after closing would resolve from the root.
bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
    HKEY opened = OpenRelative(key, canCreate, FAccess);
    if (!opened) return false;
    const std::string path = ResolvedPath(key);
    CloseKey();
    FCurrentKey = opened;
    FCurrentPath = path;
    return true;
}

bool TRegistry::OpenKeyReadOnly(std::string_view key) {
    // Always KEY_READ, whatever rights this object was built with.
    HKEY opened = OpenRelative(key, false, KEY_READ);
    if (!opened) return false;
    const std::string path = ResolvedPath(key);
    CloseKey();
    FCurrentKey = opened;
    FCurrentPath = path;
    return true;
}

void TRegistry::CloseKey() {
    if (FCurrentKey) RegCloseKey(FCurrentKey);
    FCurrentKey = nullptr;
    FCurrentPath.clear();
}

// Neither closes a handle nor changes FCurrentPath; the caller keeps ownership of both the
// swapped-in and the returned key.
HKEY TRegistry::SwapCurrentKey(HKEY key) {
    HKEY previous = FCurrentKey;
    FCurrentKey = key;
    return previous;
}

// Leaves the open key as it is; the new key's handle is closed at once.
bool TRegistry::CreateKey(std::string_view key) {
    HKEY created = OpenRelative(key, true, FAccess);
    if (!created) return false;
    RegCloseKey(created);
    return true;
}

bool TRegistry::DeleteKey(std::string_view key) {
    const std::wstring path = Utf8ToWide(WithoutSlashes(key));
    // An empty or all-backslash name is refused, since deleting "" would remove the whole subtree
    // of the base key.
    if (path.empty()) return false;  // never the root or the open key itself
    return RegDeleteTreeW(BaseKey(key), path.c_str()) == ERROR_SUCCESS;
}

bool TRegistry::KeyExists(std::string_view key) const {
    HKEY opened = OpenRelative(key, false, KEY_READ);
    if (!opened) return false;
    RegCloseKey(opened);
    return true;
}

bool TRegistry::HasSubKeys() const {
    DWORD count = 0;
    return FCurrentKey && RegQueryInfoKeyW(FCurrentKey, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr) == ERROR_SUCCESS && count > 0;
}

void TRegistry::GetKeyNames(TStrings* names) const {
    // With no key open, the root key's sub-keys are listed.
    HKEY key = FCurrentKey ? FCurrentKey : FRootKey;
    ListNames(names, [key](DWORD index, wchar_t* buffer, DWORD* length) {
        return RegEnumKeyExW(key, index, buffer, length, nullptr, nullptr, nullptr, nullptr);
    });
}

void TRegistry::GetValueNames(TStrings* names) const {
    HKEY key = FCurrentKey ? FCurrentKey : FRootKey;
    ListNames(names, [key](DWORD index, wchar_t* buffer, DWORD* length) {
        return RegEnumValueW(key, index, buffer, length, nullptr, nullptr, nullptr, nullptr);
    });
}

bool TRegistry::ValueExists(std::string_view name) const {
    return FCurrentKey &&
           RegQueryValueExW(FCurrentKey, Utf8ToWide(name).c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

TRegDataType TRegistry::GetDataType(std::string_view name) const {
    DWORD type = 0;
    if (!FCurrentKey ||
        RegQueryValueExW(FCurrentKey, Utf8ToWide(name).c_str(), nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS)
        return TRegDataType::Unknown;
    // Only these four types are recognised; multi-strings, 64-bit values and a missing value all
    // give Unknown.
    switch (type) {
        case REG_SZ: return TRegDataType::String;
        case REG_EXPAND_SZ: return TRegDataType::ExpandString;
        case REG_DWORD: return TRegDataType::Integer;
        case REG_BINARY: return TRegDataType::Binary;
        default: return TRegDataType::Unknown;
    }
}

bool TRegistry::DeleteValue(std::string_view name) {
    return FCurrentKey && RegDeleteValueW(FCurrentKey, Utf8ToWide(name).c_str()) == ERROR_SUCCESS;
}

// The first query learns type and byte size; one extra wide character leaves room for a
// terminator. "abc" stored with its zero is 8 bytes: buffer of 5, read of 8, resized to 4, zero
// popped. A value that grows between the two queries makes the second one fail and throw.
std::string TRegistry::ReadString(std::string_view name) const {
    const std::wstring wideName = Utf8ToWide(name);
    DWORD type = 0;
    DWORD size = 0;
    if (!FCurrentKey || RegQueryValueExW(FCurrentKey, wideName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return {};
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        throw ERegistryException("Invalid data type for '" + std::string(name) + "'");
    std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
    DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (RegQueryValueExW(FCurrentKey, wideName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &bytes) !=
        ERROR_SUCCESS)
        throw ERegistryException("Failed to get data for '" + std::string(name) + "'");
    buffer.resize(bytes / sizeof(wchar_t));
    // The stored text may or may not carry its terminating zero.
    while (!buffer.empty() && buffer.back() == L'\0') buffer.pop_back();
    return WideToUtf8(buffer);
}

// The size counts the terminating zero, so "abc" writes 8 bytes; the type is always REG_SZ.
void TRegistry::WriteString(std::string_view name, std::string_view value) {
    const std::wstring text = Utf8ToWide(value);
    if (!FCurrentKey ||
        RegSetValueExW(FCurrentKey, Utf8ToWide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS)
        throw ERegistryException("Failed to set data for '" + std::string(name) + "'");
}

int TRegistry::ReadInteger(std::string_view name) const {
    const std::wstring wideName = Utf8ToWide(name);
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    // Only 4 bytes are offered, so a string value usually answers ERROR_MORE_DATA and is read
    // again whole through ReadString, trimmed and parsed. A missing value or no open key throws
    // "Failed to get data"; any other type, or a DWORD of another size, throws "Invalid data
    // type".
    const LONG status =
        FCurrentKey ? RegQueryValueExW(FCurrentKey, wideName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size)
                    : ERROR_INVALID_HANDLE;
    if (status == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value) return static_cast<int>(value);
    if ((status == ERROR_SUCCESS || status == ERROR_MORE_DATA) && (type == REG_SZ || type == REG_EXPAND_SZ)) {
        int parsed;
        if (TryStrToInt(Trim(ReadString(name)), parsed)) return parsed;
        throw ERegistryException("Invalid data type for '" + std::string(name) + "'");
    }
    if (status == ERROR_SUCCESS || status == ERROR_MORE_DATA)
        throw ERegistryException("Invalid data type for '" + std::string(name) + "'");
    throw ERegistryException("Failed to get data for '" + std::string(name) + "'");
}

void TRegistry::WriteInteger(std::string_view name, int value) {
    // The bit pattern is kept: -1 is stored as 0xFFFFFFFF and reads back as -1.
    const DWORD data = static_cast<DWORD>(value);
    if (!FCurrentKey || RegSetValueExW(FCurrentKey, Utf8ToWide(name).c_str(), 0, REG_DWORD,
                                       reinterpret_cast<const BYTE*>(&data), sizeof data) != ERROR_SUCCESS)
        throw ERegistryException("Failed to set data for '" + std::string(name) + "'");
}

TRegIniFile::TRegIniFile(std::string_view fileName, REGSAM access) : TRegistry(access) {
    // A failure to open is ignored, which leaves no key open, so sections then resolve from the
    // root key.
    if (!fileName.empty()) OpenKey(fileName, true);
}

// The const readers need to swap the current key, hence the const_cast. Read opens without
// creating with KEY_READ; Change opens an existing key and Create may create it, both with
// KEY_ALL_ACCESS regardless of this object's rights.
template <class F>
bool TRegIniFile::InSection(std::string_view section, TSectionUse how, F&& use) const {
    auto* self = const_cast<TRegIniFile*>(this);
    HKEY key = OpenRelative(section, how == TSectionUse::Create, how == TSectionUse::Read ? KEY_READ : KEY_ALL_ACCESS);
    if (!key) return false;
    HKEY previous = self->SwapCurrentKey(key);
    try {
        use(*self);
    } catch (...) {
        self->SwapCurrentKey(previous);
        RegCloseKey(key);
        throw;
    }
    self->SwapCurrentKey(previous);
    RegCloseKey(key);
    return true;
}

std::string TRegIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view fallback) const {
    std::string result(fallback);
    InSection(section, TSectionUse::Read, [&](TRegIniFile& r) {
        // The base overload is named explicitly because these section overloads hide it; a missing
        // section or a non-string value leaves the fallback.
        if (r.GetDataType(ident) == TRegDataType::String || r.GetDataType(ident) == TRegDataType::ExpandString)
            result = r.TRegistry::ReadString(ident);
    });
    return result;
}

void TRegIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
    // An unopenable section throws here; a failed write throws from TRegistry::WriteString.
    if (!InSection(section, TSectionUse::Create, [&](TRegIniFile& r) { r.TRegistry::WriteString(ident, value); }))
        throw ERegistryException("Failed to set data for '" + std::string(ident) + "'");
}

int TRegIniFile::ReadInteger(std::string_view section, std::string_view ident, int fallback) const {
    int result = fallback;
    InSection(section, TSectionUse::Read, [&](TRegIniFile& r) {
        // Any ERegistryException (missing data or text that does not parse) yields the fallback;
        // other exceptions pass through.
        if (!r.ValueExists(ident)) return;
        try {
            result = r.TRegistry::ReadInteger(ident);
        } catch (const ERegistryException&) {
            // Not a number: the default, as an INI file gives.
        }
    });
    return result;
}

void TRegIniFile::WriteInteger(std::string_view section, std::string_view ident, int value) {
    if (!InSection(section, TSectionUse::Create, [&](TRegIniFile& r) { r.TRegistry::WriteInteger(ident, value); }))
        throw ERegistryException("Failed to set data for '" + std::string(ident) + "'");
}

bool TRegIniFile::ReadBool(std::string_view section, std::string_view ident, bool fallback) const {
    // Any nonzero value reads as true.
    return ReadInteger(section, ident, fallback ? 1 : 0) != 0;
}

void TRegIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
    WriteInteger(section, ident, value ? 1 : 0);
}

void TRegIniFile::ReadSection(std::string_view section, TStrings* names) const {
    // A missing section clears `names` rather than leaving old entries.
    if (!InSection(section, TSectionUse::Read, [&](TRegIniFile& r) { r.GetValueNames(names); })) names->Clear();
}

void TRegIniFile::ReadSections(TStrings* names) const { GetKeyNames(names); }

void TRegIniFile::DeleteKey(std::string_view section, std::string_view ident) {
    // The section must already exist; a missing section or value is ignored and the DeleteValue
    // result is dropped.
    InSection(section, TSectionUse::Change, [&](TRegIniFile& r) { r.DeleteValue(ident); });
}

// An empty section name is refused by TRegistry::DeleteKey, and the false result is dropped.
void TRegIniFile::EraseSection(std::string_view section) { TRegistry::DeleteKey(section); }
