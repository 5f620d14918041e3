// Program > Read (F3) and Write, the scanned serial number, Reset and RESET+LINK, from the main window after
// a link: what the transmitter received, what the image and the window hold afterwards, and that the window
// was locked while the road ran and is usable again however it ended.
#include <windows.h>
#include <mmsystem.h>

#include "tests/config/DeviceRoadsWindowTestSupport.h"
#include "tests/layer/LayerTestSupport.h"

namespace mq::testing {
namespace {

// Each capcode block sits 0x800 (2048) bytes after the previous one, so block 2 starts at
// kCapcodeArea + 0x1000.
constexpr std::uint32_t CapcodeAddress(int k) { return DeviceMap::kCapcodeArea + 0x800u * static_cast<unsigned>(k); }

// Builds the summary lines Describe would write for 2048-byte frames of one kind, in the order of
// `blocks`, so a test can state which blocks a road skipped by leaving them out of the list.
std::vector<std::string> CapcodeFrames(const char* kind, std::initializer_list<int> blocks) {
    std::vector<std::string> frames;
    for (int k : blocks) {
        char text[32];
        // The "%05X/%u" shape matches Describe's, so the strings compare equal to Summaries; 32
        // bytes is enough for the longest kind, five hex digits and "/2048".
        std::snprintf(text, sizeof text, "%s %05X/2048", kind, static_cast<unsigned>(CapcodeAddress(k)));
        frames.push_back(text);
    }
    return frames;
}

// Copies a byte view into a vector so EXPECT_EQ compares contents and prints both sides on
// failure.
Bytes BytesCopyOf(std::span<const Byte> bytes) { return Bytes(bytes.begin(), bytes.end()); }

// Everything the Write road sends after the probe (and, for Write, the serial check).
std::vector<std::string> ImageWriteFrames() {
    // The settings block is erased, written and read back; then all five capcode blocks are
    // written before any is read back; the model block comes last.
    std::vector<std::string> frames = {"erase 90000/0", "write 98000/2048", "read 98000/2048"};
    frames = Concat(frames, CapcodeFrames("write", {0, 1, 2, 3, 4}));
    frames = Concat(frames, CapcodeFrames("read", {0, 1, 2, 3, 4}));
    return Concat(frames, {"write 99000/20", "read 99000/20"});
}

// Adds keyboard and serial-field helpers to the shared fixture; each test starts from the window
// state the base fixture restores.
class RoadsWindowTest : public DeviceRoadsWindowTest {
protected:
    // F3 as the user presses it: through the key handling, the short-cut guard and the menu.
    void PressF3() {
        // Posted, not sent, so the key goes through the message queue as a real key does; the road
        // runs only while PumpUntil pumps. Waiting for a box and a re-enabled window means the
        // road has ended.
        PostMessageW(form.Edit1->Handle(), WM_KEYDOWN, VK_F3, 0);
        ASSERT_TRUE(PumpUntil([this] { return !boxes.seen.empty() && form.Enabled(); }));
    }

    // Keys into the serial-number field as a scanner or a person sends them; `pauseBeforeEnter` is the
    // person taking their time. Answers how long the keys took from the first to the Enter.
    DWORD TypeSerialNumber(const std::string& text, DWORD pauseBeforeEnter = 0) {
        // Each character goes as WM_KEYDOWN with the virtual key from the low byte of VkKeyScanA,
        // then WM_CHAR, which is the order a keyboard produces.
        HWND edit = form.edtSerialNo->Handle();
        const DWORD start = timeGetTime();
        for (char c : text) {
            SendMessageW(edit, WM_KEYDOWN, static_cast<WPARAM>(VkKeyScanA(c) & 0xFF), 0);
            SendMessageW(edit, WM_CHAR, static_cast<WPARAM>(c), 0);
        }
        if (pauseBeforeEnter) Sleep(pauseBeforeEnter);
        // Timed before the Enter, so the time of the road the Enter may start is not counted; the
        // pause is included, which is how a slow typist is made.
        const DWORD typing = timeGetTime() - start;
        SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
        return typing;
    }

    // A scan: the keys as fast as a scanner sends them, which the program tells from a person's typing by
    // their coming within 200 ms. A machine too busy to send them that fast made them a person's (nothing
    // was programmed, nothing asked): the scan is sent again.
    void ScanSerialNumber(const std::string& text) {
        // A slow attempt leaves its text in the field with the Enter swallowed, so the field is
        // cleared before each try. Retrying stops as soon as anything reached the transmitter or a
        // box came up, since then the program took the keys as a scan and a second one would
        // program twice. After three slow tries the test's own checks fail.
        constexpr DWORD kScannerTimeMs = 200;
        for (int attempt = 0; attempt < 3; ++attempt) {
            form.edtSerialNo->SetText("");
            if (TypeSerialNumber(text) < kScannerTimeMs || !device.Requests().empty() || !boxes.seen.empty()) return;
        }
    }

    // Every box must have come up while the main window was disabled, and afterwards both the
    // form's flag and the Win32 window must be enabled again.
    void ExpectWindowLockedDuringBoxesAndFreeAfter() {
        for (const auto& box : boxes.seen) EXPECT_FALSE(box.mainWindowEnabled) << box.text;
        EXPECT_TRUE(form.Enabled());
        EXPECT_TRUE(IsWindowEnabled(form.Handle()));
    }
};

// ---- Read ------------------------------------------------------------------------------------------------------

TEST_F(RoadsWindowTest, ReadTakesEveryBlockAndShowsIt) {
    Linked();
    CapcodeTable deviceTable = DefaultCapcodeTable();
    SetCapcodeNumber(deviceTable[0], 7654321);
    // Distinct numbers 7000000 + k at entries 205 * k + 3 (208, 413, ...) make the table differ
    // from the default in several places, so the whole-table compare notices a read that was not
    // taken over.
    for (int k = 1; k < DeviceMap::kCapcodeBlockCount; ++k) SetCapcodeNumber(deviceTable[205 * k + 3], 7000000 + k);
    device.SetMemory(DeviceMap::kCapcodeArea, BytesOf(deviceTable));
    device.SetSerialNumber("SN0000000042");
    device.SetFirmwareVersion(3, 7, false);

    PressF3();

    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Read Success!"});
    ExpectWindowLockedDuringBoxesAndFreeAfter();
    EXPECT_TRUE(form.Read1->Enabled());
    EXPECT_EQ(BytesCopyOf(BytesOf(form.Image.capcodes)), BytesCopyOf(BytesOf(deviceTable)));
    EXPECT_EQ(BytesCopyOf(form.Image.settingsShadow), device.Memory(DeviceMap::kSettingsBlock, 2048));
    EXPECT_EQ(form.Image.serial, device.SerialBlockBytes());
    EXPECT_EQ(form.edtSerialNo->Text(), "SN0000000042");
    EXPECT_EQ(form.edtVersion->Text(), "3.07");
    EXPECT_EQ(form.edtAddr[0]->Text(), "7654321");
    EXPECT_EQ(form.StatusBar1->Panel(1)->Text(), " Ready.....");
    EXPECT_EQ(form.PB1->Position(), 0);
    EXPECT_FALSE(MainDevicePort().IsOpen());
    // A full read: the probe, the settings block, all five capcode blocks, then 16 bytes at B0000
    // and 2 at EFE00.
    EXPECT_EQ(Summaries(device.Requests()),
              Concat(Concat({"probe 00000/0", "read 98000/2048"}, CapcodeFrames("read", {0, 1, 2, 3, 4})),
                     {"read B0000/16", "read EFE00/2"}));
}

TEST_F(RoadsWindowTest, ReadSkipsTheBlocksThatAreBlankInTheImage) {
    Linked();
    // Blank settings shadow and a blank block 1 in the image: these are what the read leaves out.
    form.Image.settingsShadow.fill(0xFF);
    const auto table = BytesOf(form.Image.capcodes);
    // The fill writes through into the image's own table, as the later checks on
    // form.Image.capcodes show.
    std::fill(table.begin() + 2048, table.begin() + 4096, Byte{0xFF});  // block 1

    PressF3();

    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Read Success!"});
    EXPECT_TRUE(IsBlank(form.Image.settingsShadow));
    EXPECT_TRUE(IsBlank(std::span<const Byte>(BytesOf(form.Image.capcodes)).subspan(2048, 2048)));
    // No settings-block read and no block 1 read; the blank areas stay blank in the image.
    EXPECT_EQ(Summaries(device.Requests()),
              Concat(Concat({"probe 00000/0"}, CapcodeFrames("read", {0, 2, 3, 4})), {"read B0000/16", "read EFE00/2"}));
}

// With the transmitter silent from its first frame, the road probes twice, shows one box and still
// unlocks the window and keeps Read enabled.
TEST_F(RoadsWindowTest, ReadWithoutTransmitterProbesTwiceAndLeavesTheWindowUsable) {
    Linked();
    TransmitterFaults silent;
    silent.framesBeforeSilence = 0;
    device.SetFaults(silent);

    ChooseMenu(form.Read1);

    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The target board is not found !"});
    ExpectWindowLockedDuringBoxesAndFreeAfter();
    EXPECT_TRUE(form.Read1->Enabled());
    EXPECT_EQ(form.StatusBar1->Panel(1)->Text(), " Ready.....");
    EXPECT_EQ(Summaries(device.Requests()), (std::vector<std::string>{"probe 00000/0", "probe 00000/0"}));
}

// ---- Write -----------------------------------------------------------------------------------------------------

TEST_F(RoadsWindowTest, WriteSendsTheImageVerifiesItAndEnablesReset) {
    Linked();
    form.Image.settings.hangTime = 33;
    SetCapcodeNumber(form.Image.capcodes[5], 5555555);
    SetCapcodeNumber(form.Image.capcodes[999], 1234);
    // Kept so the RX words can be compared after the write, which changes them while sending.
    const SettingsRecord before = form.Image.settings;

    ChooseMenu(form.Write1);

    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Transmit Success!"});
    ExpectWindowLockedDuringBoxesAndFreeAfter();
    EXPECT_TRUE(form.Write1->Enabled());
    EXPECT_TRUE(form.btReset->Enabled());
    EXPECT_EQ(device.Memory(DeviceMap::kSettingsBlock, 2048), BytesCopyOf(form.Image.settingsShadow));
    // offsetof finds hangTime inside the 2048-byte settings block on the transmitter; the 33 set
    // above must be there.
    EXPECT_EQ(device.Memory(DeviceMap::kSettingsBlock + offsetof(SettingsRecord, hangTime), 1), Bytes{33});
    EXPECT_EQ(device.Memory(DeviceMap::kCapcodeArea, sizeof(CapcodeTable)), BytesCopyOf(BytesOf(form.Image.capcodes)));
    EXPECT_EQ(device.Memory(DeviceMap::kModelBlock, 20), BytesCopyOf(form.Image.model));
    // The image is back in memory form: the RX words hold the channel frequencies again.
    EXPECT_EQ(std::memcmp(form.Image.settings.rxN, before.rxN, sizeof before.rxN), 0);
    EXPECT_EQ(form.edtSerialNo->Text(), TransmitterSimulator::kDefaultSerialNumber) << "from the serial check";
    EXPECT_EQ(form.StatusBar1->Panel(1)->Text(), " Ready.....");
    EXPECT_FALSE(MainDevicePort().IsOpen());
    // Write starts with the probe and a 16-byte read at B0000 (the serial check) before the image
    // frames.
    EXPECT_EQ(Summaries(device.Requests()), Concat({"probe 00000/0", "read B0000/16"}, ImageWriteFrames()));
}

TEST_F(RoadsWindowTest, VerifyMismatchNamesTheFrameAndLeavesWriteUsable) {
    Linked();
    TransmitterFaults faults;
    // The first read-back after a write at the settings block returns wrong bytes, so verification
    // fails on the first verify frame.
    faults.corruptReadAt = DeviceMap::kSettingsBlock;
    device.SetFaults(faults);

    ChooseMenu(form.Write1);

    const auto frames = device.Frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(Describe(frames.back()), "read 98000/2048");
    // The box names the sequence number of the last frame received, which is the failing read;
    // nothing was sent after it, and Reset stays disabled.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Read Error! Htag = " + std::to_string(frames.back().sequence)});
    ExpectWindowLockedDuringBoxesAndFreeAfter();
    EXPECT_TRUE(form.Write1->Enabled());
    EXPECT_FALSE(form.btReset->Enabled());
}

// ---- serial number -----------------------------------------------------------------------------------------

TEST_F(RoadsWindowTest, ScannedSerialNumberIsProgrammedAfterTheImage) {
    Linked();
    form.edtSerialNo->SetText("OLD");
    form.edtSerialNo->SetFocus();
    EXPECT_EQ(form.edtSerialNo->Text(), "") << "entering the field clears it for the scan";

    ScanSerialNumber("SN0000000777");

    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Transmit Success!"});
    ExpectWindowLockedDuringBoxesAndFreeAfter();
    EXPECT_EQ(device.SerialBlockBytes(), MakeSerialBlock("SN0000000777"));
    EXPECT_EQ(form.Image.serial, MakeSerialBlock("SN0000000777"));
    EXPECT_TRUE(form.Write1->Enabled());
    EXPECT_TRUE(form.btReset->Enabled());
    // The scan replaces the serial check: the image frames follow the probe directly, then the
    // serial block is erased, written and read back.
    EXPECT_EQ(Summaries(device.Requests()),
              Concat(Concat({"probe 00000/0"}, ImageWriteFrames()), {"erase B0000/0", "write B0000/16", "read B0000/16"}));
}

struct RefusedEntry {
    const char* text;
    DWORD pauseBeforeEnter;
    const char* why;
    // Lets gtest print each case as its text and reason instead of raw bytes.
    friend void PrintTo(const RefusedEntry& e, std::ostream* os) { *os << '"' << e.text << "\" (" << e.why << ')'; }
};

class SerialRefusalTest : public RoadsWindowTest, public ::testing::WithParamInterface<RefusedEntry> {};

TEST_P(SerialRefusalTest, EntryThatIsNotAWholeScanProgramsNothing) {
    const RefusedEntry entry = GetParam();
    Linked();
    form.edtSerialNo->SetFocus();

    // Typed once and untimed, with no retry, since nothing should be programmed either way.
    TypeSerialNumber(entry.text, entry.pauseBeforeEnter);

    EXPECT_TRUE(device.Requests().empty()) << entry.why;
    EXPECT_TRUE(boxes.seen.empty()) << entry.why;
    EXPECT_EQ(form.edtSerialNo->Text(), entry.text) << "the Enter was swallowed";
    EXPECT_TRUE(form.edtSerialNo->Focused());
    EXPECT_TRUE(form.Enabled());
}

INSTANTIATE_TEST_SUITE_P(Entries, SerialRefusalTest,
                         ::testing::Values(RefusedEntry{"SN000000077", 0, "11 characters"},
                                           RefusedEntry{"SN0000000777", 250, "typed by hand"}));

// ---- resets ----------------------------------------------------------------------------------------------------

TEST_F(RoadsWindowTest, ResetSendsTheRawCommandOverTheLinkAndDisablesItself) {
    Linked();
    // Reset is enabled only by a successful Write, so one is run first; the boxes and record are
    // then cleared so only the reset's own traffic is checked.
    ChooseMenu(form.Write1);
    ASSERT_TRUE(form.btReset->Enabled());
    boxes.seen.clear();
    device.ClearRecord();

    SendMessageW(form.btReset->Handle(), BM_CLICK, 0, 0);

    EXPECT_TRUE(boxes.seen.empty());
    const auto requests = device.Requests();
    EXPECT_EQ(Summaries(requests), (std::vector<std::string>{"probe 00000/0", "reset"}));
    ASSERT_EQ(requests.size(), 2u);
    // The command is compared byte for byte as sent, including the carriage return.
    const std::string command = "UXLVTKIO=\r";
    EXPECT_EQ(requests[1].raw, Bytes(command.begin(), command.end()));
    EXPECT_EQ(form.StatusBar1->Panel(1)->Text(), " Reset Success");
    EXPECT_FALSE(form.btReset->Enabled());
    EXPECT_TRUE(form.Enabled());
    EXPECT_FALSE(MainDevicePort().IsOpen());
}

TEST_F(RoadsWindowTest, ResetAndLinkSendsItsCommandThenLinksAgain) {
    // No Linked first: the base fixture leaves RESET+LINK enabled, and this road links by itself.
    SendMessageW(form.btnResetLink->Handle(), BM_CLICK, 0, 0);

    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Connection Success !"});
    const auto requests = device.Requests();
    EXPECT_EQ(Summaries(requests),
              Concat(Concat({"reset and link", "check probe"}, kLinkReadFrames), {"read B0000/100"}));
    ASSERT_FALSE(requests.empty());
    // The command bytes are framed by 0x02 before and 0x0D after the text.
    Bytes command{0x02};
    for (char c : std::string("RgixcbbgylRWBTBGOV=")) command.push_back(static_cast<Byte>(c));
    command.push_back(0x0D);
    EXPECT_EQ(requests[0].raw, command);
    EXPECT_TRUE(form.btnResetLink->Enabled());
    EXPECT_TRUE(form.Read1->Enabled());
    EXPECT_TRUE(form.Write1->Enabled());
    EXPECT_TRUE(form.Enabled());
}

}  // namespace
}  // namespace mq::testing
