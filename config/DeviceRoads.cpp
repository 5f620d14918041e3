/*
 * Runs the transmitter's roads: the link read, Read, Write, serial programming and the two resets,
 * each a fixed order of DeviceIo frames over the main port. Every public road runs inside Guarded,
 * which turns a port exception into a PortError result, and every road returns a RoadEnd with its
 * outcome and the control states the window should apply. The roads share the DataImage: reads
 * copy received blocks into it and writes send from it, while scope guards tie the LO offset
 * folding and probe mode to their block. OpenDeviceLink opens the port at 19200, pulses RTS and
 * probes the link, and the roads close the port again on their way out.
 */
#include "config/DeviceRoads.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "config/model/LoOffset.h"
#include "config/model/RfLimits.h"

namespace mq {

namespace {

constexpr DWORD kLinkBaud = 19200;
constexpr DWORD kResetLinkBaud = 9600;
constexpr int kLinkFraming = static_cast<int>(CommFraming::EightNoneOne);
constexpr int kTwoStopFraming = static_cast<int>(CommFraming::EightNoneTwo);
constexpr DWORD kRtsSettleMs = 100;  // the transmitter needs this long after the RTS pulse
// ResetAndLinkRoad waits for an answer up to this many times.
constexpr int kResetAndLinkAckTries = 3;

constexpr int kModelProgressMax = 2;  // the link read shows the model read as two steps
constexpr int kRssiProgressMax = 2;
constexpr int kVersionOnLinkSize = 16;  // the link read asks for the marker byte too
// Read asks only for the two version bytes; the marker byte is read on the link read alone.
constexpr int kVersionOnReadSize = 2;
constexpr int kCapcodeReadProgressMax = 9990;
constexpr int kCapcodeWriteProgressMax = 22000;
constexpr int kFirstVersionWithRfLimits = 300;
// The model block holds the model name in its first 15 bytes, then the settings block's checksum,
// low byte at 15 and high byte at 16.
constexpr std::size_t kModelNameSize = 15;
constexpr std::size_t kModelSumLow = 15;
constexpr std::size_t kModelSumHigh = 16;
// Offset of the marker byte in the 16-byte version read of the link road.
constexpr std::size_t kVersionMarkerIndex = 2;

// Message texts and captions, as the user has always seen them.
constexpr const char kPortInUse[] = "Error opening comm port. Port already in use?";
constexpr const char kPortNotOpened[] = "Error opening comm port.";
constexpr const char kTargetNotFound[] = "The target board is not found !";
constexpr const char kWrongModel[] = "This model is not MQ860EN. This model is";
constexpr const char kEepromError[] = "EEPROMs data Error !";
constexpr const char kRfLimitsError[] =
    "Start Operating frequency\r\nEnd Operating frequency\r\nChannel Spaceing\r\nPLL OSC Frequency error !";
constexpr const char kSerialChecksumError[] = "Serial No. Checksum Error !";
constexpr const char kSerialChecksumCaption[] = "MQ860EN";
constexpr const char kReadSuccess[] = "Read Success!";
constexpr const char kReadError[] = "Read Error! ";
constexpr const char kHtag[] = "Htag = ";
constexpr const char kTransmitError[] = "Transmit Error!";
constexpr const char kTransmitSuccess[] = "Transmit Success!";

// Status panel texts.
constexpr const char kStatusError[] = " Error";
constexpr const char kStatusReady[] = " Ready";
constexpr const char kStatusReadyDots[] = " Ready.....";
constexpr const char kStatusReadySpaced[] = "  Ready .....";
constexpr const char kStatusReadOnLink[] = " Read ......";
constexpr const char kStatusReading[] = " Reading.....";
constexpr const char kStatusErasing[] = " Erasing.....";
constexpr const char kStatusWriting[] = " Writing.....";
constexpr const char kStatusVerifying[] = " Verifying.....";
constexpr const char kStatusReset[] = " Reset....";
constexpr const char kStatusResetSuccess[] = " Reset Success";

// After a link read only these two pages show values that came from the device.
constexpr PageSet kPagesAfterLink{.protocolSetting = true, .systemConfig = true};
constexpr PageSet kAllPages{.capcodes = true, .channels = true, .protocolSetting = true, .systemConfig = true};

// Keeps the LO offset folded into the RX N words while the image goes out, and takes it out again on
// every way out of the road, so a failed write never leaves the image holding stored words.
class LoOffsetFolded {
public:
    // Folding happens on construction and removal on destruction, so every return and every
    // exception out of WriteImage's block restores the RX words.
    explicit LoOffsetFolded(SettingsRecord& settings) : settings_(settings) { AddLoOffsetToRxWords(settings_); }
    ~LoOffsetFolded() { RemoveLoOffsetFromRxWords(settings_); }
    LoOffsetFolded(const LoOffsetFolded&) = delete;
    LoOffsetFolded& operator=(const LoOffsetFolded&) = delete;

private:
    SettingsRecord& settings_;
};

// Probe mode lasts exactly as long as the probe: a port error inside it must not leave every later
// receive quiet and quick.
class ProbeModeScope {
public:
    // Set on construction and cleared on destruction, so an ECommError thrown by the probe still
    // turns probe mode off.
    explicit ProbeModeScope(DeviceIo& io) : io_(io) { io_.SetProbeMode(true); }
    ~ProbeModeScope() { io_.SetProbeMode(false); }
    ProbeModeScope(const ProbeModeScope&) = delete;
    ProbeModeScope& operator=(const ProbeModeScope&) = delete;

private:
    DeviceIo& io_;
};

std::string ModelNameText(std::span<const Byte> name) {
    // The name ends at its first zero byte; with no zero all 15 bytes are taken.
    return std::string(name.begin(), std::find(name.begin(), name.end(), Byte{0}));
}

bool IsOurModel(std::span<const Byte> name) {
    // The expected name is the model name padded with zeros to 15 bytes, so a match needs the
    // exact name followed only by zeros.
    std::array<Byte, kModelNameSize> expected{};
    std::memcpy(expected.data(), kModelName, sizeof kModelName - 1);
    return std::equal(name.begin(), name.end(), expected.begin(), expected.end());
}

std::span<Byte> CapcodeTableBlock(DataImage& image, int k) {
    const std::span<Byte> table = BytesOf(image.capcodes);
    const std::size_t offset = DeviceMap::kBlockSize * static_cast<std::size_t>(k);
    // The last block holds only what is left of the table, so its span may be shorter than a full
    // block.
    return table.subspan(offset, std::min(DeviceMap::kBlockSize, table.size() - offset));
}

std::uint32_t CapcodeBlockAddress(int k) {
    // Block k sits k whole blocks past the start of the capcode area.
    return DeviceMap::kCapcodeArea + static_cast<std::uint32_t>(DeviceMap::kBlockSize * static_cast<std::size_t>(k));
}

}  // namespace

DeviceRoads::DeviceRoads(TCommPort& mainPort, TCommPort& checkPort, DataImage& image, DeviceRoadUi& ui)
    : checkPort_(checkPort), image_(image), ui_(ui), io_(mainPort, image, ui) {}

std::string DeviceRoads::PortName() const {
    // The stored index is zero-based: index 4 gives "COM5".
    return "COM" + std::to_string(image_.comPortIndex + 1);
}

// ---- shared steps -------------------------------------------------------------------------------------

void DeviceRoads::Notify(const std::string& text) {
    ui_.ShowNotice(Notice{text, "", NoticeStyle::Plain});
}

void DeviceRoads::ClosePort() {
    io_.Port().Close();
}

// Configure opens the port; a failure is told once, and the port is closed before false returns.
bool DeviceRoads::OpenPort(TCommPort& port, DWORD baud, int framing, bool purge) {
    try {
        port.Configure(baud, PortName(), framing);
        if (purge) port.Purge();
        return true;
    } catch (const ECommError& error) {
        Notify(error.ErrorCode() == ECommError::OpenOrRtsFailed ? kPortInUse : kPortNotOpened);
    }
    port.Close();
    return false;
}

bool DeviceRoads::OpenDeviceLink() {
    TCommPort& port = io_.Port();
    if (!OpenPort(port, kLinkBaud, kLinkFraming, true)) return false;
    // The transmitter needs the RTS pulse and 100 ms to settle; the purge then drops whatever
    // arrived during the pulse and the wait.
    port.PulseRts(true);
    Sleep(kRtsSettleMs);
    port.Purge();

    // The flag is cleared just before the probe so that the test below sees only the probe's
    // result.
    io_.ClearErrorFlag();
    {
        ProbeModeScope probe(io_);
        io_.SendDeviceCommand(0, 0, DeviceCommand::LinkProbe);
    }
    // A failed probe is quiet; the road that called tells the user with "The target board is not
    // found !".
    if (!io_.ErrorFlag()) return true;
    port.Close();
    return false;
}

// The reset-and-link command goes out at 9600 baud with two stop bits and no purge.
bool DeviceRoads::OpenDeviceLink9600() {
    ClosePort();
    return OpenPort(io_.Port(), kResetLinkBaud, kTwoStopFraming, false);
}

bool DeviceRoads::OpenCheckPort() {
    // Closing first lets each showing of the connection dialog open the port afresh.
    checkPort_.Close();
    return OpenPort(checkPort_, kLinkBaud, kTwoStopFraming, false);
}

bool DeviceRoads::CheckProbe(const std::function<bool()>& cancelled) {
    // If OpenCheckPort failed, each attempt fails here without writing.
    if (!checkPort_.IsOpen()) return false;
    const Byte probe = DeviceProtocol::kCheckProbe;
    checkPort_.Write(&probe, 1);
    DWORD available = 0;
    if (WaitForInput(checkPort_, ui_, DeviceWaits::kCheckProbePollMs, DeviceWaits::kCheckProbePollLimit, available,
                     cancelled) != PollResult::Data)
        return false;
    // Any byte other than ACK fails the attempt and leaves the port open for the next one; on ACK
    // the port is closed, since the check port uses the same COM name the link read is about to
    // open.
    if (checkPort_.ReadByte() != DeviceProtocol::kAck) return false;
    checkPort_.Close();
    return true;
}

// Tells the user, closes the main port and returns NoDevice with the control states the caller
// passes.
RoadEnd DeviceRoads::TargetNotFound(const char* readyStatus, const ControlStates& controls) {
    ui_.SetStatusText(kStatusError);
    Notify(kTargetNotFound);
    ClosePort();
    ui_.SetProgressPosition(0);
    ui_.SetStatusText(readyStatus);
    return RoadEnd{RoadOutcome::NoDevice, controls};
}

// Any ECommError thrown inside the road ends here; a second error while closing is swallowed so
// the first one is what the caller gets.
RoadEnd DeviceRoads::Guarded(const ControlStates& onPortError, const std::function<RoadEnd()>& road) {
    try {
        return road();
    } catch (const ECommError& error) {
        // The image has been put right by the road's guards while the error left it; what is left is the
        // port, which the next road reopens anyway.
        try {
            ClosePort();
        } catch (const ECommError&) {
        }
        return RoadEnd{RoadOutcome::PortError, onPortError, error};
    }
}

void DeviceRoads::ShowVersionBytes(Byte major, Byte minor, std::optional<Byte> marker) {
    // Both bytes 0xFF or both 0 mean the device holds no version: the text is emptied and
    // firmwareVersion set to 0, which leads the link read to the band choice. Major 3, minor 5
    // shows "3.05" and stores 305.
    const bool none = (major == 0xFF && minor == 0xFF) || (major == 0 && minor == 0);
    if (none) {
        ui_.ShowVersion("");
        image_.firmwareVersion = 0;
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", major, minor);
    ui_.ShowVersion(text);
    image_.firmwareVersion = major * 100 + minor;
    // Only the link read passes a marker; an 'R' or 'r' there turns the marker on.
    if (marker) ui_.ShowRohsMarker(*marker == 'R' || *marker == 'r');
}

// A received block replaces the image's RF info only when it is not blank and parses; otherwise
// the limits already in the image are shown, if they parse, and the error message follows.
void DeviceRoads::ShowRfLimits(const std::optional<std::vector<Byte>>& received) {
    bool taken = false;
    if (received && !IsBlank(*received)) {
        RfInfoBlock block{};
        std::memcpy(&block, received->data(), sizeof block);
        if (ParseRfLimits(block)) {
            image_.rfInfo = block;
            taken = true;
        }
    }
    if (const auto limits = ParseRfLimits(image_.rfInfo)) {
        ui_.ShowRfLimits(RfLimitsTextOf(*limits));
        // The start and stop frequencies are kept in the settings in their own unit, scaled by
        // kHzPerRfUnit.
        image_.settings.startFrequency = limits->start * kHzPerRfUnit;
        image_.settings.stopFrequency = limits->stop * kHzPerRfUnit;
    }
    if (!taken) Notify(kRfLimitsError);
}

// The serial block enters the image only when its checksum holds; on a mismatch the image keeps
// its previous block and the caller tells the user.
bool DeviceRoads::TakeSerialBlock(const std::vector<Byte>& data) {
    SerialBlock block{};
    std::copy_n(data.begin(), block.size(), block.begin());
    if (!SerialChecksumOk(block)) return false;
    image_.serial = block;
    ui_.ShowSerialNumber(SerialNumberText(block));
    return true;
}

void DeviceRoads::SerialChecksumMessage() {
    ui_.ShowNotice(Notice{kSerialChecksumError, kSerialChecksumCaption, NoticeStyle::Exclamation});
}

// ---- the link read -------------------------------------------------------------------------------------

RoadEnd DeviceRoads::ReadDeviceOnLink() {
    return Guarded({}, [this] { return ReadDeviceOnLinkSteps(); });
}

// The main port may still be open after an earlier road, such as a Write that stopped at a verify
// mismatch, so it is closed before the link opens.
RoadEnd DeviceRoads::ReadDeviceOnLinkSteps() {
    ClosePort();
    if (!OpenDeviceLink()) return TargetNotFound(kStatusReady, {});
    TCommPort& port = io_.Port();

    io_.ClearErrorFlag();
    ui_.SetStatusText(kStatusReadOnLink);
    ui_.SetProgressMax(kModelProgressMax);
    ui_.SetProgressPosition(0);
    port.Purge();
    // The model block is read first: a device of another model must stop the road before anything
    // enters the image.
    const auto model = io_.ReadBlock(DeviceMap::kModelBlock, kModelBlockSize);
    if (!model) {
        ClosePort();
        return RoadEnd{RoadOutcome::TransmitError};
    }
    const std::span<const Byte> name(model->data(), kModelNameSize);
    // A blank name, as on a device that was never written, is accepted as this model.
    if (!IsBlank(name) && !IsOurModel(name)) {
        Notify(kWrongModel + ModelNameText(name));
        ClosePort();
        ui_.CloseMainWindow();
        return RoadEnd{RoadOutcome::WrongModel};
    }
    std::copy(model->begin(), model->end(), image_.model.begin());

    ui_.SetStatusText(kStatusReadOnLink);
    ui_.SetProgressMax(static_cast<int>(DeviceMap::kBlockSize));
    ui_.SetProgressPosition(0);
    port.Purge();
    const auto settings = io_.ReadBlock(DeviceMap::kSettingsBlock, DeviceMap::kBlockSize);
    if (!settings) {
        ClosePort();
        return RoadEnd{RoadOutcome::TransmitError};
    }
    const Byte sumLow = (*model)[kModelSumLow];
    const Byte sumHigh = (*model)[kModelSumHigh];
    // The check runs only when neither stored byte is 0xFF; a mismatch only warns, and the road
    // goes on taking values.
    if (sumLow != 0xFF && sumHigh != 0xFF) {
        const std::uint16_t sum = Sum16(*settings);
        if ((sum & 0xFF) != sumLow || (sum >> 8) != sumHigh) Notify(kEepromError);
    }

    // Only the transmitter's live values are taken here; the rest of the block stays the user's.
    SettingsRecord received{};
    std::memcpy(&received, settings->data(), sizeof received);
    SettingsRecord& record = image_.settings;
    std::copy(std::begin(received.delay), std::end(received.delay), std::begin(record.delay));
    record.preamble = received.preamble;
    record.loOffset = received.loOffset;

    // From here on the image holds new values: every way out shows them.
    auto failed = [this] {
        ClosePort();
        ui_.RefreshPages(kPagesAfterLink);
        return RoadEnd{RoadOutcome::TransmitError};
    };

    ui_.SetProgressPosition(0);
    ui_.SetStatusText(kStatusReady);
    ui_.SetProgressMax(kRssiProgressMax);
    ui_.SetProgressPosition(0);
    port.Purge();
    const auto rssi = io_.ReadBlock(DeviceMap::kRssiPair, DeviceMap::kRssiPairSize);
    if (!rssi) return failed();
    // The pair holds two bytes: S RSSI first, then N RSSI.
    record.sRssi = (*rssi)[0];
    record.nRssi = (*rssi)[1];

    ui_.SetProgressPosition(0);
    ui_.SetProgressMax(static_cast<int>(DeviceMap::kTuningTablesSize));
    ui_.SetProgressPosition(0);
    port.Purge();
    const auto tuning = io_.ReadBlock(DeviceMap::kTuningTables, DeviceMap::kTuningTablesSize);
    if (!tuning) return failed();
    std::memcpy(record.tuning, tuning->data(), sizeof record.tuning);

    ui_.SetProgressPosition(0);
    ui_.SetProgressMax(kVersionOnLinkSize);
    ui_.SetProgressPosition(0);
    port.Purge();
    const auto version = io_.ReadBlock(DeviceMap::kVersion, kVersionOnLinkSize);
    if (!version) return failed();
    record.versionMajor = (*version)[0];
    record.versionMinor = (*version)[1];
    ShowVersionBytes(record.versionMajor, record.versionMinor, (*version)[kVersionMarkerIndex]);

    ui_.SetProgressPosition(0);
    ui_.SetStatusText(kStatusReady);
    // firmwareVersion was just set by ShowVersionBytes from the two version bytes.
    if (image_.firmwareVersion < kFirstVersionWithRfLimits) {
        ui_.ShowBandChoice();
    } else {
        ui_.SetProgressMax(static_cast<int>(kRfInfoBlockSize));
        ui_.SetProgressPosition(0);
        port.Purge();
        const auto rf = io_.ReadBlock(DeviceMap::kRfInfoBlock, kRfInfoBlockSize);
        if (!rf) return failed();
        ui_.SetProgressPosition(0);
        ui_.SetStatusText(kStatusReady);
        ShowRfLimits(rf);
    }

    ClosePort();
    ui_.RefreshPages(kPagesAfterLink);
    // A finished link read enables both Read and Write.
    return RoadEnd{RoadOutcome::Success, {.read1 = true, .write1 = true}};
}

// ---- Read ----------------------------------------------------------------------------------------------

RoadEnd DeviceRoads::ReadRoad() {
    return Guarded({.read1 = true}, [this] { return ReadRoadSteps(); });
}

RoadEnd DeviceRoads::ReadRoadSteps() {
    const ControlStates readEnd{.read1 = true};
    // The transmitter sometimes misses the first probe after the port opens: one more try.
    if (!OpenDeviceLink() && !OpenDeviceLink()) return TargetNotFound(kStatusReadyDots, readEnd);
    TCommPort& port = io_.Port();

    // The link probe cleared the flag too; clearing it again starts the road's own frames from a
    // clean state.
    io_.ClearErrorFlag();
    ui_.SetStatusText(kStatusReading);
    ui_.SetProgressMax(static_cast<int>(DeviceMap::kBlockSize));
    ui_.SetProgressPosition(0);
    port.Purge();

    // A failure leaves what was already taken in the image, and shows it: pages that kept showing the
    // values the image no longer holds would have the next Save or Write send what the user never saw.
    PageSet changed{};
    auto failed = [&](RoadOutcome outcome) {
        if (changed != PageSet{}) ui_.RefreshPages(changed);
        return RoadEnd{outcome, readEnd};
    };

    // Blocks are read only where the image holds data: a blank settings shadow is left as it is.
    if (!IsBlank(image_.settingsShadow)) {
        const auto block = io_.ReadBlock(DeviceMap::kSettingsBlock, DeviceMap::kBlockSize);
        if (!block) return failed(RoadOutcome::TransmitError);
        std::copy(block->begin(), block->end(), image_.settingsShadow.begin());
    }

    ui_.SetProgressPosition(0);
    ui_.SetStatusText(kStatusReadyDots);
    ui_.SetStatusText(kStatusReading);
    ui_.SetProgressMax(kCapcodeReadProgressMax);
    ui_.SetProgressPosition(0);
    port.Purge();
    for (int k = 0; k < DeviceMap::kCapcodeBlockCount; ++k) {
        const std::span<Byte> tableBlock = CapcodeTableBlock(image_, k);
        // Capcode blocks that are blank in the image are skipped and stay blank.
        if (IsBlank(tableBlock)) continue;
        const auto block = io_.ReadBlock(CapcodeBlockAddress(k), DeviceMap::kBlockSize);
        if (!block) return failed(RoadOutcome::TransmitError);
        // The fifth block holds more than the table: only the table's part is taken.
        std::copy_n(block->begin(), tableBlock.size(), tableBlock.begin());
        changed.capcodes = true;
    }

    // The settings record is rebuilt from the shadow just read, so every page may now differ from
    // what it shows.
    image_.TakeRecordFromShadow();
    // The record now holds the stored RX words; take the LO offset out at once, so that no way out of
    // the road leaves it folded in (a later Write would fold it in a second time).
    RemoveLoOffsetFromRxWords(image_.settings);
    changed = kAllPages;

    // The serial block is read after the capcodes and settings; a failure here closes the port and
    // refreshes all pages.
    const auto serial = io_.ReadBlock(DeviceMap::kSerialBlock, kSerialBlockSize);
    if (!serial) {
        ClosePort();
        ui_.SetProgressPosition(0);
        return failed(RoadOutcome::TransmitError);
    }
    // A serial block whose checksum fails is not taken; the road ends with its own outcome and
    // message.
    if (!TakeSerialBlock(*serial)) {
        ClosePort();
        SerialChecksumMessage();
        ui_.SetStatusText(kStatusReadySpaced);
        ui_.SetProgressPosition(0);
        return failed(RoadOutcome::SerialChecksumError);
    }

    const auto version = io_.ReadBlock(DeviceMap::kVersion, kVersionOnReadSize);
    if (!version) return failed(RoadOutcome::TransmitError);
    image_.settings.versionMajor = (*version)[0];
    image_.settings.versionMinor = (*version)[1];

    ClosePort();
    ui_.SetProgressPosition(0);
    Notify(kReadSuccess);
    ui_.SetStatusText(kStatusReadyDots);
    // No marker is passed, so the marker shown by the last link read stays as it is.
    ShowVersionBytes(image_.settings.versionMajor, image_.settings.versionMinor, std::nullopt);
    ui_.RefreshPages(kAllPages);
    return RoadEnd{RoadOutcome::Success, readEnd};
}

// ---- Write and serial programming ----------------------------------------------------------------------

RoadEnd DeviceRoads::WriteRoad() {
    return Guarded({.write1 = true}, [this] { return WriteImage(WriteKind::Image); });
}

RoadEnd DeviceRoads::SerialProgrammingRoad(std::string_view serialText) {
    // The checksum goes with the characters at once: a failed road must not leave a block in the image
    // whose checksum belongs to the previous number.
    image_.serial = MakeSerialBlock(std::string(serialText.substr(0, kSerialNumberLength)));
    return Guarded({.write1 = true}, [this] { return WriteImage(WriteKind::ImageAndSerialNumber); });
}

RoadEnd DeviceRoads::WriteImage(WriteKind kind) {
    const ControlStates writeEnd{.write1 = true};
    ClosePort();
    // Set in the image before any block goes out, so it is part of what the shadow and the device
    // receive.
    image_.settings.channelNumber = 0xFF;
    ui_.ShowStatusBar();
    ui_.SetStatusText(kStatusVerifying);
    if (!OpenDeviceLink()) {
        // The port is closed already; TargetNotFound's close changes nothing.
        return TargetNotFound(kStatusReadyDots, writeEnd);
    }

    // A plain Write first reads and checks the serial block; serial programming skips this because
    // it writes its own block.
    if (kind == WriteKind::Image) {
        // Write is left enabled as every other failure of this road leaves it: a device whose serial
        // block cannot be read must not lock the user out of writing until the next link.
        const ControlStates serialEnd{.read1 = true, .write1 = true};
        const auto serial = io_.ReadBlock(DeviceMap::kSerialBlock, kSerialBlockSize);
        if (!serial) {
            ui_.SetProgressPosition(0);
            return RoadEnd{RoadOutcome::TransmitError, serialEnd};
        }
        if (!TakeSerialBlock(*serial)) {
            ClosePort();
            SerialChecksumMessage();
            ui_.SetStatusText(kStatusReadySpaced);
            ui_.SetProgressPosition(0);
            return RoadEnd{RoadOutcome::SerialChecksumError, serialEnd};
        }
    }

    // Success enables the reset button as well as Write.
    RoadEnd end{RoadOutcome::Success, {.write1 = true, .btReset = true}};
    {
        const LoOffsetFolded folded(image_.settings);
        bool verifyFailed = false;
        // The serial block is written only after the image blocks and their verify have succeeded,
        // and only for serial programming.
        const bool written = WriteBlocks(verifyFailed) &&
                             (kind == WriteKind::Image || WriteSerialBlock(verifyFailed));
        // Returning here still runs the guard's destructor, so the LO offset leaves the RX words
        // on this path too.
        if (verifyFailed) {
            // Told already; the port stays open and the next road closes it before it opens.
            return RoadEnd{RoadOutcome::VerifyMismatch, writeEnd};
        }
        ui_.SetProgressPosition(0);
        ui_.SetStatusText(kStatusReadyDots);
        if (!written || io_.ErrorFlag()) {
            // A missing answer has been told by the frame layer; a refused one has not.
            if (!io_.ErrorShown()) Notify(kTransmitError);
            end = RoadEnd{RoadOutcome::TransmitError, writeEnd};
        } else {
            Notify(kTransmitSuccess);
        }
    }
    ui_.SetProgressPosition(0);
    ClosePort();
    ui_.SetStatusText(kStatusReadyDots);
    return end;
}

// Reads back as many bytes as expected holds; a missing reply returns false with verifyFailed
// untouched, while a mismatch tells the user with the read frame's sequence number and sets
// verifyFailed.
bool DeviceRoads::VerifyBlock(std::uint32_t address, std::span<const Byte> expected, bool& verifyFailed) {
    const auto data = io_.ReadBlock(address, expected.size());
    if (!data) return false;
    if (std::equal(data->begin(), data->end(), expected.begin(), expected.end())) return true;
    ui_.SetProgressPosition(0);
    Notify(std::string(kReadError) + kHtag + std::to_string(io_.Sequence()));
    verifyFailed = true;
    return false;
}

bool DeviceRoads::WriteBlocks(bool& verifyFailed) {
    TCommPort& port = io_.Port();
    ui_.SetStatusText(kStatusErasing);
    // The erase goes first, so capcode blocks left blank in the image are not written and stay
    // erased on the device.
    if (!io_.SendDeviceCommand(DeviceMap::kCapcodeArea, 0, DeviceCommand::Erase)) return false;

    // The LO offset is already folded into the record here, so the shadow carries the device's
    // form of the RX words.
    image_.PrepareShadowFromRecord();
    ui_.SetStatusText(kStatusWriting);
    if (!IsBlank(image_.settingsShadow) &&
        !io_.SendDeviceCommand(DeviceMap::kSettingsBlock, DeviceMap::kBlockSize, DeviceCommand::Write,
                               ImageArea::Settings))
        return false;
    ui_.SetStatusText(kStatusVerifying);
    // The purge drops anything left on the line so the verify read's reply is the first thing
    // received.
    port.Purge();
    if (!VerifyBlock(DeviceMap::kSettingsBlock, image_.settingsShadow, verifyFailed)) return false;

    ui_.SetProgressPosition(0);
    ui_.SetStatusText(kStatusReadyDots);
    ui_.SetStatusText(kStatusWriting);
    ui_.SetProgressMax(kCapcodeWriteProgressMax);
    ui_.SetProgressPosition(0);
    for (int k = 0; k < DeviceMap::kCapcodeBlockCount; ++k) {
        const std::uint32_t address = CapcodeBlockAddress(k);
        const auto bytes = ImageBytes(image_, ImageArea::Capcodes, address, DeviceMap::kBlockSize);
        if (!IsBlank(bytes) &&
            !io_.SendDeviceCommand(address, DeviceMap::kBlockSize, DeviceCommand::Write, ImageArea::Capcodes))
            return false;
        // The progress grows by k blocks at step k: by 0, one block, two blocks and so on.
        ui_.AdvanceProgress(static_cast<int>(DeviceMap::kBlockSize) * k);
    }

    ui_.SetStatusText(kStatusVerifying);
    ui_.SetProgressMax(kCapcodeReadProgressMax);
    ui_.SetProgressPosition(0);
    port.Purge();
    for (int k = 0; k < DeviceMap::kCapcodeBlockCount; ++k) {
        const std::uint32_t address = CapcodeBlockAddress(k);
        const auto bytes = ImageBytes(image_, ImageArea::Capcodes, address, DeviceMap::kBlockSize);
        if (IsBlank(bytes)) continue;
        if (!VerifyBlock(address, bytes, verifyFailed)) return false;
    }

    // The model block is built from the shadow just written, and it is written after every
    // settings and capcode block has been verified.
    image_.model = MakeModelBlock(image_.settingsShadow);
    ui_.SetStatusText(kStatusWriting);
    if (!io_.SendDeviceCommand(DeviceMap::kModelBlock, kModelBlockSize, DeviceCommand::Write, ImageArea::Model))
        return false;
    ui_.SetStatusText(kStatusVerifying);
    port.Purge();
    return VerifyBlock(DeviceMap::kModelBlock, image_.model, verifyFailed);
}

bool DeviceRoads::WriteSerialBlock(bool& verifyFailed) {
    // The serial block is erased on its own before it is rewritten.
    if (!io_.SendDeviceCommand(DeviceMap::kSerialBlock, 0, DeviceCommand::Erase)) return false;
    // The checksum covers only the number's characters and is stored high byte first at 14 and low
    // byte at 15, the opposite order from the model block's settings checksum.
    const std::uint16_t sum = Sum16(std::span<const Byte>(image_.serial.data(), kSerialNumberLength));
    image_.serial[14] = static_cast<Byte>(sum >> 8);  // high byte first in this block
    image_.serial[15] = static_cast<Byte>(sum & 0xFF);
    if (!io_.SendDeviceCommand(DeviceMap::kSerialBlock, kSerialBlockSize, DeviceCommand::Write, ImageArea::Serial))
        return false;
    return VerifyBlock(DeviceMap::kSerialBlock, image_.serial, verifyFailed);
}

// ---- resets --------------------------------------------------------------------------------------------

RoadEnd DeviceRoads::ResetRoad() {
    return Guarded({.btReset = true}, [this] {
        if (!OpenDeviceLink()) return TargetNotFound(kStatusReady, {.write1 = true, .btReset = true});
        io_.SendBytes(DeviceProtocol::kResetCommand);
        ui_.SetStatusText(kStatusReset);
        io_.WaitAck();  // the transmitter resets whether or not its answer comes through
        ui_.SetStatusText(kStatusResetSuccess);
        ui_.SetProgressPosition(0);
        ClosePort();
        // A finished reset disables the reset button.
        return RoadEnd{RoadOutcome::Success, {.btReset = false}};
    });
}

RoadEnd DeviceRoads::ResetAndLinkRoad() {
    return Guarded({.btnResetLink = true}, [this] {
        // OpenPort has already told the user why the port did not open.
        if (!OpenDeviceLink9600()) return RoadEnd{RoadOutcome::PortNotOpened, {.btnResetLink = true}};
        io_.SendBytes(DeviceProtocol::kResetAndLinkCommand);
        ui_.SetStatusText(kStatusReset);
        // Any byte ends the waiting, not only ACK, because WaitAck returns whatever came; silence
        // uses up the three tries.
        for (int attempt = 0; attempt < kResetAndLinkAckTries; ++attempt) {
            ui_.SetProgressPosition(0);
            if (io_.WaitAck()) break;
        }
        ui_.SetProgressPosition(0);
        ClosePort();
        // The port is closed before the UI starts the link again, which opens the port anew at
        // 19200 baud.
        ui_.ClickLink();
        return RoadEnd{RoadOutcome::Success, {.btnResetLink = true}};
    });
}

}  // namespace mq
