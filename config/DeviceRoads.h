// The device roads: opening the link, the connection dialog's probe, the link read, Read, Write, serial-number
// programming and the two resets. Each road talks to the transmitter through DeviceIo, keeps the data
// image, and tells the window what to show through DeviceRoadUi.
//
// Enabling and disabling the main window, the menu items and the buttons stays with the window: it disables
// what the road needs disabled before it calls the road, and afterwards applies the RoadEnd, which says how
// the road ended and the enabled state each control must be left in. Every road returns a RoadEnd on every
// way out, a port that raised ECommError included (RoadEnd::portError), so the window can always re-enable
// itself before it reports that error the way it reports any other.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/DeviceProtocol.h"
#include "config/model/DataImage.h"
#include "config/model/RfLimits.h"
#include "serial/CommPort.h"

namespace mq {

// The main window's pages a road asks to show again after it changed the image.
struct PageSet {
    bool capcodes = false;         // capcode addresses, types, bauds and function bits
    bool channels = false;         // channel frequencies, powers, sources and protocol displays
    bool protocolSetting = false;  // the Protocol Setting page
    bool systemConfig = false;     // the System Config page (delays, system values, VCO/BPF values)

    friend bool operator==(const PageSet&, const PageSet&) = default;
};


// What the roads need from the main window beyond the frame layer's status, progress and messages.
class DeviceRoadUi : public DeviceUi {
public:
    // Makes the status bar visible (the Write road shows its steps there).
    virtual void ShowStatusBar() = 0;
    // edtSerialNo's text; empty clears it.
    virtual void ShowSerialNumber(const std::string& text) = 0;
    // edtVersion's text.
    virtual void ShowVersion(const std::string& text) = 0;
    // Shows or hides the "R" marker edit edtROHS.
    virtual void ShowRohsMarker(bool visible) = 0;
    // Brings the band combo box cboFreq to the front (firmware before 3.00 has no RF limits).
    virtual void ShowBandChoice() = 0;
    // Brings edtFreqRange to the front and shows the RF limits in edtFreqRange, edtChannelSpace, edtOSCFreq.
    virtual void ShowRfLimits(const RfLimitsText& limits) = 0;
    // Shows the image again on the given pages.
    virtual void RefreshPages(const PageSet& pages) = 0;
    // Closes the main window, which ends the program (a transmitter of another model is connected).
    virtual void CloseMainWindow() = 0;
    // Runs the Link button's click (btnLinkClick): the connection dialog, modally.
    virtual void ClickLink() = 0;
};

enum class RoadOutcome {
    Success,
    PortNotOpened,        // the port could not be opened; the port error message was shown
    NoDevice,             // "The target board is not found !"
    TransmitError,        // a frame failed: missing or refused answer, reply too long or too short
    VerifyMismatch,       // "Read Error! Htag = n"; the port is left open, the next road closes it
    SerialChecksumError,  // "Serial No. Checksum Error !"
    WrongModel,           // another model answered; the main window is being closed
    PortError,            // the port raised ECommError outside opening: see RoadEnd::portError
};

// The enabled state the window gives each control when the road has ended; empty: leave it as it is.
struct ControlStates {
    std::optional<bool> read1{};         // Program > Read
    std::optional<bool> write1{};        // Program > Write
    std::optional<bool> btReset{};       // "Reset"
    std::optional<bool> btnResetLink{};  // "RESET+LINK"

    friend bool operator==(const ControlStates&, const ControlStates&) = default;
};

struct RoadEnd {
    RoadOutcome outcome = RoadOutcome::Success;
    ControlStates controls{};
    // The port's error, for the application's error box, when outcome is PortError.
    std::optional<ECommError> portError{};

    bool Succeeded() const { return outcome == RoadOutcome::Success; }
};

class DeviceRoads {
public:
    // `mainPort` is the main device port, `checkPort` the connection dialog's own port. The COM port is
    // the image's comPortIndex ("COM1".."COM16"), taken afresh by every road.
    DeviceRoads(TCommPort& mainPort, TCommPort& checkPort, DataImage& image, DeviceRoadUi& ui);
    DeviceRoads(const DeviceRoads&) = delete;
    DeviceRoads& operator=(const DeviceRoads&) = delete;

    DeviceIo& Io() { return io_; }
    // "COM" followed by the image's port index + 1.
    std::string PortName() const;

    // ---- steps shared by the roads and the connection dialog ----

    // Opens the main port at 19200 8N1, pulses RTS, waits 100 ms and sends the link probe. True when the
    // transmitter answered; the port then stays open. Otherwise the port is closed.
    bool OpenDeviceLink();
    // Opens the main port at 9600 8N2 for the reset-and-link command; no RTS pulse and no probe.
    bool OpenDeviceLink9600();
    // Opens the connection dialog's port at 19200 8N2; false (after the port error message) if it failed.
    bool OpenCheckPort();
    // The connection dialog's one-byte probe: sends 0x0D on the check port and waits about one second for
    // ACK, which closes the check port and gives true. `cancelled` is asked after every pass of window
    // messages; once it answers true the wait ends with false and the port is not touched again.
    bool CheckProbe(const std::function<bool()>& cancelled = {});

    // ---- roads ----

    // The link read, run by the connection dialog once the probe was answered: checks the model and the
    // settings checksum and takes the transmitter's live values into the image. Success also enables
    // Read and Write.
    RoadEnd ReadDeviceOnLink();
    // Program > Read: the settings block, the capcode table, the serial number and the version.
    RoadEnd ReadRoad();
    // Program > Write: erases, writes and verifies the settings, the capcode blocks and the model block.
    RoadEnd WriteRoad();
    // The scanned serial number: the Write road without its serial check, then the serial-number block.
    // The first 14 characters of `serialText` (the trimmed scan), padded with zero bytes, are programmed.
    RoadEnd SerialProgrammingRoad(std::string_view serialText);
    // The "Reset" button (btResetClick): the raw reset command over the link.
    RoadEnd ResetRoad();
    // The "RESET+LINK" button (btnResetLinkClick): the raw reset-and-link command at 9600 baud, then Link.
    RoadEnd ResetAndLinkRoad();

private:
    // What a write road sends: the image alone (Write, which first checks the device's serial block), or
    // the image and then the serial-number block (a scanned serial number, without that check).
    enum class WriteKind { Image, ImageAndSerialNumber };

    // Runs a road and turns an ECommError that escaped it into a RoadEnd, after closing the main port.
    RoadEnd Guarded(const ControlStates& onPortError, const std::function<RoadEnd()>& road);
    // Configures `port` on the chosen COM port; a port error is told and leaves the port closed.
    bool OpenPort(TCommPort& port, DWORD baud, int framing, bool purge);
    RoadEnd TargetNotFound(const char* readyStatus, const ControlStates& controls);
    void ClosePort();
    void Notify(const std::string& text);
    void ShowVersionBytes(Byte major, Byte minor, std::optional<Byte> marker);
    void ShowRfLimits(const std::optional<std::vector<Byte>>& received);
    // Takes a serial block read from the transmitter into the image if its checksum holds.
    bool TakeSerialBlock(const std::vector<Byte>& data);
    void SerialChecksumMessage();
    RoadEnd WriteImage(WriteKind kind);
    // Erases, writes and verifies the settings, capcode and model blocks; false ends the road, with
    // `verifyFailed` set when the device held other bytes than were written (that has been told).
    bool WriteBlocks(bool& verifyFailed);
    bool WriteSerialBlock(bool& verifyFailed);
    bool VerifyBlock(std::uint32_t address, std::span<const Byte> expected, bool& verifyFailed);
    RoadEnd ReadRoadSteps();
    RoadEnd ReadDeviceOnLinkSteps();

    TCommPort& checkPort_;
    DataImage& image_;
    DeviceRoadUi& ui_;
    DeviceIo io_;
};

}  // namespace mq
