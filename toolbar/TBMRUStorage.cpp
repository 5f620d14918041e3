#include "rtl/IniFiles.h"
#include "rtl/Registry.h"
#include "toolbar/TBMRU.h"

// Values are named Prefix + n, n counting from 1; empty ones are not entries.
template <class Read>
void TTBMRUList::LoadWith(Read read) {
    FItems->Clear();
    for (int n = 1; n <= FMaxItems; ++n) {
        const std::string fileName = read(ValueName(n));
        if (!fileName.empty()) FItems->Add(fileName);
    }
}

// Values past the list's end are deleted, so that no stale entry comes back on the next load.
template <class Write, class Erase>
void TTBMRUList::SaveWith(Write write, Erase erase) const {
    for (int n = 1; n <= FMaxItems; ++n) {
        if (n <= FItems->Count())
            write(ValueName(n), FItems->Get(n - 1));
        else
            erase(ValueName(n));
    }
}

void TTBMRUList::LoadFromIni(TIniFile* iniFile, std::string_view section) {
    LoadWith([&](const std::string& name) { return iniFile->ReadString(section, name, ""); });
}

void TTBMRUList::LoadFromRegIni(TRegIniFile* regIniFile, std::string_view section) {
    LoadWith([&](const std::string& name) { return regIniFile->ReadString(section, name, ""); });
}

void TTBMRUList::SaveToIni(TIniFile* iniFile, std::string_view section) const {
    SaveWith([&](const std::string& name, const std::string& value) { iniFile->WriteString(section, name, value); },
             [&](const std::string& name) { iniFile->DeleteKey(section, name); });
}

void TTBMRUList::SaveToRegIni(TRegIniFile* regIniFile, std::string_view section) const {
    SaveWith(
        [&](const std::string& name, const std::string& value) { regIniFile->WriteString(section, name, value); },
        [&](const std::string& name) { regIniFile->DeleteKey(section, name); });
}
