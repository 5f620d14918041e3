// The table file (*.tbl): the whole data image in one 14181-byte file. This file turns an image into the
// file's bytes and the file's bytes back into something the window may apply to the image, and carries the
// Save and Save As file steps. Folding the LO offset into the RX words before a save and out of them after a
// load, the band guess and the page refreshes are the caller's: this code only moves bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "config/model/DataImage.h"
#include "config/model/FileIo.h"

namespace mq {

namespace TableFileLayout {
inline constexpr std::size_t kCapcodeOffset = 0;
inline constexpr std::size_t kSettingsOffset = 10000;   // the 2048-byte settings block
inline constexpr std::size_t kVersionOffset = 12048;    // 15-byte version string, outside the checksum
inline constexpr std::size_t kChecksumOffset = 12063;   // u16 LE sum of bytes 0..12047
inline constexpr std::size_t kRfInfoOffset = 12065;
inline constexpr std::size_t kSerialOffset = 12165;
inline constexpr std::size_t kFileSize = 14181;
inline constexpr std::size_t kChecksummedSize = kVersionOffset;
// The shortest file that still holds its checksum; shorter ones cannot be validated.
inline constexpr std::size_t kMinimumSize = kRfInfoOffset;
}  // namespace TableFileLayout

inline constexpr char kDefaultTableFileName[] = "default.tbl";
inline constexpr char kTableBackupExtension[] = ".BAK";

inline constexpr FileMessage kTableFileInvalidMessage{"This file is invalid.", "File Error",
                                                      FileMessage::Buttons::OkCancel, FileMessage::Icon::None};
inline constexpr FileMessage kTableFileOperationMessage{
    "Can't perform one of the following file operations: Open, Seek, Read, Close.", "File Error",
    FileMessage::Buttons::OkCancel, FileMessage::Icon::None};
inline constexpr FileMessage kTableSaveErrorMessage{"Save Error!", "MQ860EN", FileMessage::Buttons::Ok,
                                                    FileMessage::Icon::Exclamation};

// What an accepted table file holds that a load may take. The version string and the serial block are in
// every file but no load takes them.
struct TableFileContents {
    CapcodeTable capcodes;
    Block settingsBlock;                 // the whole 2048-byte block, settings record first
    std::optional<RfInfoBlock> rfInfo;   // absent when the file ends before the block does
};

// The 14181 bytes of a table file for the image: the settings section is the image's shadow block with the
// current settings record copied over its start.
std::vector<Byte> BuildTableFile(const DataImage& image);

// Validates a file's bytes: at least 12065 and at most 14181 bytes, and the checksum over the capcode table
// and settings block must match. nullopt means "This file is invalid.".
std::optional<TableFileContents> ParseTableFile(std::span<const Byte> file);

// File > Open takes the capcode table and the settings record only. The start-up load of "default.tbl" also
// takes the whole settings block and, for files written by firmware 2.20 or later, the RF limits block.
enum class TableLoadMode { Open, StartUp };

struct TableLoadOutcome {
    bool rfInfoTaken = false;  // the window then brings the frequency-range edit to the front
};

// Puts an accepted file into the image. Call it only for contents ParseTableFile accepted, so that a
// refused file never touches the image.
TableLoadOutcome ApplyTableFile(const TableFileContents& contents, TableLoadMode mode, DataImage& image);

enum class TableReadStatus { Accepted, FileError, Invalid };

struct TableFileRead {
    TableReadStatus status = TableReadStatus::FileError;
    std::optional<TableFileContents> contents;  // set exactly when status is Accepted

    // The message to show, or nullptr when the file was accepted.
    const FileMessage* Message() const;
};

// Reads and validates a table file; the image is not involved.
TableFileRead ReadTableFile(const std::string& utf8Path);

// File > Save: the file's old content moves to <base name>.BAK in `utf8BackupFolder` (the current
// directory; empty means the process's current directory) unless that backup already exists. Also copies
// the settings record into the image's shadow block, which the file carries. False when the file could
// not be written; the old file then stays as it was.
bool SaveTableFile(DataImage& image, const std::string& utf8Path, const std::string& utf8BackupFolder);

// File > Save As: replaces the chosen file without a backup. The new content is complete on disk before the
// old file goes, so a failed save ("Save Error!") never loses it.
bool SaveTableFileAs(DataImage& image, const std::string& utf8Path);

}  // namespace mq
