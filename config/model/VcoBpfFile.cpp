#include "config/model/VcoBpfFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <vector>

namespace mq {

namespace {

constexpr int kMaxDataLines = kTuningEntries;
constexpr double kFullScaleVolts = 3.3;   // the tuning DAC's reference
constexpr double kDacSteps = 256.0;
constexpr int kWideStepKHz = 1000;        // tuning step "1   M"
constexpr int kNarrowStepKHz = 500;       // tuning step "500 K"
constexpr char kTab = '\t';
constexpr char kCommentMark = '!';
constexpr char kAnsiCommentMark = '\xC8';

// Field numbers of a data line.
constexpr int kFrequencyField = 2;
constexpr int kVcoTxField = 3;
constexpr int kBpfTxField = 4;
constexpr int kVcoRxField = 5;
constexpr int kBpfRxField = 6;

struct TableColumn {
    TuningTable table;
    int field;
};
// Columns in the order they stand on a line.
constexpr TableColumn kColumns[] = {{TuningTable::VcoTx, kVcoTxField},
                                    {TuningTable::BpfTx, kBpfTxField},
                                    {TuningTable::VcoRx, kVcoRxField},
                                    {TuningTable::BpfRx, kBpfRxField}};

std::string_view TrimFieldBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Blanks around a number are tolerated, and so is an explicit plus sign.
std::string_view FieldNumberText(std::string_view text) {
    text = TrimFieldBlanks(text);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

std::optional<std::int64_t> FieldInteger(std::string_view text) {
    text = FieldNumberText(text);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<double> FieldNumber(std::string_view text) {
    text = FieldNumberText(text);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Frequency field in kHz to Hz; the result must fit the record's 32-bit field.
std::optional<std::int32_t> FrequencyHz(std::string_view line) {
    const std::optional<std::int64_t> kHz = FieldInteger(GetField(line, "\t", kFrequencyField));
    if (!kHz || *kHz > std::numeric_limits<std::int32_t>::max() / 1000 ||
        *kHz < std::numeric_limits<std::int32_t>::min() / 1000) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*kHz * 1000);
}

enum class VoltsField { Byte, NotANumber, OutOfRange };

// Volts back to the DAC byte, truncated toward zero; a value the byte cannot hold is refused rather than
// wrapped into a wrong tuning value.
VoltsField TableByte(std::string_view line, int field, Byte& byte) {
    const std::optional<double> volts = FieldNumber(GetField(line, "\t", field));
    if (!volts || !std::isfinite(*volts)) return VoltsField::NotANumber;
    const double value = std::trunc(*volts / kFullScaleVolts * kDacSteps);
    if (!(value >= 0.0 && value <= 255.0)) return VoltsField::OutOfRange;
    byte = static_cast<Byte>(value);
    return VoltsField::Byte;
}

// "0" followed by the volts with two decimals and at least two characters. Formatted without the C
// locale so that the decimal point is a point whatever locale the program runs in.
std::string VoltsText(Byte value) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value * kFullScaleVolts / kDacSteps,
                                      std::chars_format::fixed, 2);
    std::string text = "0";
    text.append(digits, result.ptr);
    return text;
}

std::vector<std::string_view> DataLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    while (begin <= text.size() && lines.size() < static_cast<std::size_t>(kMaxDataLines)) {
        std::size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(begin, end - begin);
        if (!line.empty() && line.front() != kCommentMark && line.front() != kAnsiCommentMark) {
            lines.push_back(line);
        }
        begin = end + 1;
    }
    return lines;
}

}  // namespace

std::string GetField(std::string_view text, std::string_view separator, int n) {
    if (text.empty() || n <= 0) return " ";
    if (separator.empty()) separator = ",";
    int field = 1;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find(separator, begin);
        if (end == std::string_view::npos) {
            // The rest after the last separator counts only when it holds something.
            if (field == n && begin < text.size()) return std::string(text.substr(begin));
            return "";
        }
        if (field == n) return std::string(text.substr(begin, end - begin));
        ++field;
        begin = end + separator.size();
    }
}

std::string FormatVcoBpfFile(const SettingsRecord& settings) {
    const int stepKHz = settings.tuningStep == 1 ? kWideStepKHz : kNarrowStepKHz;
    std::string text;
    for (int point = 1; point <= kMaxDataLines; ++point) {
        char head[32];
        std::snprintf(head, sizeof head, "%02d%c%d", point, kTab,
                      settings.startFrequency / 1000 + (point - 1) * stepKHz);
        text += head;
        for (const TableColumn& column : kColumns) {
            text += kTab;
            text += VoltsText(settings.tuning[static_cast<int>(column.table)][point - 1]);
        }
        text += "\r\n";
    }
    text += kCommentMark;
    return text;
}

FileMessage VcoBpfFileRead::Message() const {
    if (!voltageOutOfRange) return kVcoBpfFileErrorMessage;
    messageText_ = "Voltage out of range (0 - 3.3 V) at point " + std::to_string(point) + ".";
    return FileMessage{messageText_.c_str(), kVcoBpfFileErrorMessage.caption, FileMessage::Buttons::Ok,
                       FileMessage::Icon::None};
}

VcoBpfFileRead ReadVcoBpfText(std::string_view text) {
    VcoBpfFileRead read;
    const std::vector<std::string_view> lines = DataLines(text);
    if (lines.size() < 2) return read;  // the step needs a second line

    VcoBpfFileContents contents;
    const std::optional<std::int32_t> start = FrequencyHz(lines.front());
    const std::optional<std::int32_t> stop = FrequencyHz(lines.back());
    // The second point's frequency only decides the step. It is read as a 32-bit number, as the first and
    // last are: a larger one is no number here, and could not overflow the difference below.
    const std::optional<std::int64_t> secondKHz = FieldInteger(GetField(lines[1], "\t", kFrequencyField));
    if (!start || !stop || !secondKHz || *secondKHz < std::numeric_limits<std::int32_t>::min() ||
        *secondKHz > std::numeric_limits<std::int32_t>::max())
        return read;
    contents.startFrequency = *start;
    contents.stopFrequency = *stop;
    contents.tuningStep = *secondKHz - *start / 1000 == kWideStepKHz ? 1 : 0;
    contents.pointCount = static_cast<int>(lines.size());

    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const TableColumn& column : kColumns) {
            Byte& byte = contents.tuning[static_cast<int>(column.table)][i];
            switch (TableByte(lines[i], column.field, byte)) {
                case VoltsField::Byte: break;
                case VoltsField::NotANumber: return read;
                case VoltsField::OutOfRange:
                    read.voltageOutOfRange = true;
                    read.point = static_cast<int>(i) + 1;
                    return read;
            }
        }
    }
    read.contents = contents;
    return read;
}

std::optional<VcoBpfFileContents> ParseVcoBpfFile(std::string_view text) {
    return ReadVcoBpfText(text).contents;
}

void ApplyVcoBpfFile(const VcoBpfFileContents& contents, DataImage& image) {
    SettingsRecord& s = image.settings;
    s.startFrequency = contents.startFrequency;
    s.stopFrequency = contents.stopFrequency;
    s.tuningStep = contents.tuningStep;
    for (int table = 0; table < 4; ++table) {
        for (int i = 0; i < contents.pointCount; ++i) s.tuning[table][i] = contents.tuning[table][i];
    }
    image.vcoFileLoaded = true;
}

VcoBpfFileRead ReadVcoBpfFile(const std::string& utf8Path) {
    const std::optional<std::vector<Byte>> bytes =
        ReadFileBytes(utf8Path, std::numeric_limits<std::size_t>::max());
    if (!bytes) return {};
    return ReadVcoBpfText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool SaveVcoBpfFile(const SettingsRecord& settings, const std::string& utf8Path,
                    const std::string& utf8BackupFolder) {
    const std::string text = FormatVcoBpfFile(settings);
    const std::span<const Byte> bytes(reinterpret_cast<const Byte*>(text.data()), text.size());
    return WriteFileWithBackup(utf8Path, bytes, utf8BackupFolder, kVcoBpfBackupExtension);
}

}  // namespace mq
