// The in-memory image of everything the program exchanges with the MQ860 transmitter: the settings
// record and its 2048-byte block, the capcode table, the model, serial-number and RF limits blocks and
// the firmware version. Byte layouts here are the layouts on the device, in table files and on the wire;
// every multi-byte value is little-endian unless its comment says otherwise.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace mq {

using Byte = std::uint8_t;

// Device addresses (24-bit, as carried in a frame) and block sizes.
namespace DeviceMap {
inline constexpr std::uint32_t kCapcodeArea = 0x90000;   // five 2048-byte blocks; erasing here also clears settings
inline constexpr int kCapcodeBlockCount = 5;
inline constexpr std::uint32_t kSettingsBlock = 0x98000;
inline constexpr std::uint32_t kRssiPair = 0x98128;       // settings offsets 296, 297
inline constexpr std::uint32_t kTuningTables = 0x98140;   // settings offsets 320..575
inline constexpr std::uint32_t kModelBlock = 0x99000;
inline constexpr std::uint32_t kSerialBlock = 0xB0000;    // asked for with count 16
inline constexpr std::uint32_t kRfInfoBlock = 0xB0000;    // asked for with count 100 (firmware 3.00 on)
inline constexpr std::uint32_t kVersion = 0xEFE00;
inline constexpr std::size_t kBlockSize = 2048;
inline constexpr std::size_t kRssiPairSize = 2;
inline constexpr std::size_t kTuningTablesSize = 256;
}  // namespace DeviceMap

inline constexpr int kChannelCount = 16;
inline constexpr int kTuningEntries = 64;
inline constexpr int kCapcodeEntries = 1000;
inline constexpr std::size_t kSettingsRecordSize = 600;
inline constexpr std::size_t kCapcodeTableSize = 10000;
inline constexpr std::size_t kModelBlockSize = 20;
inline constexpr std::size_t kSerialBlockSize = 16;
inline constexpr std::size_t kRfInfoBlockSize = 100;
inline constexpr std::size_t kVersionStringSize = 15;
inline constexpr std::size_t kSerialNumberLength = 14;
inline constexpr std::size_t kRfDigitsSize = 80;
inline constexpr const char kModelName[] = "MQ860EN";

// Index of each of the four tuning tables, in the order they stand in the settings record.
enum class TuningTable { VcoRx = 0, VcoTx = 1, BpfRx = 2, BpfTx = 3 };

#pragma pack(push, 1)

// The 600-byte settings record at the start of the settings block.
struct SettingsRecord {
    Byte delay[4];                    // 0: delay bytes 1..4
    std::int32_t rxRef[kChannelCount];  // 4: RX reference word per channel
    std::int32_t rxN[kChannelCount];    // 68: RX N word (in memory: the RX frequency; stored: with LO offset)
    std::int32_t txRef[kChannelCount];  // 132: TX reference word per channel
    std::int32_t txN[kChannelCount];    // 196: TX N word per channel
    Byte power[kChannelCount];          // 260: 0 Hi, 1 Lo
    Byte source[kChannelCount];         // 276: 3 WB_MOD, 4 NB_MOD
    Byte txTimeoutCounter;              // 292
    Byte txTimeoutStep;                 // 293: 1, 2, 4, 8 seconds
    Byte busyChannelLockout;            // 294
    Byte hangTime;                      // 295
    Byte sRssi;                         // 296
    Byte nRssi;                         // 297
    Byte uartBaud;                      // 298: index 0..5 (3 = 9600)
    Byte uartFormat;                    // 299: 0 "7,E,1", 1 "8,N,1"
    Byte preamble;                      // 300
    Byte protocol[kChannelCount];       // 301: 0..11
    Byte invertPolarity;                // 317: box checked when 0
    Byte audioPowerEnable;              // 318: 1 = checked
    Byte offDelay;                      // 319
    Byte tuning[4][kTuningEntries];     // 320: VCO RX, VCO TX, BPF RX, BPF TX; volts = value x 3.3 / 256
    std::int32_t startFrequency;        // 576: Hz
    std::int32_t stopFrequency;         // 580: Hz
    Byte tuningStep;                    // 584: 0 "500 K", 1 "1   M"
    Byte waveOut;                       // 585
    Byte pocsagBaud;                    // 586: 1 512, 2 1200, 3 2400
    Byte pocsagType;                    // 587: 1 Text, 2 Numeric
    std::int32_t loOffset;              // 588: RX LO offset, Hz, signed
    Byte channelNumber;                 // 592: 0xFF before every write
    Byte versionMajor;                  // 593: 0xFF = none
    Byte versionMinor;                  // 594
    Byte reserved595;                   // 595: kept as loaded
    Byte encoderType;                   // 596: 1 Alpha, 2 Numeric, 3 Tone Only
    Byte funBit;                        // 597: 0..3
    Byte reserved598[2];                // 598: kept as loaded
};

// One capcode entry: seven ASCII digits, message type, baud and function bits.
struct CapcodeEntry {
    char digits[7];   // "%07d"
    Byte type;        // 1 Alpha, 2 Numeric, 3 Tone
    Byte baud;        // 1 512, 2 1200, 3 2400
    Byte funBit;      // 0..3
};

// The RF limits block: an ASCII digit string, a 16-bit value and bytes kept as read.
struct RfInfoBlock {
    char digits[kRfDigitsSize];  // "SSSSEEEECCCCCOOOOO..."
    std::uint16_t value;         // kept and written back unchanged
    Byte rest[18];               // kept as last read or loaded
};

#pragma pack(pop)

static_assert(sizeof(SettingsRecord) == kSettingsRecordSize);
static_assert(offsetof(SettingsRecord, rxRef) == 4 && offsetof(SettingsRecord, power) == 260);
static_assert(offsetof(SettingsRecord, tuning) == 320 && offsetof(SettingsRecord, loOffset) == 588);
static_assert(sizeof(CapcodeEntry) == 10);
static_assert(sizeof(RfInfoBlock) == kRfInfoBlockSize);

using Block = std::array<Byte, DeviceMap::kBlockSize>;
using CapcodeTable = std::array<CapcodeEntry, kCapcodeEntries>;
using ModelBlock = std::array<Byte, kModelBlockSize>;
using SerialBlock = std::array<Byte, kSerialBlockSize>;
using VersionString = std::array<char, kVersionStringSize>;

static_assert(sizeof(CapcodeTable) == kCapcodeTableSize);

// Plain sum of unsigned bytes modulo 65536.
std::uint16_t Sum16(std::span<const Byte> bytes);

// True when every byte is 0xFF (a never-programmed block, or one the roads skip).
bool IsBlank(std::span<const Byte> bytes);

// Bytes of a trivially copyable record, for the roads that move records as blocks.
template <typename T>
std::span<Byte, sizeof(T)> BytesOf(T& record) {
    return std::span<Byte, sizeof(T)>(reinterpret_cast<Byte*>(&record), sizeof(T));
}
template <typename T>
std::span<const Byte, sizeof(T)> BytesOf(const T& record) {
    return std::span<const Byte, sizeof(T)>(reinterpret_cast<const Byte*>(&record), sizeof(T));
}

// The settings record as the program starts with it.
SettingsRecord DefaultSettings();

// The capcode table as the program starts with it: 1234560.. for entries 1..99, the entry's own number
// for entries 100..1000; type 1, baud 2, FunBit 0.
CapcodeTable DefaultCapcodeTable();

// Writes `value` as seven zero-padded ASCII digits into an entry.
void SetCapcodeNumber(CapcodeEntry& entry, long value);
// The entry's digits as text (up to the first zero byte).
std::string CapcodeText(const CapcodeEntry& entry);

// The RF limits block as the program starts with it (digits "440047001250014850").
RfInfoBlock DefaultRfInfo();

// Model block: model name padded with zeros to 15, sum of the settings block low byte first, three 0xFF.
ModelBlock MakeModelBlock(std::span<const Byte, DeviceMap::kBlockSize> settingsBlock);
// Model name held by a model block (up to the first zero byte within the 15 name bytes).
std::string ModelName(const ModelBlock& block);
// The settings sum a model block carries.
std::uint16_t ModelSettingsSum(const ModelBlock& block);

// Serial block: 14 characters then the sum of those 14 bytes, HIGH byte first.
SerialBlock MakeSerialBlock(const std::string& serialNumber);
// True when the block is all 0xFF or its last two bytes hold the sum of the first 14, high byte first.
bool SerialChecksumOk(const SerialBlock& block);
// The serial number as shown: 0xFF bytes are not taken and the text ends at the first missing character.
std::string SerialNumberText(const SerialBlock& block);

// The whole image the main window edits, with the state the pages and roads share.
class DataImage {
public:
    DataImage();

    SettingsRecord settings;       // the record the pages edit
    Block settingsShadow;          // the whole 2048-byte block as last read, loaded or written; zeros at first
    CapcodeTable capcodes;
    ModelBlock model;              // model buffer: 0xFF until a link or write fills it
    SerialBlock serial;
    RfInfoBlock rfInfo;
    VersionString version;         // the program's caption, stored in every table file
    Block blank;                   // all 0xFF: blocks equal to it are skipped

    int channelPage = 1;           // 1..3
    int capcodePage = 1;           // 1..11
    std::array<int, 4> tuningGroup{1, 1, 1, 1};  // shown group 1..4 of each tuning table
    int comPortIndex = 0;          // 0..15
    int firmwareVersion = 0;       // major x 100 + minor, 0 while the version bytes are 0xFF
    bool vcoFileLoaded = false;
    std::string currentFolder;

    // Shadow := 0xFF, then the record copied into its start (before a write or save).
    void PrepareShadowFromRecord();
    // Record := first 600 bytes of the shadow (after a read or load).
    void TakeRecordFromShadow();
    // Copies the text over the version string: its first 15 bytes, zero-filled after.
    void SetVersionString(const std::string& text);
    // Firmware version from the settings' version bytes: 0 while either is 0xFF.
    int FirmwareVersionFromSettings() const;
};

}  // namespace mq
