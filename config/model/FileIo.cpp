#include "config/model/FileIo.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>

namespace mq {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
// Temporary names are tried in turn; a folder that already holds this many leftovers is not ours to fill.
constexpr int kTemporaryNameAttempts = 100;

bool WriteWhole(const fs::path& path, std::span<const Byte> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();  // flushes: a full disk shows up here, not earlier
    return !out.fail();
}

void RemoveQuietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

// Writes the content beside the target under a name nobody uses yet, so that the target is untouched
// until the content is complete.
std::optional<fs::path> WriteTemporarySibling(const fs::path& target, std::span<const Byte> bytes) {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        fs::path temporary = target;
        temporary += ".~" + std::to_string(attempt) + ".tmp";
        std::error_code ec;
        if (fs::exists(fs::symlink_status(temporary, ec))) continue;
        if (WriteWhole(temporary, bytes)) return temporary;
        RemoveQuietly(temporary);
        return std::nullopt;
    }
    return std::nullopt;
}

bool MoveTemporaryOver(const fs::path& temporary, const fs::path& target) {
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (!ec) return true;
    RemoveQuietly(temporary);
    return false;
}

}  // namespace

fs::path PathFromUtf8(std::string_view utf8) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string Utf8FromPath(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

bool FileExists(const std::string& utf8Path) {
    std::error_code ec;
    return fs::is_regular_file(PathFromUtf8(utf8Path), ec);
}

std::optional<std::vector<Byte>> ReadFileBytes(const std::string& utf8Path, std::size_t limit) {
    const fs::path path = PathFromUtf8(utf8Path);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::vector<Byte> bytes;
        while (bytes.size() < limit) {
            const std::size_t had = bytes.size();
            const std::size_t want = std::min(kReadChunk, limit - had);
            bytes.resize(had + want);
            in.read(reinterpret_cast<char*>(bytes.data() + had), static_cast<std::streamsize>(want));
            bytes.resize(had + static_cast<std::size_t>(in.gcount()));
            if (in.bad()) return std::nullopt;
            if (in.eof()) break;
        }
        return bytes;
    } catch (const std::exception&) {
        // Out of memory on an absurdly large file is a failed read like any other.
        return std::nullopt;
    }
}

bool WriteFileReplacing(const std::string& utf8Path, std::span<const Byte> bytes) {
    const fs::path target = PathFromUtf8(utf8Path);
    const std::optional<fs::path> temporary = WriteTemporarySibling(target, bytes);
    return temporary && MoveTemporaryOver(*temporary, target);
}

fs::path BackupPathFor(const std::string& utf8Path, const std::string& utf8BackupFolder,
                       std::string_view backupExtension) {
    fs::path name = PathFromUtf8(utf8Path).stem();
    name += PathFromUtf8(backupExtension);
    return PathFromUtf8(utf8BackupFolder) / name;
}

bool WriteFileWithBackup(const std::string& utf8Path, std::span<const Byte> bytes,
                         const std::string& utf8BackupFolder, std::string_view backupExtension) {
    const fs::path target = PathFromUtf8(utf8Path);
    const std::optional<fs::path> temporary = WriteTemporarySibling(target, bytes);
    if (!temporary) return false;

    std::optional<fs::path> movedTo;
    std::error_code ec;
    if (fs::exists(target, ec)) {
        const fs::path backup = BackupPathFor(utf8Path, utf8BackupFolder, backupExtension);
        // A rename would silently replace an older backup on some systems; the backup that exists is
        // kept instead (and covers the case where the backup name is the file itself).
        if (!fs::exists(fs::symlink_status(backup, ec))) {
            std::error_code moveError;
            fs::rename(target, backup, moveError);
            if (!moveError) movedTo = backup;
        }
    }
    if (MoveTemporaryOver(*temporary, target)) return true;
    // The save failed: the old file goes back under its own name rather than stay only as a backup.
    if (movedTo) {
        std::error_code ignored;
        fs::rename(*movedTo, target, ignored);
    }
    return false;
}

}  // namespace mq
