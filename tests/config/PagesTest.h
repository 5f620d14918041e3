// Shared fixture of the page tests: real focus changes, WM_CHAR keys and combo notifications on the one
// main window, with every message box answered and recorded. Each test leaves the window as it found it.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "config/Unit1.h"
#include "tests/layer/LayerTestSupport.h"

class PagesTest : public ::testing::Test {
protected:
    TForm1& f = *_Form1;

    void SetUp() override {
        FSavedImage = f.Image;
        FSavedBandWords = f.BandWords;
        FSavedPage = f.pacCapMsg->ActivePage();
        f.FocusSink();
        Boxes.Boxes.clear();
    }

    void TearDown() override {
        // A refused edit still holds the focus and its text; emptied, leaving it just shows the value again.
        if (auto* edit = dynamic_cast<TEdit*>(f.ActiveControl())) edit->SetText("");
        f.FocusSink();
        f.Image = FSavedImage;
        f.BandWords = FSavedBandWords;
        for (TComboBox* group : {f.cboVcoRX, f.cboVcoTX, f.cboBpfRX, f.cboBpfTX}) {
            group->SetItemIndex(0);
            f.cboVcoRXClick(group);
        }
        f.ShowCapcodePage(1);
        f.ShowChannelPage(1);
        f.ShowSystemConfig();
        f.pacCapMsg->SetActivePage(FSavedPage);
        f.FocusSink();
    }

    // Brings the sheet that holds the control to the front, so the control can take the focus.
    void ShowSheetOf(TControl* control) {
        for (TControl* c = control; c; c = c->Parent()) {
            if (auto* sheet = dynamic_cast<TTabSheet*>(c)) {
                f.pacCapMsg->SetActivePage(sheet);
                return;
            }
        }
    }

    // Gives the edit the focus (entering clears it) and types the characters as WM_CHAR messages.
    void TypeInto(TEdit* edit, const std::string& text) {
        ShowSheetOf(edit);
        f.FocusSink();
        edit->SetFocus();
        ASSERT_TRUE(edit->Focused()) << edit->Name();
        for (char c : text) SendMessageW(edit->Handle(), WM_CHAR, static_cast<unsigned char>(c), 1);
    }

    // Leaves the focused edit for the focus sink, so that its exit validation runs.
    void Leave() { f.FocusSink(); }

    void Enter(TEdit* edit, const std::string& text) {
        TypeInto(edit, text);
        Leave();
    }

    // Selects an item the way a user's choice arrives: the selection, then CBN_SELCHANGE to the parent.
    static void Choose(TComboBox* combo, int index) {
        combo->SetItemIndex(index);
        HWND handle = combo->Handle();
        SendMessageW(GetParent(handle), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(handle), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(handle));
    }

    // The one box a step should have raised.
    void ExpectOneBox(const std::string& text, const std::string& caption, UINT icon) {
        ASSERT_EQ(Boxes.Boxes.size(), 1u) << (Boxes.Boxes.empty() ? "no box" : Boxes.Boxes[0].Text);
        EXPECT_EQ(Boxes.Boxes[0].Text, text);
        EXPECT_EQ(Boxes.Boxes[0].Caption, caption);
        EXPECT_EQ(Boxes.Boxes[0].Flags & MB_ICONMASK, icon);
        Boxes.Boxes.clear();
    }

    void ExpectNoBox() {
        EXPECT_TRUE(Boxes.Boxes.empty()) << Boxes.Boxes[0].Text;
        Boxes.Boxes.clear();
    }

    TRecordedBoxes Boxes;

private:
    mq::DataImage FSavedImage;
    mq::BandDefaultWords FSavedBandWords;
    TTabSheet* FSavedPage = nullptr;
};
