/*
 * Maps each combo box and check box of the settings pages to one byte of the settings record. Each
 * combo goes through its own CodedChoice table: ShownSettingsChoice turns the stored byte into an
 * item index, and StoreSettingsChoice turns a chosen index back into the byte. Check boxes compare
 * or write fixed byte values, with invert polarity reversed. ChoiceByte and CheckByte locate the
 * record member behind each control, for const and non-const records alike.
 */
#include "config/model/SystemPages.h"

#include <cstdio>

namespace mq {

namespace {

constexpr const char* kUartBaudItems[] = {"1200 bps", "2400 bps", "4800 bps", "9600 bps", "12800 bps", "19200 bps"};
constexpr int kUartBaudCodes[] = {0, 1, 2, 3, 4, 5};
constexpr const char* kUartDataItems[] = {"7,E,1", "8,N,1"};
constexpr int kUartDataCodes[] = {0, 1};
constexpr const char* kPocsagBaudItems[] = {"512  bps", "1200 bps", "2400 bps"};
constexpr int kPocsagBaudCodes[] = {1, 2, 3};
constexpr const char* kPocsagTypeItems[] = {"Text", "Numeric"};
constexpr int kPocsagTypeCodes[] = {1, 2};
constexpr const char* kEncoderTypeItems[] = {"Alpha", "Numeric", "Tone Only"};
constexpr int kEncoderTypeCodes[] = {1, 2, 3};
constexpr const char* kFunBitItems[] = {"0  0 (A)", "0  1 (B)", "1  0 (C)", "1  1 (D)"};
constexpr int kFunBitCodes[] = {0, 1, 2, 3};
constexpr const char* kTxTimeoutStepItems[] = {"1 Second", "2 Second", "4 Second", "8 Second"};
constexpr int kTxTimeoutStepCodes[] = {1, 2, 4, 8};
constexpr const char* kWaveOutItems[] = {"Disable", "1200 Hz", "600  Hz", "256  Hz", "128  Hz", "32   Hz"};
// These codes are not indices, so only the table links item and byte: "256  Hz" is item 3 and is
// stored as 0x99.
constexpr int kWaveOutCodes[] = {0x00, 0x77, 0x88, 0x99, 0xAA, 0xBB};
constexpr const char* kTuningStepItems[] = {"500 K", "1   M"};
constexpr int kTuningStepCodes[] = {0, 1};

template <typename Record>
auto ChoiceByte(Record& s, SettingsChoice choice) -> decltype(&s.uartBaud) {
    switch (choice) {
        case SettingsChoice::UartBaud: return &s.uartBaud;
        case SettingsChoice::UartData: return &s.uartFormat;
        case SettingsChoice::PocsagBaud: return &s.pocsagBaud;
        case SettingsChoice::PocsagType: return &s.pocsagType;
        case SettingsChoice::EncoderType: return &s.encoderType;
        case SettingsChoice::FunBit: return &s.funBit;
        case SettingsChoice::TxTimeoutStep: return &s.txTimeoutStep;
        case SettingsChoice::WaveOut: return &s.waveOut;
        case SettingsChoice::TuningStep: return &s.tuningStep;
    }
    // Reached only for a value outside the enumerators, which then falls back to the UART baud
    // byte.
    return &s.uartBaud;
}

template <typename Record>
auto CheckByte(Record& s, SettingsCheck check) -> decltype(&s.busyChannelLockout) {
    switch (check) {
        case SettingsCheck::BusyChannelLockout: return &s.busyChannelLockout;
        case SettingsCheck::InvertPolarity: return &s.invertPolarity;
        case SettingsCheck::AudioPowerEnable: return &s.audioPowerEnable;
    }
    return &s.busyChannelLockout;
}

// Invert polarity is stored the other way round: 0 means the box is checked.
Byte CheckedByte(SettingsCheck check) { return check == SettingsCheck::InvertPolarity ? 0 : 1; }
Byte UncheckedByte(SettingsCheck check) { return check == SettingsCheck::InvertPolarity ? 1 : 0; }

}  // namespace

const CodedChoice& SettingsChoiceItems(SettingsChoice choice) {
    // Each table is built on its first use and then shared for the rest of the run.
    static const CodedChoice uartBaud(kUartBaudItems, kUartBaudCodes);
    static const CodedChoice uartData(kUartDataItems, kUartDataCodes);
    static const CodedChoice pocsagBaud(kPocsagBaudItems, kPocsagBaudCodes);
    static const CodedChoice pocsagType(kPocsagTypeItems, kPocsagTypeCodes);
    static const CodedChoice encoderType(kEncoderTypeItems, kEncoderTypeCodes);
    static const CodedChoice funBit(kFunBitItems, kFunBitCodes);
    static const CodedChoice txTimeoutStep(kTxTimeoutStepItems, kTxTimeoutStepCodes);
    static const CodedChoice waveOut(kWaveOutItems, kWaveOutCodes);
    static const CodedChoice tuningStep(kTuningStepItems, kTuningStepCodes);
    switch (choice) {
        case SettingsChoice::UartBaud: return uartBaud;
        case SettingsChoice::UartData: return uartData;
        case SettingsChoice::PocsagBaud: return pocsagBaud;
        case SettingsChoice::PocsagType: return pocsagType;
        case SettingsChoice::EncoderType: return encoderType;
        case SettingsChoice::FunBit: return funBit;
        case SettingsChoice::TxTimeoutStep: return txTimeoutStep;
        case SettingsChoice::WaveOut: return waveOut;
        case SettingsChoice::TuningStep: return tuningStep;
    }
    return uartBaud;
}

std::optional<int> ShownSettingsChoice(const SettingsRecord& settings, SettingsChoice choice) {
    // Example: a PocsagBaud byte of 2 shows item 1, "1200 bps"; a byte of 0 matches no code, so no
    // item stands for it.
    return SettingsChoiceItems(choice).IndexOf(*ChoiceByte(settings, choice));
}

bool KeepsSelectionForUnknownByte(SettingsChoice choice) {
    // True for exactly two of the nine choices; the caller decides what keeping the selection
    // means.
    return choice == SettingsChoice::TxTimeoutStep || choice == SettingsChoice::WaveOut;
}

void StoreSettingsChoice(SettingsRecord& settings, SettingsChoice choice, int itemIndex) {
    const auto code = SettingsChoiceItems(choice).CodeOf(itemIndex);
    // When CodeOf gives no code, the byte keeps its old value.
    if (code) *ChoiceByte(settings, choice) = static_cast<Byte>(*code);
}

bool IsChecked(const SettingsRecord& settings, SettingsCheck check) {
    // Only the exact checked byte counts. A busy-lockout byte of 2 shows unchecked, and so does an
    // invert-polarity byte of 2, since only 0 means checked there.
    return *CheckByte(settings, check) == CheckedByte(check);
}

// Always writes 0 or 1, so a stray byte read from a file is normalised once the box is stored.
void StoreCheck(SettingsRecord& settings, SettingsCheck check, bool checked) {
    *CheckByte(settings, check) = checked ? CheckedByte(check) : UncheckedByte(check);
}

std::string ChannelNumberText(const SettingsRecord& settings) {
    char text[8];
    // Two upper-case hex digits: byte 10 gives "0A" and 255 gives "FF", well within the eight-byte
    // buffer.
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(settings.channelNumber));
    return text;
}

}  // namespace mq
