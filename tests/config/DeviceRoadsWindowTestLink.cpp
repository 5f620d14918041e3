// The Link button and the connection dialog: the check probe, the link read with what it shows, the 21
// attempts, Cancel, a transmitter of another model and a port failing under the link read.
#include "tests/config/DeviceRoadsWindowTestSupport.h"

namespace mq::testing {
namespace {

RfInfoBlock RfBlockWithDigits(const char* digits) {
    RfInfoBlock block = DefaultRfInfo();
    std::memcpy(block.digits, digits, std::strlen(digits));
    return block;
}

// Clicks the dialog's Cancel as soon as the transmitter has taken `probes` check probes. It runs from a
// thread timer, whose ticks are handled by whichever loop pumps messages: the probe's own wait included,
// which is where a user's click lands while the dialog probes.
class CancelAtProbe {
public:
    CancelAtProbe(std::function<std::size_t()> probesSoFar, std::size_t probes)
        : FProbesSoFar(std::move(probesSoFar)), FProbes(probes) {
        sActive = this;
        FTimer = SetTimer(nullptr, 0, 5, &Tick);
    }
    ~CancelAtProbe() {
        KillTimer(nullptr, FTimer);
        sActive = nullptr;
    }
    CancelAtProbe(const CancelAtProbe&) = delete;
    CancelAtProbe& operator=(const CancelAtProbe&) = delete;

    bool clicked = false;
    bool dialogWasProbing = false;  // the check port was open when Cancel was clicked

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        CancelAtProbe* self = sActive;
        if (!self || self->clicked || !_frmConn->Visible() || self->FProbesSoFar() < self->FProbes) return;
        self->clicked = true;
        self->dialogWasProbing = CheckPort().IsOpen();
        SendMessageW(_frmConn->BitBtn1->Handle(), BM_CLICK, 0, 0);
    }

    static inline CancelAtProbe* sActive = nullptr;
    std::function<std::size_t()> FProbesSoFar;
    std::size_t FProbes;
    UINT_PTR FTimer = 0;
};

// Stands in for the user's "close the program" without ending the test program: the main window is asked
// whether it may close, is told no, and the request is counted.
class CloseRequests {
public:
    CloseRequests() : FPrevious(_Form1->OnCloseQuery) { _Form1->OnCloseQuery = TCloseQueryEvent(this, &CloseRequests::Refuse); }
    ~CloseRequests() { _Form1->OnCloseQuery = FPrevious; }
    CloseRequests(const CloseRequests&) = delete;
    CloseRequests& operator=(const CloseRequests&) = delete;

    int count = 0;

private:
    void Refuse(TObject*, bool& canClose) {
        ++count;
        canClose = false;
    }
    TCloseQueryEvent FPrevious;
};

using LinkWindowTest = DeviceRoadsWindowTest;

TEST_F(LinkWindowTest, LinkTakesTheLiveValuesShowsThemAndEnablesReadAndWrite) {
    SettingsRecord live = DefaultSettings();
    const Byte delays[4] = {1, 2, 3, 4};
    std::copy(std::begin(delays), std::end(delays), live.delay);
    live.preamble = 77;
    live.sRssi = 11;
    live.nRssi = 22;
    live.hangTime = 99;  // the user's value, not the transmitter's: the link leaves it alone
    device.SetSettingsRecord(live);
    device.SetFirmwareVersion(3, 5, true);
    device.SetRfBlock(RfBlockWithDigits("445046501000012800"));
    const Byte hangBefore = form.Image.settings.hangTime;

    PressLink();

    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Connection Success !"});
    EXPECT_EQ(boxes.seen.at(0).caption, Application->Title());
    EXPECT_TRUE(form.Read1->Enabled());
    EXPECT_TRUE(form.Write1->Enabled());
    EXPECT_FALSE(CheckPort().IsOpen());
    EXPECT_FALSE(MainDevicePort().IsOpen());
    // Taken into the image ...
    const SettingsRecord& taken = form.Image.settings;
    EXPECT_TRUE(std::equal(std::begin(taken.delay), std::end(taken.delay), std::begin(delays)));
    EXPECT_EQ(taken.preamble, 77);
    EXPECT_EQ(taken.sRssi, 11);
    EXPECT_EQ(taken.nRssi, 22);
    EXPECT_EQ(taken.hangTime, hangBefore);
    EXPECT_EQ(form.Image.firmwareVersion, 305);
    // ... and shown.
    EXPECT_EQ(form.edtPreamble->Text(), "77");
    EXPECT_EQ(form.edtDelay[3]->Text(), "4");
    EXPECT_EQ(form.edtSRSSI->Text(), "11");
    EXPECT_EQ(form.edtVersion->Text(), "3.05");
    EXPECT_TRUE(form.edtROHS->Visible());
    EXPECT_EQ(FrontOfRangeBox(), form.edtFreqRange->Handle());
    EXPECT_EQ(form.edtFreqRange->Text(), "445.0 MHz - 465.0 MHz");
    EXPECT_EQ(form.edtChannelSpace->Text(), "10.000");
    EXPECT_EQ(form.edtOSCFreq->Text(), "12.800");
    EXPECT_EQ(form.StatusBar1->Panel(1)->Text(), " Ready");

    const auto requests = device.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().raw, Bytes{0x0D});
    EXPECT_EQ(Summaries(requests), Concat(Concat({"check probe"}, kLinkReadFrames), {"read B0000/100"}));
}

struct FirmwareCase {
    Byte major, minor;
    bool marker;
    const char* shown;
    bool asksRfLimits;
    friend void PrintTo(const FirmwareCase& c, std::ostream* os) { *os << int(c.major) << '.' << int(c.minor); }
};

class LinkFirmwareTest : public DeviceRoadsWindowTest, public ::testing::WithParamInterface<FirmwareCase> {};

TEST_P(LinkFirmwareTest, RfLimitsAreAskedFromVersionThreeOn) {
    const FirmwareCase c = GetParam();
    device.SetFirmwareVersion(c.major, c.minor, c.marker);

    PressLink();

    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Connection Success !"});
    EXPECT_EQ(form.edtVersion->Text(), c.shown);
    EXPECT_EQ(form.edtROHS->Visible(), c.marker);
    const auto expected = c.asksRfLimits ? Concat(Concat({"check probe"}, kLinkReadFrames), {"read B0000/100"})
                                         : Concat({"check probe"}, kLinkReadFrames);
    EXPECT_EQ(Summaries(device.Requests()), expected);
    EXPECT_EQ(FrontOfRangeBox(), c.asksRfLimits ? form.edtFreqRange->Handle() : form.cboFreq->Handle())
        << "before version 3.00 the user picks the band";
}

INSTANTIATE_TEST_SUITE_P(Versions, LinkFirmwareTest,
                         ::testing::Values(FirmwareCase{2, 99, false, "2.99", false},
                                           FirmwareCase{3, 0, true, "3.00", true},
                                           FirmwareCase{0, 0, false, "", false}));

TEST_F(LinkWindowTest, EmptyRfBlockIsToldAfterTheValuesAndTheLinkStillSucceeds) {
    device.BlankRfBlock();

    PressLink();

    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{
                                 "Start Operating frequency\r\nEnd Operating frequency\r\nChannel Spaceing\r\n"
                                 "PLL OSC Frequency error !",
                                 "Connection Success !"}));
    // The program's own limits stay and are shown.
    EXPECT_EQ(std::string(form.Image.rfInfo.digits, 18), "440047001250014850");
    EXPECT_EQ(form.edtFreqRange->Text(), "440.0 MHz - 470.0 MHz");
    EXPECT_EQ(FrontOfRangeBox(), form.edtFreqRange->Handle());
    EXPECT_TRUE(form.Write1->Enabled());
}

TEST_F(LinkWindowTest, NoAnswerToTheCheckProbeFailsAfterTwentyOneAttempts) {
    TransmitterFaults faults;
    faults.ackByte = 0x15;  // something answers on the line, but never the transmitter's ACK
    device.SetFaults(faults);

    PressLink();

    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Connection Fail !"});
    EXPECT_EQ(CheckProbesReceived(), 21u);
    EXPECT_TRUE(device.Frames().empty());
    EXPECT_FALSE(form.Read1->Enabled());
    EXPECT_FALSE(form.Write1->Enabled());
    EXPECT_FALSE(CheckPort().IsOpen());
}

TEST_F(LinkWindowTest, CancelEndsAWaitingProbeQuietlyAndTheNextLinkGoesOnCounting) {
    TransmitterFaults silent;
    silent.framesBeforeSilence = 0;
    device.SetFaults(silent);
    {
        // The first probe waits its full second in vain; Cancel comes while the second one waits.
        CancelAtProbe cancel([this] { return CheckProbesReceived(); }, 2);
        PressLink();
        EXPECT_TRUE(cancel.clicked);
        EXPECT_TRUE(cancel.dialogWasProbing);
    }
    EXPECT_TRUE(boxes.seen.empty()) << boxes.Texts().front();
    EXPECT_EQ(CheckProbesReceived(), 2u);
    EXPECT_FALSE(CheckPort().IsOpen());
    EXPECT_FALSE(_frmConn->Timer1->Enabled());

    // One attempt of 21 was used up before the Cancel; the next Link has the other 20.
    TransmitterFaults refusing;
    refusing.ackByte = 0x15;
    device.SetFaults(refusing);
    device.ClearRecord();
    PressLink();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Connection Fail !"});
    EXPECT_EQ(CheckProbesReceived(), 20u);
}

TEST_F(LinkWindowTest, AnotherModelClosesTheProgramAndStopsTheAttempts) {
    device.SetModelName("MQ999XY");
    CloseRequests closing;

    PressLink();

    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"This model is not MQ860EN. This model isMQ999XY"});
    EXPECT_EQ(closing.count, 1);
    EXPECT_EQ(CheckProbesReceived(), 1u) << "no attempt after the wrong model";
    EXPECT_EQ(Summaries(device.Frames()), (std::vector<std::string>{"probe 00000/0", "read 99000/20"}));
    EXPECT_FALSE(form.Read1->Enabled());
    EXPECT_FALSE(form.Write1->Enabled());
    EXPECT_FALSE(MainDevicePort().IsOpen());
}

TEST_F(LinkWindowTest, PortFailingUnderTheLinkReadEndsTheDialogInTheErrorBox) {
    device.BreakSettingsChecksum();
    // While the checksum message is up, the port goes away under the road.
    boxes.onBox = [](const SeenBox& box) {
        if (box.text == "EEPROMs data Error !") MainDevicePort().Close();
    };

    PressLink();

    ASSERT_EQ(boxes.seen.size(), 2u) << ::testing::PrintToString(boxes.Texts());
    EXPECT_EQ(boxes.seen[0].text, "EEPROMs data Error !");
    EXPECT_NE(boxes.seen[1].text.find("ECommError"), std::string::npos) << boxes.seen[1].text;
    EXPECT_EQ(boxes.seen[1].flags & MB_ICONSTOP, static_cast<UINT>(MB_ICONSTOP));
    EXPECT_EQ(CheckProbesReceived(), 1u) << "a port error is not tried again";
    EXPECT_FALSE(form.Read1->Enabled());
    EXPECT_FALSE(CheckPort().IsOpen());
}

}  // namespace
}  // namespace mq::testing
