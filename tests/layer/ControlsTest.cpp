// Controls on real windows: texts through the wide API, the notifications the setters send, keys and focus,
// page control tabs, the owner-drawn status panel, combo box choices, timers and pictures.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
extern "C" {
#include <jpeglib.h>
}

#include "forms/ComCtrls.h"
#include "forms/ExtCtrls.h"
#include "forms/Forms.h"
#include "forms/StdCtrls.h"
#include "rtl/Text.h"
#include "tests/layer/LayerTestForm.h"
#include "tests/layer/LayerTestSupport.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {

// At most 255 wide characters are read; the result is converted to UTF-8 so it can be compared
// with the std::string captions.
std::string WindowText(HWND hwnd) {
    wchar_t buffer[256] = {};
    GetWindowTextW(hwnd, buffer, 256);
    return WideToUtf8(buffer);
}

// Sits in a control's WindowProc chain (it is replaceable) and keeps the CM_* notifications it sees.
class TNotificationRecorder : public TObject {
public:
    // The control's current WindowProc is saved and replaced by Record; the destructor puts it
    // back, so a recorder made inside a loop body is undone when that iteration ends.
    explicit TNotificationRecorder(TControl* control) : FControl(control), FPrevious(control->WindowProc) {
        control->WindowProc = TWndMethod(this, &TNotificationRecorder::Record);
    }
    ~TNotificationRecorder() override { FControl->WindowProc = FPrevious; }
    bool Saw(std::uint32_t msg) const { return std::find(Seen.begin(), Seen.end(), msg) != Seen.end(); }
    std::vector<std::uint32_t> Seen;

private:
    void Record(TMessage& message) {
        // Only messages in CM_BASE..CM_BASE+0xFF are kept, but every message is passed on to the
        // saved procedure so the control still behaves as usual.
        if (message.Msg >= CM_BASE && message.Msg < CM_BASE + 0x100) Seen.push_back(message.Msg);
        FPrevious(message);
    }
    TControl* FControl;
    TWndMethod FPrevious;
};

class TCounter : public TObject {
public:
    void Count(TObject*) { ++Hits; }
    // The sender must be a TWinControl; calling SetFocus on it from OnExit pulls the focus back.
    void Refuse(TObject* sender) {
        ++Hits;
        // Validation the program's way: stay in the edit that was left.
        static_cast<TWinControl*>(sender)->SetFocus();
    }
    int Hits = 0;
};

class CodeForm : public ::testing::Test {
protected:
    void SetUp() override {
        Form = New<TForm>(Application, TCreateNew{});
        Form->SetBounds(50, 50, 500, 400);
    }
    void TearDown() override { Form->Free(); }
    template <class T>
    T* Add(TWinControl* parent, int left, int top, int width, int height) {
        T* control = New<T>(Form);
        control->SetParent(parent);
        control->SetBounds(left, top, width, height);
        return control;
    }
    TForm* Form = nullptr;
};

}  // namespace

TEST_F(CodeForm, NonAsciiTextsReachTheWindowAndComeBack) {
    auto* button = Add<TButton>(Form, 8, 8, 100, 25);
    auto* edit = Add<TEdit>(Form, 8, 40, 100, 21);
    Form->HandleNeeded();
    // Three UTF-8 byte strings and one ASCII string, each sent to a form, a button and an edit.
    for (const char* text : {"\xE8\x87\xAA\xE8\xA8\x82", "S/N\xEF\xBC\x9A", "\xE3\x80\x81", "Read Success!"}) {
        for (TWinControl* control : std::initializer_list<TWinControl*>{Form, button, edit}) {
            control->SetCaption(text);
            EXPECT_EQ(WindowText(control->Handle()), text) << control->ClassName();
            // The other direction: the window text is changed behind the control's back, and
            // Caption must read it back from the window.
            SetWindowTextW(control->Handle(), Utf8ToWide(std::string(text) + "!").c_str());
            EXPECT_EQ(control->Caption(), std::string(text) + "!") << control->ClassName();
        }
    }
}

TEST_F(CodeForm, TextSurvivesTheWindowBeingMadeAgain) {
    auto* edit = Add<TEdit>(Form, 8, 40, 100, 21);
    Form->HandleNeeded();
    SetWindowTextW(edit->Handle(), L"typed");
    // Text typed into the old window survives the new one being made, and comes back upper-cased.
    edit->SetCharCase(ecUpperCase);  // the edit's window is made again with the new style
    EXPECT_EQ(edit->Text(), "TYPED");
    EXPECT_TRUE(GetWindowLongW(edit->Handle(), GWL_STYLE) & ES_UPPERCASE);
}

TEST_F(CodeForm, SettersSendTheirNotifications) {
    auto* panel = Add<TPanel>(Form, 0, 0, 300, 200);
    auto* label = New<TLabel>(Form);
    label->SetParent(panel);
    Form->Show();
    struct TCase {
        const char* Name;
        std::function<void()> Change;
        TControl* Target;
        std::uint32_t Expected;
    };
    TLabel* extra = nullptr;
    // The cases run in order and build on each other: "list change" removes the label that
    // "inserted" made, and "showing" undoes "visible".
    const TCase cases[] = {
        {"colour", [&] { panel->SetColor(clRed); }, panel, CM_COLORCHANGED},
        {"colour to children", [&] { panel->SetColor(clBlue); }, label, CM_PARENTCOLORCHANGED},
        {"font", [&] { panel->Font()->SetSize(12); }, panel, CM_FONTCHANGED},
        {"font to children", [&] { panel->Font()->SetSize(10); }, label, CM_PARENTFONTCHANGED},
        {"text", [&] { panel->SetCaption("x"); }, panel, CM_TEXTCHANGED},
        {"enabled", [&] { panel->SetEnabled(false); }, panel, CM_ENABLEDCHANGED},
        {"visible", [&] { panel->SetVisible(false); }, panel, CM_VISIBLECHANGED},
        {"showing", [&] { panel->SetVisible(true); }, panel, CM_SHOWINGCHANGED},
        {"cursor", [&] { panel->SetCursor(crHandPoint); }, panel, CM_CURSORCHANGED},
        {"hint", [&] { panel->SetShowHint(true); }, label, CM_PARENTSHOWHINTCHANGED},
        {"inserted", [&] { extra = New<TLabel>(Form); extra->SetParent(panel); }, panel, CM_CONTROLCHANGE},
        {"list change", [&] { extra->SetParent(nullptr); }, panel, CM_CONTROLLISTCHANGE},
        {"system colours", [&] { SendMessageW(Form->Handle(), WM_SYSCOLORCHANGE, 0, 0); }, label, CM_SYSCOLORCHANGE},
        {"settings", [&] { SendMessageW(Form->Handle(), WM_SETTINGCHANGE, 0, 0); }, label, CM_WININICHANGE},
    };
    for (const TCase& c : cases) {
        // A recorder lives for one iteration only, so Saw sees just the messages caused by that
        // case's change.
        TNotificationRecorder recorder(c.Target);
        c.Change();
        EXPECT_TRUE(recorder.Saw(c.Expected)) << c.Name;
    }
    // The children followed their parent.
    EXPECT_EQ(label->Color(), clBlue);
    EXPECT_EQ(label->Font()->Size(), 10);
    EXPECT_TRUE(label->ShowHint());
    // After "list change" the extra label has no parent, so it is freed here.
    extra->Free();
}

TEST_F(CodeForm, FontAndColourOfTheChildStayItsOwnOnceSet) {
    auto* panel = Add<TPanel>(Form, 0, 0, 300, 200);
    auto* edit = Add<TEdit>(panel, 8, 8, 100, 21);
    // Setting the child's own font clears ParentFont, so the parent's later change does not reach
    // it.
    edit->Font()->SetSize(14);
    EXPECT_FALSE(edit->ParentFont());
    panel->Font()->SetSize(9);
    EXPECT_EQ(edit->Font()->Size(), 14);
    // The edit keeps clWindow even after the panel's colour changes.
    EXPECT_EQ(edit->Color(), clWindow);
    panel->SetColor(clYellow);
    EXPECT_EQ(edit->Color(), clWindow);
}

TEST_F(CodeForm, LeavingAnEditRunsItsExitAndAHandlerMayKeepTheFocusThere) {
    auto* first = Add<TEdit>(Form, 8, 8, 100, 21);
    auto* second = Add<TEdit>(Form, 8, 40, 100, 21);
    TCounter enters, exits, secondEnters;
    first->OnEnter = TNotifyEvent(&enters, &TCounter::Count);
    first->OnExit = TNotifyEvent(&exits, &TCounter::Refuse);
    second->OnEnter = TNotifyEvent(&secondEnters, &TCounter::Count);
    Form->Show();
    first->SetFocus();
    ASSERT_TRUE(first->Focused());
    const int entersBefore = enters.Hits;
    // Moving the focus runs first's OnExit, whose handler focuses first again, so second never
    // gets OnEnter.
    second->SetFocus();
    EXPECT_EQ(exits.Hits, 1);
    EXPECT_TRUE(first->Focused());
    EXPECT_EQ(Form->ActiveControl(), first);
    // Coming back is not entering again, so an edit that clears itself on entry keeps what was typed.
    EXPECT_EQ(enters.Hits, entersBefore);
    EXPECT_EQ(secondEnters.Hits, 0);
}

TEST_F(CodeForm, PageControlHidesTabsButKeepsTheirSheets) {
    auto* pages = Add<TPageControl>(Form, 0, 0, 400, 300);
    TTabSheet* sheets[3];
    const char* captions[] = {"Channel Page 1", "Protocol Setting", "System Config"};
    for (int i = 0; i < 3; ++i) {
        sheets[i] = New<TTabSheet>(Form);
        sheets[i]->SetPageControl(pages);
        sheets[i]->SetCaption(captions[i]);
    }
    TCounter changes;
    pages->OnChange = TNotifyEvent(&changes, &TCounter::Count);
    Form->Show();
    HWND tabs = pages->Handle();
    auto tabTexts = [&] {
        std::vector<std::string> texts;
        // Each tab's text is read with TCM_GETITEMW into a 64-character buffer.
        for (int i = 0; i < TabCtrl_GetItemCount(tabs); ++i) {
            wchar_t buffer[64] = {};
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = buffer;
            item.cchTextMax = 64;
            SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            texts.push_back(WideToUtf8(buffer));
        }
        return texts;
    };
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    // The hidden tab leaves the tab control, but its sheet stays in the page list; sheets[2]'s tab
    // index drops from 2 to 1.
    sheets[1]->SetTabVisible(false);
    EXPECT_THAT(tabTexts(), ElementsAre("Channel Page 1", "System Config"));
    EXPECT_EQ(pages->PageCount(), 3);
    EXPECT_EQ(sheets[2]->TabIndex(), 1);

    // A sheet whose tab is hidden can still be shown.
    pages->SetActivePage(sheets[1]);
    EXPECT_TRUE(sheets[1]->Visible());
    EXPECT_FALSE(sheets[0]->Visible());
    // The active sheet has no tab, so the tab control has no selection (-1) until that tab returns
    // at index 1.
    EXPECT_EQ(TabCtrl_GetCurSel(tabs), -1);
    sheets[1]->SetTabVisible(true);
    EXPECT_EQ(TabCtrl_GetCurSel(tabs), 1);

    // Hiding the active sheet's tab moves to its neighbour.
    pages->SetActivePage(sheets[2]);
    // Hiding the active sheet's tab makes its neighbour sheets[1] active.
    sheets[2]->SetTabVisible(false);
    EXPECT_EQ(pages->ActivePage(), sheets[1]);
    EXPECT_EQ(changes.Hits, 0);  // none of this was the user's choice

    // The user's choice of a tab does tell.
    SendMessageW(tabs, TCM_SETCURFOCUS, 0, 0);
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_EQ(changes.Hits, 1);
}

TEST_F(CodeForm, TimerTicksWhileEnabled) {
    auto* timer = New<TTimer>(Form);
    TCounter ticks;
    // SetEnabled(true) is never called; the timer ticks as created.
    timer->SetInterval(10);
    timer->OnTimer = TNotifyEvent(&ticks, &TCounter::Count);
    ASSERT_TRUE(PumpUntil([&] { return ticks.Hits >= 2; }));
    timer->SetEnabled(false);
    const int seen = ticks.Hits;
    // About 30 rounds of 2 ms with messages pumped give a disabled timer time to tick if it still
    // could.
    for (int i = 0; i < 30; ++i) {
        Application->ProcessMessages();
        Sleep(2);
    }
    EXPECT_EQ(ticks.Hits, seen);
}

class ResourceForm : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterComponentClass(TLoadProbe::StaticClass());
        Form = New<TLayerTestForm>(Application);
        Form->Show();
        // Painting and pending messages are processed here, so each test starts from the events
        // logged while the form was being shown.
        Form->Update();
        Application->ProcessMessages();
    }
    void TearDown() override { Form->Free(); }
    TLayerTestForm* Form = nullptr;
};

TEST_F(ResourceForm, KeyPressHandlerSeesRefusesAndReplacesCharacters) {
    Form->Edit1->SetFocus();
    Form->Edit1->Clear();
    // The handler logs x (code 120) and refuses it, and replaces b with B, which leaves "aB".
    for (wchar_t c : {L'a', L'x', L'b'}) SendMessageW(Form->Edit1->Handle(), WM_CHAR, c, 1);
    EXPECT_EQ(Form->Edit1->Text(), "aB");
    EXPECT_THAT(Form->Events, Contains("keypress 120"));
    Form->Combo1->SetFocus();
    EXPECT_THAT(Form->Events, Contains("exit Edit1"));
    EXPECT_TRUE(Form->Combo1->Focused());
}

TEST_F(ResourceForm, ComboBoxChoiceRunsClickThenChange) {
    // The shown form gave its first control, Edit1, the focus; leaving it is not part of the choice.
    Form->Combo1->SetFocus();
    EXPECT_THAT(Form->Events, ElementsAre("create it's", "exit Edit1"));
    Form->Events.clear();
    // One down-arrow moves the selection to index 2 and runs click before change, each with the
    // new item's text.
    SendMessageW(Form->Combo1->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Form->Combo1->ItemIndex(), 2);
    EXPECT_THAT(Form->Events, ElementsAre("click \xE8\x87\xAA\xE8\xA8\x82", "change \xE8\x87\xAA\xE8\xA8\x82"));
    // Setting the index in code runs no event.
    Form->Combo1->SetItemIndex(0);
    EXPECT_EQ(Form->Events.size(), 2u);
    EXPECT_EQ(Form->Combo1->Text(), "COM 1");
}

TEST_F(ResourceForm, OwnerDrawnStatusPanelTakesTheProgressBar) {
    // The progress bar is moved into the status bar through the message loop, so the test pumps
    // until that happens.
    ASSERT_TRUE(PumpUntil([&] { return Form->PB1->Parent() == Form->StatusBar1; }));
    EXPECT_TRUE(Form->PB1->Visible());
    EXPECT_EQ(GetParent(Form->PB1->Handle()), Form->StatusBar1->Handle());
    const TRect panel = Form->StatusBar1->PanelRect(0);
    // The bar lines up with the left edge of panel 0 and keeps its width of 150.
    EXPECT_EQ(Form->PB1->Left(), panel.Left);
    EXPECT_EQ(Form->PB1->Width(), 150);
    EXPECT_TRUE(GetWindowLongW(Form->PB1->Handle(), GWL_STYLE) & PBS_SMOOTH);
    Form->PB1->SetMax(2048);
    Form->PB1->SetPosition(1024);
    EXPECT_EQ(SendMessageW(Form->PB1->Handle(), PBM_GETPOS, 0, 0), 1024);
}

TEST_F(ResourceForm, MouseOverAWindowlessLabelEntersAndLeavesIt) {
    const TRect label = Form->Label1->BoundsRect();
    // The label's bounds serve as Panel1 client coordinates. The first move lands inside the label
    // and the second lands 40 pixels past its right edge, so the panel enters and then leaves the
    // windowless label.
    SendMessageW(Form->Panel1->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(label.Left + 1, label.Top + 1));
    SendMessageW(Form->Panel1->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(label.Right + 40, label.Top + 1));
    EXPECT_THAT(Form->Events, ElementsAre("create it's", "enter Label1", "leave Label1"));
}

namespace {

// A small JPEG made with libjpeg itself: a solid colour.
std::vector<std::uint8_t> SolidJpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    // jpeg_mem_dest makes libjpeg allocate the output buffer and report its size. The bytes are
    // copied out before the compressor is destroyed, and the buffer is released with free.
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // A single solid row is made once and written for every scanline.
    std::vector<std::uint8_t> row(static_cast<size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[x * 3] = r;
        row[x * 3 + 1] = g;
        row[x * 3 + 2] = b;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    free(buffer);
    return bytes;
}

}  // namespace

TEST(Pictures, JpegDecodesAndStretchesIntoASmallArea) {
    const std::vector<std::uint8_t> jpeg = SolidJpeg(64, 48, 200, 40, 20);
    // The leading byte 10 is the count of class-name characters that follow, and the JPEG bytes
    // come after the name; SetData uses the name to choose the graphic class.
    std::vector<std::uint8_t> data{10};
    for (char c : std::string("TJPEGImage")) data.push_back(static_cast<std::uint8_t>(c));
    data.insert(data.end(), jpeg.begin(), jpeg.end());
    TOwned<TPicture> picture = MakeOwned<TPicture>();
    picture->SetData(data);  // the form file's Picture.Data
    ASSERT_NE(dynamic_cast<TJPEGImage*>(picture->Graphic()), nullptr);
    EXPECT_EQ(picture->Width(), 64);
    EXPECT_EQ(picture->Height(), 48);

    TOwned<TBitmap> target = MakeOwned<TBitmap>();
    target->SetSize(13, 11);
    target->Canvas()->StretchDraw(Rect(0, 0, 13, 11), picture->Graphic());
    // Pixels are 32-bit words with red in bits 16-23. The tolerance of 12 per channel allows for
    // JPEG loss and for the 64x48 image shrinking to 13x11.
    const std::uint32_t pixel = target->ScanLine(5)[6];
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 200, 12);
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), 40, 12);
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 20, 12);
}

TEST(Pictures, DamagedJpegIsAnError) {
    std::vector<std::uint8_t> jpeg = SolidJpeg(16, 16, 1, 2, 3);
    // Both an image cut off at 20 bytes and two stray bytes must raise EInvalidGraphic.
    jpeg.resize(20);  // cut inside the header
    TOwned<TJPEGImage> image = MakeOwned<TJPEGImage>();
    EXPECT_THROW(image->LoadFromBytes(jpeg), EInvalidGraphic);
    EXPECT_THROW(image->LoadFromBytes({0x01, 0x02}), EInvalidGraphic);
}

TEST_F(CodeForm, AltWithACaptionAcceleratorPressesThatButton) {
    auto* edit = Add<TEdit>(Form, 8, 8, 100, 21);
    auto* yes = Add<TButton>(Form, 8, 40, 75, 25);
    yes->SetCaption("&Yes");
    TCounter clicks;
    yes->OnClick = TNotifyEvent(&clicks, &TCounter::Count);
    Form->Show();
    edit->SetFocus();
    // An lParam of 0x20000001 is a repeat count of 1 with bit 29 set, which marks Alt as held;
    // both messages are posted and handled by one ProcessMessages call.
    PostMessageW(edit->Handle(), WM_SYSCHAR, L'y', 0x20000001);  // Alt+Y
    PostMessageW(edit->Handle(), WM_CHAR, L'y', 1);              // typing y is typing
    Application->ProcessMessages();
    EXPECT_EQ(clicks.Hits, 1);
    // The accelerator clicks the button once, and the plain y is still typed into the edit.
    EXPECT_EQ(edit->Text(), "y");
}

TEST_F(CodeForm, PaintingIntoAGivenDeviceContext) {
    auto* panel = Add<TPanel>(Form, 10, 10, 60, 40);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clRed);
    auto* label = Add<TLabel>(panel, 0, 0, 0, 0);
    // AutoSize is turned off before the bounds are set, so the label keeps its 20x10 size.
    label->SetAutoSize(false);
    label->SetBounds(30, 20, 20, 10);
    label->SetColor(clLime);
    Form->SetColor(clBlue);
    Form->HandleNeeded();  // never shown: the picture comes from WM_ERASEBKGND and WM_PAINT with our DC
    TOwned<TBitmap> bitmap = MakeOwned<TBitmap>();
    bitmap->SetSize(100, 80);
    Form->PaintTo(bitmap->Canvas()->Handle(), 0, 0);
    // The alpha byte is masked off, leaving 0xRRGGBB.
    auto rgb = [&](int x, int y) { return bitmap->ScanLine(y)[x] & 0xFFFFFF; };
    // The panel covers form pixels 10..70 by 10..50 and the label covers 40..60 by 30..40, so
    // (5,5) is the form, (15,15) the panel and (45,35) the label.
    EXPECT_EQ(rgb(5, 5), 0x0000FFu);    // the form's blue (0xRRGGBB words)
    EXPECT_EQ(rgb(15, 15), 0xFF0000u);  // the panel's red
    EXPECT_EQ(rgb(45, 35), 0x00FF00u);  // the windowless label, painted by its parent
}
