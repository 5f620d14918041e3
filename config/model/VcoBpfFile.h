// The VCO/BPF text file (*.txt): the four 64-entry tuning tables with the tuning range and step, one
// TAB-separated line per tuning point. This file formats and parses that text and carries the file steps;
// the band choice that follows a load and the page refresh are the window's.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/model/DataImage.h"
#include "config/model/FileIo.h"

namespace mq {

inline constexpr char kVcoBpfBackupExtension[] = ".txt";

inline constexpr FileMessage kVcoBpfFileErrorMessage{
    "Can't perform one of the following file operations: Open, Seek, Read, Close.", "File Error",
    FileMessage::Buttons::Ok, FileMessage::Icon::None};

// Field n (counted from 1) of `text` cut at every `separator`. An empty text or n of 0 or less gives " ";
// an empty separator means ","; a non-empty rest after the last separator is the last field; fewer than n
// fields give "".
std::string GetField(std::string_view text, std::string_view separator, int n);

// What an accepted file gives the settings record. Only the first `pointCount` entries of each table come
// from the file; the entries after them keep their values.
struct VcoBpfFileContents {
    std::int32_t startFrequency = 0;  // Hz
    std::int32_t stopFrequency = 0;   // Hz
    Byte tuningStep = 0;              // 1 when the file steps by 1000 kHz, else 0
    int pointCount = 0;               // 2..64
    std::array<std::array<Byte, kTuningEntries>, 4> tuning{};  // indexed by TuningTable
};

// The 64 data lines for the settings record, each ended by CR LF, then a single "!" with no line end.
std::string FormatVcoBpfFile(const SettingsRecord& settings);

// A file's contents, or why it was refused.
struct VcoBpfFileRead {
    std::optional<VcoBpfFileContents> contents;  // set when the file was accepted
    // Refused for a voltage that no tuning byte holds (a byte is volts / 3.3 x 256, truncated: 0 to
    // 3.3 V exclusive); `point` is its data line, 1..64. Wrapping it into the byte would load a wrong
    // tuning value without a word.
    bool voltageOutOfRange = false;
    int point = 0;

    // The message of a refused file: the file-operations message, or one that names the voltage's point.
    FileMessage Message() const;

private:
    mutable std::string messageText_;
};

// Parses the text of a file: comment lines ("!" or byte 0xC8 first) and empty lines are skipped, at most
// 64 data lines are used. Refused when a field the load needs is no number or does not fit its field
// (fewer than two data lines leave the step undecidable and fail the same way), or a voltage is out of
// range.
VcoBpfFileRead ReadVcoBpfText(std::string_view text);
// The contents of an accepted text; nullopt for a refused one.
std::optional<VcoBpfFileContents> ParseVcoBpfFile(std::string_view text);

// Puts an accepted file into the record and marks that a VCO/BPF file was loaded, which makes a later band
// choice keep the file's start and stop frequencies.
void ApplyVcoBpfFile(const VcoBpfFileContents& contents, DataImage& image);

// Reads and parses a file; a file that cannot be read gives kVcoBpfFileErrorMessage. The image is not
// involved.
VcoBpfFileRead ReadVcoBpfFile(const std::string& utf8Path);

// Saves the record's tables. An existing file first moves to <base name>.txt in `utf8BackupFolder` (the
// current directory; empty means the process's current directory) unless a file of that name is already
// there. False when the file could not be written; the old file then stays as it was.
bool SaveVcoBpfFile(const SettingsRecord& settings, const std::string& utf8Path,
                    const std::string& utf8BackupFolder);

}  // namespace mq
