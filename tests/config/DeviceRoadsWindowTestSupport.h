// The main window's device roads end to end: the real Link button, connection dialog, menus and serial
// field drive the program's side of the virtual line (COM5) against the transmitter simulator (COM6).
// Message boxes are answered by a responder that also notes whether the main window was enabled when the
// box came up, which is how the tests see that a road locked the window while it ran.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "config/Conn.h"
#include "config/Unit1.h"
#include "config/model/DeviceFrame.h"
#include "forms/Dialogs.h"
#include "tests/support/TransmitterSimulator.h"

namespace mq::testing {

using Bytes = std::vector<Byte>;

inline constexpr int kProgramComIndex = 4;  // "COM 5" in the COM port box; the simulator sits on COM6

// One message box as the user saw it.
struct SeenBox {
    std::string text;
    std::string caption;
    UINT flags = 0;
    bool mainWindowEnabled = true;
};

// Answers every message box with OK and keeps what was asked. `onBox` runs before the answer, as the user
// would act while the box is up.
class BoxAnswers {
public:
    BoxAnswers()
        : FScope([this](TSystemDialog& d) {
              seen.push_back({d.Text, d.Caption, d.Flags, IsWindowEnabled(_Form1->Handle()) != FALSE});
              if (onBox) onBox(seen.back());
              return IDOK;
          }) {}

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : seen) texts.push_back(box.text);
        return texts;
    }

    std::vector<SeenBox> seen;
    std::function<void(const SeenBox&)> onBox;

private:
    TSystemDialogResponderScope FScope;
};

inline std::string Describe(const ReceivedRequest& r) {
    switch (r.kind) {
    case RequestKind::CheckProbe: return "check probe";
    case RequestKind::Reset: return "reset";
    case RequestKind::ResetAndLink: return "reset and link";
    case RequestKind::Noise: return "noise";
    case RequestKind::Frame: break;
    }
    const char* name = r.command == 0x10 ? "erase" : r.command == 0x11 ? "write" : r.command == 0x12 ? "read" : "probe";
    char text[64];
    std::snprintf(text, sizeof text, "%s %05X/%u", name, static_cast<unsigned>(r.address), static_cast<unsigned>(r.count));
    return text;
}

// What the transmitter received, one readable line per request, so a wrong road shows where it went astray.
inline std::vector<std::string> Summaries(const std::vector<ReceivedRequest>& requests) {
    std::vector<std::string> out;
    for (const auto& r : requests) out.push_back(Describe(r));
    return out;
}

inline const std::vector<std::string> kLinkReadFrames = {
    "probe 00000/0", "read 99000/20", "read 98000/2048", "read 98128/2", "read 98140/256", "read EFE00/16",
};

inline std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The shared main window as a test finds it, put back when the test ends; and a transmitter on the line.
class DeviceRoadsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = form.Image;
        savedRangeText = form.edtFreqRange->Text();
        savedSpacingText = form.edtChannelSpace->Text();
        savedOscText = form.edtOSCFreq->Text();
        bandChoiceInFront = FrontOfRangeBox() == form.cboFreq->Handle();
        // The user picks "COM 5"; the road takes the port from the image.
        form.cboComPort->SetItemIndex(kProgramComIndex);
        form.cboComPort->Click();
        ASSERT_EQ(form.Image.comPortIndex, kProgramComIndex);
    }

    void TearDown() override {
        MainDevicePort().Close();
        CheckPort().Close();
        form.SetEnabled(true);
        form.Read1->SetEnabled(false);
        form.Write1->SetEnabled(false);
        form.btReset->SetEnabled(false);
        form.btnResetLink->SetEnabled(true);
        form.FocusSink();
        form.Image = saved;
        form.cboComPort->SetItemIndex(form.Image.comPortIndex);
        form.RefreshPages({.capcodes = true, .channels = true, .protocolSetting = true, .systemConfig = true});
        form.edtSerialNo->Clear();
        form.edtVersion->Clear();
        form.edtROHS->SetVisible(false);
        form.edtFreqRange->SetText(savedRangeText);
        form.edtChannelSpace->SetText(savedSpacingText);
        form.edtOSCFreq->SetText(savedOscText);
        (bandChoiceInFront ? static_cast<TControl*>(form.cboFreq) : form.edtFreqRange)->BringToFront();
        form.PB1->SetPosition(0);
        form.SetStatusText(" Ready.....");
    }

    // The control in front in the "Range Of Frequency" box.
    HWND FrontOfRangeBox() { return GetWindow(form.grpFreq->Handle(), GW_CHILD); }


    std::size_t CheckProbesReceived() const {
        const auto requests = device.Requests();
        return static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(), [](const ReceivedRequest& r) {
            return r.kind == RequestKind::CheckProbe;
        }));
    }

    // Presses Link; returns when the connection dialog has closed.
    void PressLink() {
        SendMessageW(form.btnLink->Handle(), BM_CLICK, 0, 0);
        ASSERT_FALSE(_frmConn->Visible());
    }

    // A link that succeeded, with its box and the transmitter's record cleared, ready for the next road.
    void Linked() {
        PressLink();
        ASSERT_EQ(boxes.Texts(), std::vector<std::string>{"Connection Success !"});
        ASSERT_TRUE(form.Read1->Enabled());
        boxes.seen.clear();
        device.ClearRecord();
    }

    // Chooses a menu item as the menu bar does.
    void ChooseMenu(TMenuItem* item) {
        ASSERT_TRUE(item->Enabled());
        SendMessageW(form.Handle(), WM_COMMAND, item->Command(), 0);
    }

    TForm1& form = *_Form1;
    BoxAnswers boxes;
    TransmitterSimulator device{"COM6"};

private:
    DataImage saved;
    std::string savedRangeText, savedSpacingText, savedOscText;
    bool bandChoiceInFront = false;
};

}  // namespace mq::testing
