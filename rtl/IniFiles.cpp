#include "rtl/IniFiles.h"

#include <windows.h>

#include <vector>

#include "rtl/ClassDef.h"
#include "rtl/Strings.h"
#include "rtl/Text.h"

MQ_DEFINE_CLASS(TIniFile)
MQ_DEFINE_CLASS(EIniFileException)

namespace {

// GetPrivateProfileStringW fills at most size - 1 characters (size - 2 for lists of names) and answers
// how many it wrote: a full buffer means the text may have been cut, so it is read again with a larger one.
std::wstring ReadProfile(const wchar_t* section, const wchar_t* ident, const wchar_t* fallback, const std::wstring& file) {
    std::vector<wchar_t> buffer(1024);
    for (;;) {
        const DWORD length = GetPrivateProfileStringW(section, ident, fallback, buffer.data(),
                                                      static_cast<DWORD>(buffer.size()), file.c_str());
        if (length + 2 < buffer.size()) return std::wstring(buffer.data(), length);
        buffer.resize(buffer.size() * 4);
    }
}

// A list of names, each ended by a zero character.
void SplitNames(const std::wstring& list, TStrings* names) {
    names->BeginUpdate();
    try {
        names->Clear();
        size_t start = 0;
        while (start < list.size()) {
            const size_t end = list.find(L'\0', start);
            const size_t stop = end == std::wstring::npos ? list.size() : end;
            if (stop > start) names->Add(WideToUtf8(list.substr(start, stop - start)));
            start = stop + 1;
        }
    } catch (...) {
        names->EndUpdate();
        throw;
    }
    names->EndUpdate();
}

}  // namespace

std::string TIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view fallback) const {
    return WideToUtf8(ReadProfile(Utf8ToWide(section).c_str(), Utf8ToWide(ident).c_str(), Utf8ToWide(fallback).c_str(),
                                  Utf8ToWide(FFileName)));
}

namespace {

// Where the profile functions keep `fileName`: a name without any folder in the Windows folder, any other
// name (absolute, or relative to the current folder or drive) where the file system puts it.
std::wstring ProfileFilePath(const std::wstring& fileName) {
    const bool hasFolder = fileName.find_first_of(L"\\/") != std::wstring::npos ||
                           (fileName.size() >= 2 && fileName[1] == L':');
    if (hasFolder || fileName.empty()) return fileName;
    std::vector<wchar_t> folder(MAX_PATH);
    const UINT length = GetWindowsDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    if (length == 0 || length >= folder.size()) return fileName;
    return std::wstring(folder.data(), length) + L"\\" + fileName;
}

// The system writes a profile file in the ANSI code page, losing every character outside it ("自訂" in a
// recent-file name), unless the file starts with a UTF-16 byte-order mark: a new file gets one first, in the
// folder the profile functions will write to.
void StartUnicodeFile(const std::wstring& fileName) {
    HANDLE file = CreateFileW(ProfileFilePath(fileName).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;  // it exists already, or cannot be made: the write will tell
    const unsigned char bom[] = {0xFF, 0xFE};
    DWORD written = 0;
    WriteFile(file, bom, sizeof bom, &written, nullptr);
    CloseHandle(file);
}

}  // namespace

void TIniFile::Write(const wchar_t* section, const wchar_t* ident, const wchar_t* value) {
    StartUnicodeFile(Utf8ToWide(FFileName));
    if (!WritePrivateProfileStringW(section, ident, value, Utf8ToWide(FFileName).c_str()))
        throw EIniFileException("Unable to write to " + FFileName);
}

void TIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
    Write(Utf8ToWide(section).c_str(), Utf8ToWide(ident).c_str(), Utf8ToWide(value).c_str());
}

int TIniFile::ReadInteger(std::string_view section, std::string_view ident, int fallback) const {
    const std::string text = ReadString(section, ident, "");
    return StrToIntDef(text, fallback);
}

void TIniFile::WriteInteger(std::string_view section, std::string_view ident, int value) {
    WriteString(section, ident, IntToStr(value));
}

bool TIniFile::ReadBool(std::string_view section, std::string_view ident, bool fallback) const {
    return ReadInteger(section, ident, fallback ? 1 : 0) != 0;
}

void TIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

bool TIniFile::SectionExists(std::string_view section) const {
    TStringList names;
    ReadSections(&names);
    return names.IndexOf(section) >= 0;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view ident) const {
    TStringList names;
    ReadSection(section, &names);
    return names.IndexOf(ident) >= 0;
}

void TIniFile::ReadSection(std::string_view section, TStrings* names) const {
    SplitNames(ReadProfile(Utf8ToWide(section).c_str(), nullptr, L"", Utf8ToWide(FFileName)), names);
}

void TIniFile::ReadSections(TStrings* names) const {
    SplitNames(ReadProfile(nullptr, nullptr, L"", Utf8ToWide(FFileName)), names);
}

void TIniFile::DeleteKey(std::string_view section, std::string_view ident) {
    // The system answers failure when the file does not exist: then there is nothing to delete.
    WritePrivateProfileStringW(Utf8ToWide(section).c_str(), Utf8ToWide(ident).c_str(), nullptr,
                               Utf8ToWide(FFileName).c_str());
}

void TIniFile::EraseSection(std::string_view section) {
    WritePrivateProfileStringW(Utf8ToWide(section).c_str(), nullptr, nullptr, Utf8ToWide(FFileName).c_str());
}

void TIniFile::UpdateFile() { WritePrivateProfileStringW(nullptr, nullptr, nullptr, Utf8ToWide(FFileName).c_str()); }
