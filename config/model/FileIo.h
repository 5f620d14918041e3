// Window-free file-system steps shared by the table file and the VCO/BPF text file: reading a file whole,
// writing one without ever leaving the user with a half-written or missing file, and moving the file a save
// replaces aside as a backup. Paths are UTF-8 text, as everywhere else in the program; they are turned into
// native paths here so that non-ASCII names work on Windows whatever the ANSI code page is.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/model/DataImage.h"

namespace mq {

// A message box the window code shows for a file road: exact text, caption, buttons and icon.
struct FileMessage {
    enum class Buttons { Ok, OkCancel };
    enum class Icon { None, Exclamation };

    const char* text;
    const char* caption;
    Buttons buttons;
    Icon icon;
};

std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

// True when a regular file (or a link to one) stands at the path.
bool FileExists(const std::string& utf8Path);

// Reads at most `limit` bytes from the start of the file; nullopt when it cannot be opened or read.
// Callers pass one byte more than they accept so that an oversized file is seen as such without
// reading all of it.
std::optional<std::vector<Byte>> ReadFileBytes(const std::string& utf8Path, std::size_t limit);

// Writes `bytes` as the whole new content of the file. The content goes to a fresh temporary file in the
// same folder first and only a complete, closed temporary file replaces the target, so a failed write
// leaves the old file as it was. False when anything failed (no temporary file is left behind).
bool WriteFileReplacing(const std::string& utf8Path, std::span<const Byte> bytes);

// Writes like WriteFileReplacing, but once the new content is safely on disk and before it takes the
// file's place, an existing file is moved to <backupFolder>/<base name><backupExtension>. An existing
// backup is never replaced: then the move is skipped and the file is simply overwritten. A failed move is
// ignored, as the backup is a courtesy, not a condition of saving; if the new content then cannot take the
// file's place, the moved file is put back under its own name.
bool WriteFileWithBackup(const std::string& utf8Path, std::span<const Byte> bytes,
                         const std::string& utf8BackupFolder, std::string_view backupExtension);

// The name a backup of `utf8Path` gets: base name (no folder, no extension) + extension, in the folder.
std::filesystem::path BackupPathFor(const std::string& utf8Path, const std::string& utf8BackupFolder,
                                    std::string_view backupExtension);

}  // namespace mq
