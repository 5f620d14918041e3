// The device roads started the person's way: a click on Link, F3 and F4 pressed on the keyboard, the
// port chosen in its combo box with the mouse, the connection dialog's Cancel clicked, and the real
// message boxes answered with Enter. The transmitter simulator sits at the far end of the line.
#include "tests/config/DeviceRoadsWindowTestSupport.h"
#include "tests/support/RealInput.h"

namespace mq::testing {
namespace {

namespace ri = realinput;

// Opens the combo box's list with a click and clicks the item, as a person chooses.
bool ChooseByMouse(TComboBox* combo, int index) {
    if (!ri::Click(combo->Handle())) return false;
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (!GetComboBoxInfo(combo->Handle(), &info) || !ri::WaitUntil([&] { return IsWindowVisible(info.hwndList) != FALSE; }))
        return false;
    SendMessageW(info.hwndList, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    RECT item{};
    SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    MapWindowPoints(info.hwndList, nullptr, reinterpret_cast<POINT*>(&item), 2);
    return ri::ClickAt(POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2}) &&
           ri::WaitUntil([&] { return !IsWindowVisible(info.hwndList); });
}

class UserRoadDeviceTest : public DeviceRoadsWindowTest {
protected:
    void SetUp() override {
        DeviceRoadsWindowTest::SetUp();
        ASSERT_TRUE(ri::Activate(form.Handle()));
        _frmConn->HandleNeeded();
    }
    void TearDown() override {
        ri::ParkPointer(form.Handle());
        DeviceRoadsWindowTest::TearDown();
    }

    // Runs `act` with the real message boxes, each answered by Enter, until `boxes` have come and the road
    // has ended; returns what the boxes said.
    std::vector<std::string> AnsweringBoxes(std::size_t boxes, const std::function<void()>& act) {
        TSystemDialogResponderScope realBoxes(nullptr);
        ri::TBoxAnswerer answerer;
        act();
        ri::WaitUntil([&] {
            return answerer.Seen().size() >= boxes && answerer.Idle() && form.Enabled() && !_frmConn->Visible();
        });
        ri::Settle();
        answerer.Stop();
        std::vector<std::string> texts;
        for (const auto& box : answerer.Seen()) texts.push_back(box.Text);
        return texts;
    }
};

TEST_F(UserRoadDeviceTest, LinkByClickThenF3ReadsAndF4Writes) {
    const auto linked = AnsweringBoxes(1, [&] { ri::Click(form.btnLink->Handle()); });
    EXPECT_EQ(linked, std::vector<std::string>{"Connection Success !"});
    ASSERT_TRUE(form.Read1->Enabled());
    EXPECT_TRUE(ri::WaitUntil("the main window active again once the box was answered",
                              [&] { return GetForegroundWindow() == form.Handle(); }));
    device.ClearRecord();

    const auto read = AnsweringBoxes(1, [] { ri::Press(VK_F3); });
    EXPECT_EQ(read, std::vector<std::string>{"Read Success!"});
    ASSERT_FALSE(device.Frames().empty()) << "F3 ran the Read road";
    EXPECT_EQ(Summaries(device.Frames()).back(), "read EFE00/2") << "the version, last";
    device.ClearRecord();

    form.Image.settings.hangTime = 44;
    const auto written = AnsweringBoxes(1, [] { ri::Press(VK_F4); });
    EXPECT_EQ(written, std::vector<std::string>{"Transmit Success!"});
    EXPECT_EQ(device.Memory(DeviceMap::kSettingsBlock, sizeof(SettingsRecord))[offsetof(SettingsRecord, hangTime)], 44);
}

TEST_F(UserRoadDeviceTest, PortChosenByMouseAndTheConnectionDialogCancelledByMouse) {
    // COM 7's far end, COM8, has no transmitter: the dialog goes on probing until Cancel.
    ASSERT_TRUE(ChooseByMouse(form.cboComPort, 6));
    EXPECT_EQ(form.cboComPort->ItemIndex(), 6);
    EXPECT_EQ(form.Image.comPortIndex, 6) << "the choice reached the program";

    const HWND dialog = _frmConn->Handle();
    bool probing = false;
    ri::TInputScript person([&] {
        if (!ri::WaitUntil([&] { return IsWindowVisible(dialog) && GetForegroundWindow() == dialog; })) return;
        probing = true;
        ri::Click(_frmConn->BitBtn1->Handle());
        if (!ri::WaitUntilGone(dialog)) PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
    const auto boxes = AnsweringBoxes(0, [&] { ri::Click(form.btnLink->Handle()); });
    person.Join();

    EXPECT_TRUE(probing);
    EXPECT_TRUE(boxes.empty()) << "Cancel ends the dialog quietly: " << boxes.front();
    EXPECT_FALSE(_frmConn->Visible());
    EXPECT_FALSE(form.Read1->Enabled()) << "no link";
    EXPECT_FALSE(CheckPort().IsOpen());
}

}  // namespace
}  // namespace mq::testing
