/*
 * Builds the starting contents of the device image and the small blocks that travel with it, and
 * checks or reads those blocks back. The settings block sum from Sum16 goes into the model block
 * low byte first, while the serial block carries the sum of its 14 characters high byte first.
 * DataImage keeps the editable record and its 2048-byte shadow apart: PrepareShadowFromRecord must
 * run before the shadow is written or saved, and TakeRecordFromShadow after it is read or loaded.
 */
#include "config/model/DataImage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace mq {

namespace {

constexpr std::int32_t kDefaultReferenceWord = 330057;  // 12.5 kHz step
// Eight N words shared round-robin by channel, so channels 0 and 8 both take the first entry.
constexpr std::int32_t kDefaultNWords[8] = {140800, 142368, 143936, 145504, 147200, 148768, 150336, 150336};

// Entries 0..40 of each tuning table; entries 41..63 are 128.
constexpr Byte kDefaultVcoRx[41] = {17,  44,  51,  53,  59,  65,  68,  71,  80,  90,  104, 103, 104, 105,
                                    116, 117, 117, 117, 128, 129, 132, 138, 145, 146, 155, 151, 153, 163,
                                    166, 162, 175, 176, 179, 193, 207, 200, 209, 215, 208, 215, 243};
constexpr Byte kDefaultVcoTx[41] = {81,  81,  89,  89,  105, 114, 114, 124, 124, 124, 133, 133, 133, 142,
                                    142, 148, 148, 148, 166, 172, 178, 186, 192, 192, 192, 192, 192, 192,
                                    194, 194, 200, 200, 200, 200, 200, 205, 205, 205, 205, 205, 205};
constexpr Byte kDefaultBpfRx[41] = {38,  46,  57,  65,  65,  72,  75,  81,  80,  89,  128, 100, 103, 104,
                                    110, 114, 119, 121, 129, 126, 132, 138, 141, 142, 145, 148, 149, 156,
                                    159, 160, 166, 168, 171, 175, 183, 190, 191, 192, 203, 207, 213};
constexpr Byte kDefaultBpfTx[41] = {};

constexpr int kFirstDefaultCapcode = 1234560;
constexpr int kListedCapcodeEntries = 99;

// Entries 0..40 come from the head table, and entries 41..63 are set to 128.
void FillTuningTable(Byte (&table)[kTuningEntries], const Byte (&head)[41]) {
    std::copy(std::begin(head), std::end(head), table);
    std::fill(table + 41, table + kTuningEntries, Byte{128});
}

}  // namespace

std::uint16_t Sum16(std::span<const Byte> bytes) {
    // Unsigned addition wraps modulo 2^32, so masking to 16 bits still gives the sum modulo 65536:
    // bytes 0xFF and 0x02 give 0x0101.
    unsigned sum = 0;
    for (Byte b : bytes) sum += b;
    return static_cast<std::uint16_t>(sum & 0xFFFF);
}

bool IsBlank(std::span<const Byte> bytes) {
    // An empty span counts as blank, since all_of holds for no elements.
    return std::all_of(bytes.begin(), bytes.end(), [](Byte b) { return b == 0xFF; });
}

SettingsRecord DefaultSettings() {
    // Value-initialized, so every field not assigned below starts at zero.
    SettingsRecord s{};
    const Byte delays[4] = {10, 16, 10, 20};
    std::copy(std::begin(delays), std::end(delays), s.delay);
    for (int ch = 0; ch < kChannelCount; ++ch) {
        s.rxRef[ch] = kDefaultReferenceWord;
        s.txRef[ch] = kDefaultReferenceWord;
        s.rxN[ch] = kDefaultNWords[ch % 8];
        s.txN[ch] = kDefaultNWords[ch % 8];
        // Channels 0..7 start Lo (1), and channels 8..15 start Hi (0).
        s.power[ch] = ch < 8 ? 1 : 0;
        s.source[ch] = 3;
        s.protocol[ch] = 4;
    }
    s.txTimeoutCounter = 0;
    s.txTimeoutStep = 1;
    s.busyChannelLockout = 0;
    s.hangTime = 0;
    s.sRssi = 90;
    s.nRssi = 40;
    s.uartBaud = 3;
    s.uartFormat = 1;
    s.preamble = 100;
    s.invertPolarity = 1;
    s.audioPowerEnable = 1;
    s.offDelay = 150;
    FillTuningTable(s.tuning[static_cast<int>(TuningTable::VcoRx)], kDefaultVcoRx);
    FillTuningTable(s.tuning[static_cast<int>(TuningTable::VcoTx)], kDefaultVcoTx);
    FillTuningTable(s.tuning[static_cast<int>(TuningTable::BpfRx)], kDefaultBpfRx);
    FillTuningTable(s.tuning[static_cast<int>(TuningTable::BpfTx)], kDefaultBpfTx);
    s.startFrequency = 430000000;
    s.stopFrequency = 470000000;
    s.tuningStep = 1;
    s.waveOut = 0;
    s.pocsagBaud = 2;
    s.pocsagType = 1;
    s.loOffset = -45000000;
    s.channelNumber = 0xFF;
    s.versionMajor = 0xFF;
    s.versionMinor = 0xFF;
    s.reserved595 = 4;
    s.encoderType = 1;
    s.funBit = 0;
    s.reserved598[0] = 0;
    s.reserved598[1] = 0;
    return s;
}

void SetCapcodeNumber(CapcodeEntry& entry, long value) {
    char text[16];
    // The 16-byte buffer holds the padded digits and their terminator. Only the first seven bytes
    // reach the entry, with no terminator: 5 becomes "0000005", and a value longer than seven
    // digits keeps only its leading seven.
    std::snprintf(text, sizeof text, "%07ld", value);
    std::memcpy(entry.digits, text, sizeof entry.digits);
}

std::string CapcodeText(const CapcodeEntry& entry) {
    // Reads at most the seven digit bytes, since a full entry has no zero byte.
    const char* end = std::find(entry.digits, entry.digits + sizeof entry.digits, '\0');
    return std::string(entry.digits, end);
}

CapcodeTable DefaultCapcodeTable() {
    CapcodeTable table{};
    for (int n = 1; n <= kCapcodeEntries; ++n) {
        CapcodeEntry& e = table[n - 1];
        // Entries 1..99 get 1234560..1234658. From entry 100 on, each entry gets its own number,
        // so entry 100 holds "0000100".
        SetCapcodeNumber(e, n <= kListedCapcodeEntries ? kFirstDefaultCapcode + (n - 1) : n);
        e.type = 1;
        e.baud = 2;
        e.funBit = 0;
    }
    return table;
}

RfInfoBlock DefaultRfInfo() {
    RfInfoBlock rf{};
    static constexpr char kDigits[] = "440047001250014850";
    // Copies the 18 digits without the terminator; the remaining digit bytes, value and rest stay
    // zero.
    std::memcpy(rf.digits, kDigits, sizeof kDigits - 1);
    return rf;
}

ModelBlock MakeModelBlock(std::span<const Byte, DeviceMap::kBlockSize> settingsBlock) {
    ModelBlock block{};
    // Copies the name without its terminator; the name bytes after it stay zero up to byte 14.
    std::memcpy(block.data(), kModelName, sizeof kModelName - 1);
    const std::uint16_t sum = Sum16(settingsBlock);
    block[15] = static_cast<Byte>(sum & 0xFF);
    block[16] = static_cast<Byte>(sum >> 8);
    block[17] = block[18] = block[19] = 0xFF;
    return block;
}

std::string ModelName(const ModelBlock& block) {
    const auto nameEnd = block.begin() + 15;
    // Stops at the first zero within the 15 name bytes, or takes all 15.
    return std::string(block.begin(), std::find(block.begin(), nameEnd, Byte{0}));
}

std::uint16_t ModelSettingsSum(const ModelBlock& block) {
    // Reassembles the two sum bytes low byte first, as MakeModelBlock wrote them.
    return static_cast<std::uint16_t>(block[15] | (block[16] << 8));
}

SerialBlock MakeSerialBlock(const std::string& serialNumber) {
    SerialBlock block{};
    // A longer serial number is cut to 14 characters; a shorter one leaves zeros after it.
    const std::size_t n = std::min(serialNumber.size(), kSerialNumberLength);
    std::memcpy(block.data(), serialNumber.data(), n);
    const std::uint16_t sum = Sum16(std::span<const Byte>(block.data(), kSerialNumberLength));
    // Unlike in the model block, the sum goes high byte first.
    block[14] = static_cast<Byte>(sum >> 8);
    block[15] = static_cast<Byte>(sum & 0xFF);
    return block;
}

bool SerialChecksumOk(const SerialBlock& block) {
    // An all-0xFF block, never programmed, passes without a sum check.
    if (IsBlank(block)) return true;
    const std::uint16_t sum = Sum16(std::span<const Byte>(block.data(), kSerialNumberLength));
    return block[14] == (sum >> 8) && block[15] == (sum & 0xFF);
}

std::string SerialNumberText(const SerialBlock& block) {
    std::string text;
    for (std::size_t i = 0; i < kSerialNumberLength; ++i) {
        const Byte b = block[i];
        // 0xFF bytes are skipped and a zero byte ends the text: 'A', 0xFF, 'B', 0 gives "AB".
        if (b == 0xFF) continue;
        if (b == 0) break;
        text.push_back(static_cast<char>(b));
    }
    return text;
}

DataImage::DataImage()
    : settings(DefaultSettings()),
      capcodes(DefaultCapcodeTable()),
      rfInfo(DefaultRfInfo()) {
    // Zero bytes until a read, load, save or write fills it: never all 0xFF, so a first Read fetches the
    // settings block, and a table file saved first holds zeros after the record.
    settingsShadow.fill(0);
    // 0xFF marks model and serial as not yet filled, matching what IsBlank treats as blank. The
    // blank block is the all-0xFF block that other blocks are compared with.
    model.fill(0xFF);
    serial.fill(0xFF);
    version.fill('\0');
    blank.fill(0xFF);
}

void DataImage::PrepareShadowFromRecord() {
    // Filling first makes bytes 600..2047 read 0xFF instead of whatever an earlier read or load
    // left there.
    settingsShadow.fill(0xFF);
    std::memcpy(settingsShadow.data(), &settings, sizeof settings);
}

void DataImage::TakeRecordFromShadow() {
    // Only the first 600 bytes are taken; the rest of the shadow keeps what was read or loaded.
    std::memcpy(&settings, settingsShadow.data(), sizeof settings);
}

void DataImage::SetVersionString(const std::string& text) {
    // Clearing first removes the tail of a longer earlier text; a text of 15 or more bytes leaves
    // no terminator.
    version.fill('\0');
    std::memcpy(version.data(), text.data(), std::min(text.size(), version.size()));
}

int DataImage::FirmwareVersionFromSettings() const {
    if (settings.versionMajor == 0xFF || settings.versionMinor == 0xFF) return 0;
    // Major 3 and minor 5 give 305.
    return settings.versionMajor * 100 + settings.versionMinor;
}

}  // namespace mq
