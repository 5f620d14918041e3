#pragma once
// TIniFile: sections of "Name=Value" lines in a text file, through the system's profile functions.
//
// Pass an absolute file name: the system puts a name without any folder into the Windows folder, not the
// current one, and takes any other relative name from the current folder.
// A file this class creates is UTF-16 (with a byte-order mark), so any text survives; a file that exists in
// the ANSI code page stays so.
// Reads of missing values give the default; a failed write raises EIniFileException "Unable to write to
// <file>". Integers are written in decimal and read in decimal or hexadecimal ("$1F", "0x1F"); booleans as
// "1" and "0" (any non-zero number reads as true).

#include <string>
#include <string_view>

#include "rtl/SysUtils.h"

class TStrings;

MQ_EXCEPTION(EIniFileException, Exception)

class TIniFile : public TObject {
    MQ_CLASS(TIniFile, TObject)
public:
    explicit TIniFile(std::string fileName) : FFileName(std::move(fileName)) {}

    const std::string& FileName() const { return FFileName; }

    std::string ReadString(std::string_view section, std::string_view ident, std::string_view fallback) const;
    void WriteString(std::string_view section, std::string_view ident, std::string_view value);
    int ReadInteger(std::string_view section, std::string_view ident, int fallback) const;
    void WriteInteger(std::string_view section, std::string_view ident, int value);
    bool ReadBool(std::string_view section, std::string_view ident, bool fallback) const;
    void WriteBool(std::string_view section, std::string_view ident, bool value);

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view ident) const;
    // The value names of a section, in file order.
    void ReadSection(std::string_view section, TStrings* names) const;
    // The section names, in file order.
    void ReadSections(TStrings* names) const;

    // Removes one value; removing a missing one is no error.
    void DeleteKey(std::string_view section, std::string_view ident);
    // Removes a section with all its values.
    void EraseSection(std::string_view section);
    // Writes what the system still holds back to the file.
    void UpdateFile();

private:
    void Write(const wchar_t* section, const wchar_t* ident, const wchar_t* value);

    std::string FFileName;
};
