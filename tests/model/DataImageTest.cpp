/*
 * Pins down the in-memory image of the device's data. This covers the byte layout and defaults of
 * the settings record and the 2048-byte shadow the record is packed into and read back from. It
 * also covers the default capcode table, the checksums of the model and serial blocks, and the
 * fixed device addresses. PrepareShadowFromRecord packs the typed record into settingsShadow and
 * TakeRecordFromShadow unpacks it, so the layout tests read through the shadow rather than through
 * the struct.
 */
#include "config/model/DataImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace mq {
namespace {

// Reads width bytes little-endian: the byte at the highest offset is shifted in first, so bytes 04
// 03 02 01 give 0x01020304.
std::uint32_t ReadLE(const Block& b, std::size_t offset, int width) {
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | b[offset + i];
    return v;
}

// Every field of the settings record: offset, width, count and the default of each element.
struct FieldCase {
    const char* name;
    std::size_t offset;
    // Element i sits at offset + i x width and is read little-endian.
    int width;
    std::vector<std::uint32_t> defaults;  // one per element
};

std::vector<std::uint32_t> Repeat(std::uint32_t v, int n) { return std::vector<std::uint32_t>(n, v); }

// Sixteen N words: the same eight defaults serve channels 0..7 and 8..15.
std::vector<std::uint32_t> NWords() {
    const std::vector<std::uint32_t> eight = {140800, 142368, 143936, 145504, 147200, 148768, 150336, 150336};
    std::vector<std::uint32_t> all = eight;
    all.insert(all.end(), eight.begin(), eight.end());
    return all;
}

// Each tuning table is 64 bytes long; the listed head is padded to that length with 128.
std::vector<std::uint32_t> Tuning(std::vector<std::uint32_t> head) {
    head.resize(64, 128);
    return head;
}

// Listed in offset order. The last field ends at 598 + 2 = 600, which the test expects to equal
// kSettingsRecordSize.
const std::vector<FieldCase>& SettingsFields() {
    static const std::vector<FieldCase> cases = {
        {"delay bytes", 0, 1, {10, 16, 10, 20}},
        {"RX reference words", 4, 4, Repeat(330057, 16)},
        {"RX N words", 68, 4, NWords()},
        {"TX reference words", 132, 4, Repeat(330057, 16)},
        {"TX N words", 196, 4, NWords()},
        {"power", 260, 1, {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"source", 276, 1, Repeat(3, 16)},
        {"TX timeout counter", 292, 1, {0}},
        {"TX timeout step", 293, 1, {1}},
        {"busy channel lockout", 294, 1, {0}},
        {"hang time", 295, 1, {0}},
        {"S RSSI", 296, 1, {90}},
        {"N RSSI", 297, 1, {40}},
        {"UART baud", 298, 1, {3}},
        {"UART format", 299, 1, {1}},
        {"preamble", 300, 1, {100}},
        {"protocol", 301, 1, Repeat(4, 16)},
        {"invert polarity", 317, 1, {1}},
        {"audio power enable", 318, 1, {1}},
        {"OFF delay", 319, 1, {150}},
        {"VCO RX table", 320, 1, Tuning({17,  44,  51,  53,  59,  65,  68,  71,  80,  90,  104, 103, 104, 105,
                                         116, 117, 117, 117, 128, 129, 132, 138, 145, 146, 155, 151, 153, 163,
                                         166, 162, 175, 176, 179, 193, 207, 200, 209, 215, 208, 215, 243})},
        {"VCO TX table", 384, 1, Tuning({81,  81,  89,  89,  105, 114, 114, 124, 124, 124, 133, 133, 133, 142,
                                         142, 148, 148, 148, 166, 172, 178, 186, 192, 192, 192, 192, 192, 192,
                                         194, 194, 200, 200, 200, 200, 200, 205, 205, 205, 205, 205, 205})},
        {"BPF RX table", 448, 1, Tuning({38,  46,  57,  65,  65,  72,  75,  81,  80,  89,  128, 100, 103, 104,
                                         110, 114, 119, 121, 129, 126, 132, 138, 141, 142, 145, 148, 149, 156,
                                         159, 160, 166, 168, 171, 175, 183, 190, 191, 192, 203, 207, 213})},
        {"BPF TX table", 512, 1, Tuning(std::vector<std::uint32_t>(41, 0))},
        {"start frequency", 576, 4, {430000000}},
        {"stop frequency", 580, 4, {470000000}},
        {"tuning step", 584, 1, {1}},
        {"wave out", 585, 1, {0}},
        {"POCSAG baud", 586, 1, {2}},
        {"POCSAG type", 587, 1, {1}},
        {"LO offset", 588, 4, {static_cast<std::uint32_t>(-45000000)}},
        {"channel number", 592, 1, {0xFF}},
        {"version major", 593, 1, {0xFF}},
        {"version minor", 594, 1, {0xFF}},
        {"byte 595", 595, 1, {4}},
        {"encoder type", 596, 1, {1}},
        {"FunBit", 597, 1, {0}},
        {"bytes 598, 599", 598, 1, {0, 0}},
    };
    return cases;
}

TEST(SettingsRecordLayout, EveryFieldHasItsOffsetWidthAndDefault) {
    DataImage image;
    image.PrepareShadowFromRecord();
    std::size_t covered = 0;
    for (const FieldCase& field : SettingsFields()) {
        SCOPED_TRACE(field.name);
        // Each field must start exactly where the previous one ended, so any gap or overlap shows
        // up at the field after it.
        EXPECT_EQ(field.offset, covered) << "fields must tile the record without gaps";
        for (std::size_t i = 0; i < field.defaults.size(); ++i) {
            EXPECT_EQ(ReadLE(image.settingsShadow, field.offset + i * field.width, field.width), field.defaults[i])
                << "element " << i;
        }
        covered = field.offset + field.defaults.size() * field.width;
    }
    EXPECT_EQ(covered, kSettingsRecordSize);
}

TEST(SettingsRecordLayout, TypedFieldsLandAtTheirOffsets) {
    DataImage image;
    // RX N element 15 sits at 68 + 15 x 4 = 128. The value -2 reads back from four little-endian
    // bytes as 0xFFFFFFFE. The BPF TX table starts at 512, so its element 63 is byte 575.
    image.settings.rxN[15] = 0x01020304;
    image.settings.loOffset = -2;
    image.settings.tuning[static_cast<int>(TuningTable::BpfTx)][63] = 0x5A;
    image.PrepareShadowFromRecord();
    EXPECT_EQ(ReadLE(image.settingsShadow, 68 + 15 * 4, 4), 0x01020304u);
    EXPECT_EQ(ReadLE(image.settingsShadow, 588, 4), 0xFFFFFFFEu);
    EXPECT_EQ(image.settingsShadow[575], 0x5A);
}

// IsBlank means all 0xFF, so a zeroed shadow counts as not blank.
TEST(SettingsShadow, StartsAsZeroBytesSoAFirstReadFetchesTheBlock) {
    const DataImage image;
    EXPECT_TRUE(std::all_of(image.settingsShadow.begin(), image.settingsShadow.end(), [](Byte b) { return b == 0; }));
    EXPECT_FALSE(IsBlank(image.settingsShadow));
}

// Bytes from the end of the record up to the block size are set to 0xFF. Taking the record back
// reads only the record's bytes and leaves the shadow as it is.
TEST(SettingsShadow, PreparingFillsTheTailWithFFAndTakingReadsTheHead) {
    DataImage image;
    image.settingsShadow.fill(0x11);
    image.PrepareShadowFromRecord();
    for (std::size_t i = kSettingsRecordSize; i < DeviceMap::kBlockSize; ++i) ASSERT_EQ(image.settingsShadow[i], 0xFF);

    image.settingsShadow[300] = 7;      // preamble
    image.settingsShadow[1000] = 0x42;  // beyond the record: kept in the shadow only
    image.TakeRecordFromShadow();
    EXPECT_EQ(image.settings.preamble, 7);
    EXPECT_EQ(image.settingsShadow[1000], 0x42);
}

// Entries 1 to 99 carry listed numbers, 1234560 for entry 1 and 1234658 for entry 99. From entry
// 100 on, each entry's digits are its own number padded to seven.
TEST(CapcodeTableDefaults, ListedNumbersThenOwnNumbers) {
    const CapcodeTable table = DefaultCapcodeTable();
    const struct { int entry; const char* digits; } cases[] = {
        {1, "1234560"}, {99, "1234658"}, {100, "0000100"}, {101, "0000101"}, {1000, "0001000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(std::string(table[c.entry - 1].digits, 7), c.digits);
    }
    // Every entry defaults to type 1, baud 2 and function bit 0.
    for (const CapcodeEntry& e : table) {
        ASSERT_EQ(e.type, 1);
        ASSERT_EQ(e.baud, 2);
        ASSERT_EQ(e.funBit, 0);
    }
    // Entry n sits at byte (n - 1) x 10.
    const Byte* raw = reinterpret_cast<const Byte*>(table.data());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(raw + 999 * 10), 7), "0001000");
    // Each entry is 10 bytes long, and byte 8 of an entry holds its baud.
    EXPECT_EQ(raw[999 * 10 + 8], 2);
}

TEST(Checksums, Sum16WrapsModulo65536) {
    std::vector<Byte> bytes(300, 0xFF);  // 300 x 255 = 76500 = 65536 + 10964
    EXPECT_EQ(Sum16(bytes), 10964);
    // An empty span sums to 0.
    EXPECT_EQ(Sum16({}), 0);
}

// The name fills bytes 0..6 and bytes 7..14 are zero. The settings sum sits low byte first at 15
// and 16, so 0x145 is stored as 0x45 then 0x01.
TEST(Checksums, ModelBlockCarriesNameAndSettingsSumLowByteFirst) {
    Block settings{};
    settings[0] = 0x34;
    settings[1] = 0x12;
    settings[2] = 0xFF;  // sum = 0x34 + 0x12 + 0xFF = 0x145
    const ModelBlock model = MakeModelBlock(settings);
    EXPECT_EQ(ModelName(model), "MQ860EN");
    for (int i = 7; i < 15; ++i) EXPECT_EQ(model[i], 0) << i;
    EXPECT_EQ(model[15], 0x45);
    EXPECT_EQ(model[16], 0x01);
    EXPECT_EQ(model[17], 0xFF);
    EXPECT_EQ(model[19], 0xFF);
    EXPECT_EQ(ModelSettingsSum(model), 0x145);
}

TEST(Checksums, SerialBlockSumIsHighByteFirst) {
    const SerialBlock block = MakeSerialBlock("ABCDEFGHIJKLMN");  // 14 characters, sum 0x41+..+0x4E = 1001
    // The serial sum is stored high byte first: 1001 = 0x03E9 puts 0x03 at byte 14 and 0xE9 at
    // byte 15, so swapping the two bytes breaks the check.
    EXPECT_EQ(block[14], 1001 >> 8);
    EXPECT_EQ(block[15], 1001 & 0xFF);
    EXPECT_TRUE(SerialChecksumOk(block));
    EXPECT_EQ(SerialNumberText(block), "ABCDEFGHIJKLMN");

    SerialBlock swapped = block;
    std::swap(swapped[14], swapped[15]);
    EXPECT_FALSE(SerialChecksumOk(swapped));
}

TEST(Checksums, SerialBlockTextRules) {
    // A block of all 0xFF passes the check and yields empty text.
    SerialBlock blank;
    blank.fill(0xFF);
    EXPECT_TRUE(SerialChecksumOk(blank)) << "a never-programmed block is not tested";
    EXPECT_EQ(SerialNumberText(blank), "");

    const SerialBlock shortOne = MakeSerialBlock("SN12345678AB");  // 12 characters: two zero bytes after
    EXPECT_EQ(shortOne[12], 0);
    EXPECT_EQ(SerialNumberText(shortOne), "SN12345678AB");

    SerialBlock mixed = shortOne;
    mixed[2] = 0xFF;  // 0xFF characters are not taken
    EXPECT_EQ(SerialNumberText(mixed), "SN2345678AB");
}

// Only a block that is 0xFF in all 2048 bytes counts as blank; a single 0xFE in the last byte is
// enough to fail.
TEST(BlankBlock, OnlyAllFFIsBlank) {
    DataImage image;
    EXPECT_TRUE(IsBlank(image.blank));
    EXPECT_EQ(image.blank.size(), 2048u);
    Block almost = image.blank;
    almost[2047] = 0xFE;
    EXPECT_FALSE(IsBlank(almost));
    EXPECT_TRUE(IsBlank(image.model)) << "the model buffer starts as 0xFF";
    // A fresh capcode table is not blank in any of its five blocks.
    const Byte* raw = reinterpret_cast<const Byte*>(image.capcodes.data());
    // The 10000-byte table spans five 2048-byte blocks, and the fifth holds only 10000 - 8192 =
    // 1808 bytes.
    for (int block = 0; block < 5; ++block) {
        const std::size_t begin = block * 2048;
        const std::size_t size = std::min<std::size_t>(2048, kCapcodeTableSize - begin);
        EXPECT_FALSE(IsBlank(std::span<const Byte>(raw + begin, size))) << block;
    }
}

// At most 15 bytes are kept. A 14-character text leaves a zero at index 14, and a longer text is
// cut to its first 15 characters.
TEST(VersionString, TakesTheFirst15BytesAndEndsWithZero) {
    DataImage image;
    image.SetVersionString("MQ860EN V1.4.3");
    EXPECT_EQ(std::string(image.version.data()), "MQ860EN V1.4.3");
    EXPECT_EQ(image.version[14], '\0');
    image.SetVersionString("0123456789ABCDEFGH");
    EXPECT_EQ(std::string(image.version.data(), 15), "0123456789ABCDE");
}

// The version is major x 100 + minor, so 3 and 0 give 300. The default record, and a minor byte of
// 0xFF, both count as 0.
TEST(FirmwareVersion, CountsAsZeroWhileUnset) {
    DataImage image;
    EXPECT_EQ(image.FirmwareVersionFromSettings(), 0);
    image.settings.versionMajor = 3;
    image.settings.versionMinor = 0;
    EXPECT_EQ(image.FirmwareVersionFromSettings(), 300);
    image.settings.versionMinor = 0xFF;
    EXPECT_EQ(image.FirmwareVersionFromSettings(), 0);
}

TEST(RfInfoDefaults, DigitStringAndLayout) {
    const RfInfoBlock rf = DefaultRfInfo();
    EXPECT_EQ(std::string(rf.digits), "440047001250014850");
    // The digit string is followed by the value field at byte 80 and the rest at byte 82.
    EXPECT_EQ(offsetof(RfInfoBlock, value), 80u);
    EXPECT_EQ(offsetof(RfInfoBlock, rest), 82u);
}

TEST(DeviceMapConstants, AddressesAndSizes) {
    EXPECT_EQ(DeviceMap::kCapcodeArea, 0x90000u);
    EXPECT_EQ(DeviceMap::kSettingsBlock, 0x98000u);
    // The RSSI pair is the settings block plus the offset of sRssi, 296 = 0x128, which gives
    // 0x98128.
    EXPECT_EQ(DeviceMap::kRssiPair, DeviceMap::kSettingsBlock + offsetof(SettingsRecord, sRssi));
    EXPECT_EQ(DeviceMap::kTuningTables, DeviceMap::kSettingsBlock + offsetof(SettingsRecord, tuning));
    EXPECT_EQ(DeviceMap::kModelBlock, 0x99000u);
    EXPECT_EQ(DeviceMap::kSerialBlock, 0xB0000u);
    EXPECT_EQ(DeviceMap::kVersion, 0xEFE00u);
}

}  // namespace
}  // namespace mq
