#pragma once
// The system registry: TRegistry opens one key at a time under a root key and reads, writes and deletes
// its values; TRegIniFile adds the INI-file view (a section is a sub-key of the open key).
//
// Key paths are relative to the open key, or to the root key when they start with "\". Names are UTF-8.
// Integers are stored as REG_DWORD (-1 as 0xFFFFFFFF); reading an integer also accepts a REG_SZ holding
// decimal or hexadecimal text, as data written by hand or by INI-minded tools often is.
//
// TRegistry raises ERegistryException where the registry refuses ("Failed to get data for 'X'",
// "Failed to set data for 'X'", "Invalid data type for 'X'"); TRegIniFile gives defaults for anything
// missing or unreadable, as TIniFile does.

#include <windows.h>

#include <string>
#include <string_view>

#include "rtl/SysUtils.h"

class TStrings;

MQ_EXCEPTION(ERegistryException, Exception)

enum class TRegDataType { Unknown, String, ExpandString, Integer, Binary };

class TRegistry : public TObject {
    MQ_CLASS(TRegistry, TObject)
public:
    // `access` is the rights every key is opened with (KEY_ALL_ACCESS: read and write).
    explicit TRegistry(REGSAM access = KEY_ALL_ACCESS) : FAccess(access) {}
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;
    ~TRegistry() override { CloseKey(); }

    HKEY RootKey() const { return FRootKey; }
    // Closes the open key first.
    void SetRootKey(HKEY root);
    HKEY CurrentKey() const { return FCurrentKey; }
    // The open key's path below the root, without a leading "\".
    const std::string& CurrentPath() const { return FCurrentPath; }

    // Opens `key` (creating it when `canCreate`); false, with the previous key still open, when it cannot.
    bool OpenKey(std::string_view key, bool canCreate);
    bool OpenKeyReadOnly(std::string_view key);
    void CloseKey();
    bool CreateKey(std::string_view key);
    // Deletes a key with everything below it; false when it does not exist or cannot go.
    bool DeleteKey(std::string_view key);
    bool KeyExists(std::string_view key) const;
    bool HasSubKeys() const;
    void GetKeyNames(TStrings* names) const;

    bool ValueExists(std::string_view name) const;
    TRegDataType GetDataType(std::string_view name) const;
    void GetValueNames(TStrings* names) const;
    bool DeleteValue(std::string_view name);

    // A missing value reads as the empty string.
    std::string ReadString(std::string_view name) const;
    void WriteString(std::string_view name, std::string_view value);
    int ReadInteger(std::string_view name) const;
    void WriteInteger(std::string_view name, int value);
    bool ReadBool(std::string_view name) const { return ReadInteger(name) != 0; }
    void WriteBool(std::string_view name, bool value) { WriteInteger(name, value ? 1 : 0); }

protected:
    // The key `key` names (relative or from the root); the caller closes it. nullptr when it cannot be opened.
    HKEY OpenRelative(std::string_view key, bool create, REGSAM access) const;
    // Lets a caller read or write one value in another key for a moment (TRegIniFile's sections).
    HKEY SwapCurrentKey(HKEY key);

private:
    HKEY BaseKey(std::string_view key) const;
    std::string ResolvedPath(std::string_view key) const;

    REGSAM FAccess;
    HKEY FRootKey = HKEY_CURRENT_USER;
    HKEY FCurrentKey = nullptr;
    std::string FCurrentPath;
};

class TRegIniFile : public TRegistry {
    MQ_CLASS(TRegIniFile, TRegistry)
public:
    // Opens (creating) `fileName` under HKEY_CURRENT_USER when it is not empty.
    explicit TRegIniFile(std::string_view fileName = {}, REGSAM access = KEY_ALL_ACCESS);

    std::string ReadString(std::string_view section, std::string_view ident, std::string_view fallback) const;
    void WriteString(std::string_view section, std::string_view ident, std::string_view value);
    int ReadInteger(std::string_view section, std::string_view ident, int fallback) const;
    void WriteInteger(std::string_view section, std::string_view ident, int value);
    bool ReadBool(std::string_view section, std::string_view ident, bool fallback) const;
    void WriteBool(std::string_view section, std::string_view ident, bool value);

    // The value names of a section.
    void ReadSection(std::string_view section, TStrings* names) const;
    // The sections: the sub-keys of the open key.
    void ReadSections(TStrings* names) const;
    // Removes one value of a section; removing a missing one is no error.
    void DeleteKey(std::string_view section, std::string_view ident);
    // Removes a section with everything in it.
    void EraseSection(std::string_view section);

    using TRegistry::DeleteKey;

private:
    enum class TSectionUse { Read, Change, Create };
    // Runs `use` with the section's key as the current key; false when the section cannot be opened.
    template <class F>
    bool InSection(std::string_view section, TSectionUse how, F&& use) const;
};
