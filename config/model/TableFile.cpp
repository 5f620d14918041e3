/*
 * Lays the data image out as a table file and reads it back. BuildTableFile fills a zeroed buffer
 * section by section and seals the capcode table and settings block with a 16-bit checksum.
 * ParseTableFile checks size and checksum before copying anything out, and ApplyTableFile then
 * moves the accepted contents into the image according to the load mode. The save functions first
 * copy the edited settings record into the image's shadow block, so the image changes even when
 * the write then fails.
 */
#include "config/model/TableFile.h"

#include <algorithm>
#include <cstring>

namespace mq {

namespace {

using namespace TableFileLayout;

// Files written by firmware before 2.20 carry no RF limits worth taking: that block came later.
constexpr int kLastVersionWithoutRfInfo = 219;
constexpr Byte kNoVersion = 0xFF;

// Precondition: the offset plus the size of the bytes stays within the file, which the layout's
// fixed offsets ensure.
void Put(std::vector<Byte>& file, std::size_t offset, std::span<const Byte> bytes) {
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::span<const Byte> Section(std::span<const Byte> file, std::size_t offset, std::size_t size) {
    return file.subspan(offset, size);
}

bool VersionCarriesRfInfo(Byte major, Byte minor) {
    if (major == kNoVersion || minor == kNoVersion) return false;
    // Example: version 2.20 gives 220 and carries the block, while 2.19 gives 219 and does not; a
    // byte of 0xFF on either side means no version at all.
    return major * 100 + minor > kLastVersionWithoutRfInfo;
}

// The settings record is what the pages edit; the rest of the block is kept as it was last loaded.
void CopyRecordIntoShadow(DataImage& image) {
    std::memcpy(image.settingsShadow.data(), &image.settings, sizeof image.settings);
}

}  // namespace

std::vector<Byte> BuildTableFile(const DataImage& image) {
    std::vector<Byte> file(kFileSize, 0);
    Block settingsBlock = image.settingsShadow;
    std::memcpy(settingsBlock.data(), &image.settings, sizeof image.settings);

    Put(file, kCapcodeOffset, BytesOf(image.capcodes));
    Put(file, kSettingsOffset, settingsBlock);
    Put(file, kVersionOffset, BytesOf(image.version));
    // The sum covers bytes 0 to 12047 only, so it must come after the capcode and settings writes;
    // the version, RF block and serial can change without affecting it.
    const std::uint16_t sum = Sum16(std::span<const Byte>(file.data(), kChecksummedSize));
    file[kChecksumOffset] = static_cast<Byte>(sum & 0xFF);
    file[kChecksumOffset + 1] = static_cast<Byte>(sum >> 8);
    Put(file, kRfInfoOffset, BytesOf(image.rfInfo));
    Put(file, kSerialOffset, image.serial);
    return file;
}

std::optional<TableFileContents> ParseTableFile(std::span<const Byte> file) {
    // Shorter files end before their checksum; longer ones are not table files of this layout, and the
    // checksum would not cover what they add.
    if (file.size() < kMinimumSize || file.size() > kFileSize) return std::nullopt;

    const std::uint16_t sum = Sum16(file.first(kChecksummedSize));
    // Low byte first, as BuildTableFile stores it.
    if (file[kChecksumOffset] != (sum & 0xFF) || file[kChecksumOffset + 1] != (sum >> 8)) return std::nullopt;

    TableFileContents contents;
    std::ranges::copy(Section(file, kCapcodeOffset, kCapcodeTableSize), BytesOf(contents.capcodes).begin());
    std::ranges::copy(Section(file, kSettingsOffset, DeviceMap::kBlockSize), contents.settingsBlock.begin());
    // The RF block is taken only when the file reaches the block's end; shorter files of at least
    // 12065 bytes still pass, just without it.
    if (file.size() >= kRfInfoOffset + kRfInfoBlockSize) {
        RfInfoBlock rf;
        std::ranges::copy(Section(file, kRfInfoOffset, kRfInfoBlockSize), BytesOf(rf).begin());
        contents.rfInfo = rf;
    }
    return contents;
}

TableLoadOutcome ApplyTableFile(const TableFileContents& contents, TableLoadMode mode, DataImage& image) {
    TableLoadOutcome outcome;
    image.capcodes = contents.capcodes;
    if (mode == TableLoadMode::Open) {
        // Open copies only the record's bytes from the block start; the shadow block and the RF
        // limits stay as they were.
        std::memcpy(&image.settings, contents.settingsBlock.data(), sizeof image.settings);
        return outcome;
    }
    image.settingsShadow = contents.settingsBlock;
    image.TakeRecordFromShadow();
    // This test reads image.settings after TakeRecordFromShadow has run, so moving it above that
    // call would change which version it sees.
    if (contents.rfInfo && VersionCarriesRfInfo(image.settings.versionMajor, image.settings.versionMinor)) {
        image.rfInfo = *contents.rfInfo;
        outcome.rfInfoTaken = true;
    }
    return outcome;
}

const FileMessage* TableFileRead::Message() const {
    switch (status) {
        case TableReadStatus::Accepted: return nullptr;
        case TableReadStatus::Invalid: return &kTableFileInvalidMessage;
        case TableReadStatus::FileError: break;
    }
    // FileError, and any status outside the three, gets the file-operation message.
    return &kTableFileOperationMessage;
}

TableFileRead ReadTableFile(const std::string& utf8Path) {
    TableFileRead read;
    // One byte past the layout is enough to tell an oversized file without reading all of it.
    const std::optional<std::vector<Byte>> bytes = ReadFileBytes(utf8Path, kFileSize + 1);
    if (!bytes) {
        read.status = TableReadStatus::FileError;
        return read;
    }
    read.contents = ParseTableFile(*bytes);
    read.status = read.contents ? TableReadStatus::Accepted : TableReadStatus::Invalid;
    return read;
}

bool SaveTableFile(DataImage& image, const std::string& utf8Path, const std::string& utf8BackupFolder) {
    CopyRecordIntoShadow(image);
    const std::vector<Byte> file = BuildTableFile(image);
    return WriteFileWithBackup(utf8Path, file, utf8BackupFolder, kTableBackupExtension);
}

bool SaveTableFileAs(DataImage& image, const std::string& utf8Path) {
    CopyRecordIntoShadow(image);
    const std::vector<Byte> file = BuildTableFile(image);
    return WriteFileReplacing(utf8Path, file);
}

}  // namespace mq
