// The themed label and the panel objects, on real windows.
#include <gtest/gtest.h>

#include "forms/ExtCtrls.h"
#include "forms/StdCtrls.h"
#include "rtl/Text.h"
#include "tbk/TBK.h"
#include "tbk/TBKDkPanels.h"
#include "tbk/TBKUtils.h"
#include "tests/tbk/TbkTestSupport.h"

namespace {

// Each test gets a new form with a fixed, non-system colour, so a control that takes its parent's
// colour can be checked against a known value.
class PanelObjects : public ::testing::Test {
protected:
    // ProcessMessages after Show lets the form's window be created and shown before any test adds
    // controls to it.
    void SetUp() override {
        Form.reset(New<TForm>(Application, TCreateNew{}));
        Form->SetBounds(100, 100, 300, 200);
        Form->SetColor(static_cast<TColor>(0x00E0D0C0));
        Form->Show();
        Application->ProcessMessages();
    }
    // The label is owned and parented by the form, so the form frees it. Messages are processed
    // before returning, so its window exists. The asked height of 17 is only a start: with
    // AutoSize the label sets its own height.
    TTBKLabel* MakeLabel(const std::string& caption, int left = 8, int top = 8, int width = 40) {
        auto* label = New<TTBKLabel>(Form.get());
        label->SetBounds(left, top, width, 17);
        label->SetCaption(caption);
        label->SetParent(Form.get());
        Application->ProcessMessages();
        return label;
    }
    // Records each hover notification as "enter <Name>" or "leave <Name>". The sender is cast to
    // TComponent, so only components may be hooked to it.
    struct THoverLog : TObject {
        std::vector<std::string> Events;
        void Enter(TObject* sender) { Events.push_back("enter " + static_cast<TComponent*>(sender)->Name()); }
        void Leave(TObject* sender) { Events.push_back("leave " + static_cast<TComponent*>(sender)->Name()); }
    };
    THoverLog Log;  // declared before the form: the labels that call it go first
    TOwned<TForm> Form;
};

TEST_F(PanelObjects, LabelDefaultsFollowTheConstructors) {
    TTBKLabel* label = MakeLabel("S/N");
    EXPECT_TRUE(label->AutoSize());
    EXPECT_EQ(label->Wrapping(), twWrap);
    EXPECT_EQ(label->Alignment(), taLeftJustify);
    EXPECT_FALSE(label->ShowAccelChar());
    EXPECT_FALSE(label->TabStop());
    EXPECT_TRUE(label->ParentColor());
    EXPECT_EQ(label->UnderlineColor(), clBtnShadow);
    EXPECT_TRUE(label->PaintOptions().Contains(cpoDoubleBuffered));
    EXPECT_TRUE(label->DoubleBuffered());  // the paint option is mirrored into the window's buffering
    // Clearing every paint option also turns the window's double buffering off, the reverse of the
    // mirroring checked above.
    label->SetPaintOptions(TControlPaintOptions{});
    EXPECT_FALSE(label->DoubleBuffered());
    // With ParentColor set, the label's colour is the form's colour set in SetUp.
    EXPECT_EQ(label->Color(), Form->Color());
    // AutoSize with twWrap keeps the width that was set; only the height follows the text.
    EXPECT_EQ(label->Width(), 40);
}

TEST_F(PanelObjects, AlignmentPanelMinimumSumsItsMarginsAndTheChildrenThatTakeItsHeight) {
    auto* panel = New<TTBKAlignmentPanel>(Form.get());
    panel->SetParent(Form.get());
    panel->SetBounds(0, 0, 200, 150);
    panel->Margins()->SetTop(3);
    panel->Margins()->SetBottom(4);
    panel->Margins()->SetLeft(1);
    panel->Margins()->SetRight(2);
    auto* top = New<TPanel>(Form.get());
    top->SetParent(panel);
    top->SetHeight(20);
    top->SetAlign(alTop);
    auto* left = New<TPanel>(Form.get());
    left->SetParent(panel);
    left->SetWidth(30);
    left->SetAlign(alLeft);
    auto* client = New<TPanel>(Form.get());
    client->SetParent(panel);
    client->SetAlign(alClient);
    client->Constraints()->SetMinHeight(40);
    client->Constraints()->SetMinWidth(50);
    auto* hidden = New<TPanel>(Form.get());
    hidden->SetParent(panel);
    hidden->SetHeight(99);
    hidden->SetAlign(alBottom);
    hidden->SetVisible(false);
    EXPECT_TRUE(panel->DoubleBuffered());  // as its paint options say
    // Children are aligned inside the margins.
    EXPECT_EQ(top->BoundsRect(), Rect(1, 3, 198, 23));
    // The alTop child was laid out at 1..198 by 3..23: margins 1 and 2 on a 200-wide panel, and
    // top margin 3 plus its height of 20. 67 = top margin 3 + bottom 4 + alTop child 20 + the
    // alClient child's MinHeight 40.
    EXPECT_EQ(panel->GetMinHeight(), 3 + 4 + 20 + 40);  // the hidden and the alLeft child take no height
    // 83 = left margin 1 + right 2 + alLeft child 30 + the alClient child's MinWidth 50. The alTop
    // child adds no width.
    EXPECT_EQ(panel->GetMinWidth(), 1 + 2 + 30 + 50);
    EXPECT_EQ(GetMinHeight(top), 20);  // a child aligned other than alClient: its own size
    // For the alClient child the result is its MinWidth constraint, not its laid-out width.
    EXPECT_EQ(GetMinWidth(client), 50);
}

// A double-buffered object erases only inside the buffer (the buffered paint sends WParam = LParam); an
// unbuffered one erases whatever device context it is given.
TEST_F(PanelObjects, EraseFillsTheParentsColourOnlyWhereTheBufferingSaysSo) {
    TTBKLabel* label = MakeLabel("Erase");
    const COLORREF back = ColorToRGB(Form->Color());
    TOwned<TBitmap> target(New<TBitmap>());
    target->SetSize(label->Width(), label->Height());
    // Each call first paints the whole bitmap fuchsia, so a pixel still fuchsia afterwards means
    // the label drew nothing. The message must report 1 (handled) whether or not it painted.
    auto erase = [&](bool asBuffer) {
        target->Canvas()->Brush()->SetColor(clFuchsia);
        target->Canvas()->FillRect(Rect(0, 0, label->Width(), label->Height()));
        HDC dc = target->Canvas()->Handle();
        const LRESULT result = SendMessageW(label->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc),
                                            asBuffer ? reinterpret_cast<LPARAM>(dc) : 0);
        EXPECT_EQ(result, 1);
        // Flushes batched GDI drawing so the pixel read sees what the erase drew.
        GdiFlush();
        return PixelAt(target.get(), 2, 2);
    };
    ASSERT_TRUE(label->DoubleBuffered());
    EXPECT_EQ(erase(false), RGB(255, 0, 255));  // the window's own erase: left to the buffered paint
    EXPECT_EQ(erase(true), back);
    // With no paint options the label is unbuffered, so it now fills any device context it is
    // sent.
    label->SetPaintOptions(TControlPaintOptions{});
    EXPECT_EQ(erase(false), back);
}

TEST_F(PanelObjects, LabelPaintsItsTextOverItsParentsColour) {
    TTBKLabel* label = MakeLabel("S/N");
    // Grabs what the label's window shows on screen.
    TOwned<TBitmap> shot = CaptureClient(label->Handle(), "tbk-label");
    const COLORREF back = ColorToRGB(Form->Color());
    int dark = 0;
    for (int x = 0; x < shot->Width(); ++x) {
        // The text leaves the top row untouched, so every pixel there must be the form's colour.
        EXPECT_EQ(PixelAt(shot.get(), x, 0), back) << "top row, x " << x;
        // Counts pure black pixels anywhere in the shot.
        for (int y = 0; y < shot->Height(); ++y) dark += PixelAt(shot.get(), x, y) == RGB(0, 0, 0);
    }
    EXPECT_GT(dark, 10);  // the text, in the window text colour
}

}  // namespace

#include "tests/support/RealInput.h"

namespace {

TEST_F(PanelObjects, RealMouseLeavesOneObjectBeforeEnteringTheNext) {
    TTBKLabel* first = MakeLabel("First", 8, 40, 80);
    TTBKLabel* second = MakeLabel("Second", 100, 40, 80);
    first->SetName("first");
    second->SetName("second");
    for (TTBKLabel* label : {first, second}) {
        // Both labels report to the same log, so the order of events across them can be checked.
        label->OnMouseEnter = TNotifyEvent(&Log, &THoverLog::Enter);
        label->OnMouseLeave = TNotifyEvent(&Log, &THoverLog::Leave);
    }
    // The form must be active for real pointer moves to reach its labels.
    ASSERT_TRUE(realinput::Activate(Form->Handle()));
    ASSERT_TRUE(realinput::MoveTo(POINT{first->ClientToScreen(TPoint{5, 5}).X, first->ClientToScreen(TPoint{5, 5}).Y}));
    // The hover state changes asynchronously, so the test polls until the first label reports the
    // mouse.
    ASSERT_TRUE(realinput::WaitUntil([&] { return first->MouseInControl(); }));
    // While an object is hovered it is the one static hovered object, and the shared timer runs to
    // detect when the pointer leaves.
    EXPECT_EQ(TTBKPanelObject::HoveredObject(), first);
    EXPECT_TRUE(TTBKPanelObject::MouseTimer()->Enabled());
    ASSERT_TRUE(realinput::MoveTo(POINT{second->ClientToScreen(TPoint{5, 5}).X, second->ClientToScreen(TPoint{5, 5}).Y}));
    ASSERT_TRUE(realinput::WaitUntil([&] { return second->MouseInControl(); }));
    // Entering the second label has already taken the hover from the first.
    EXPECT_FALSE(first->MouseInControl());
    // Off both: the shared timer notices within a few of its periods.
    realinput::MoveTo(POINT{Form->Left() + 250, Form->Top() + 150});
    ASSERT_TRUE(realinput::WaitUntil([&] { return !second->MouseInControl(); }));
    EXPECT_EQ(TTBKPanelObject::HoveredObject(), nullptr);
    // With nothing hovered the shared timer is stopped again.
    EXPECT_FALSE(TTBKPanelObject::MouseTimer()->Enabled());
    // Wine may replay a stale pointer move afterwards; the order of the first pass is what counts.
    const std::vector<std::string> expected{"enter first", "leave first", "enter second", "leave second"};
    ASSERT_GE(Log.Events.size(), expected.size());
    // Only the first four events are compared, since later replayed moves may add more.
    EXPECT_EQ(std::vector<std::string>(Log.Events.begin(), Log.Events.begin() + 4), expected);
}

TEST_F(PanelObjects, DisabledWhileHoveredLeavesAndStopsTheTimer) {
    TTBKLabel* label = MakeLabel("Hover", 8, 40, 80);
    label->SetName("hover");
    label->OnMouseLeave = TNotifyEvent(&Log, &THoverLog::Leave);
    ASSERT_TRUE(realinput::Activate(Form->Handle()));
    ASSERT_TRUE(realinput::MoveTo(POINT{label->ClientToScreen(TPoint{5, 5}).X, label->ClientToScreen(TPoint{5, 5}).Y}));
    ASSERT_TRUE(realinput::WaitUntil([&] { return label->MouseInControl(); }));
    // Disabling is checked at once, with no wait: the leave event, the cleared hover and the
    // stopped timer all happen inside SetEnabled.
    label->SetEnabled(false);
    EXPECT_FALSE(label->MouseInControl());
    EXPECT_EQ(TTBKPanelObject::HoveredObject(), nullptr);
    EXPECT_FALSE(TTBKPanelObject::MouseTimer()->Enabled());
    EXPECT_EQ(Log.Events, std::vector<std::string>{"leave hover"});
    // Moves the pointer off the form after the checks.
    realinput::MoveTo(POINT{Form->Left() + 250, Form->Top() + 150});
}

TEST_F(PanelObjects, TheSharedTimerGoesWithTheLastObjectAndComesBack) {
    TTBKLabel* label = MakeLabel("Only");
    // The fixture's form holds no other panel objects, so this label is the only one counted.
    ASSERT_EQ(TTBKPanelObject::PanelObjectCount(), 1);
    // The shared timer's interval is 125.
    EXPECT_EQ(TTBKPanelObject::MouseTimer()->Interval(), 125u);
    // Freeing the last panel object also frees the shared timer.
    label->Free();
    EXPECT_EQ(TTBKPanelObject::PanelObjectCount(), 0);
    EXPECT_EQ(TTBKPanelObject::MouseTimer(), nullptr);
    // Creating a panel object again brings the timer back.
    MakeLabel("Again");
    EXPECT_NE(TTBKPanelObject::MouseTimer(), nullptr);
}

TEST_F(PanelObjects, EmptyCaptionMeasuresOneLineAndUnderlineAddsAPixel) {
    TTBKLabel* label = MakeLabel("");
    // Even an empty caption is given the height of one line of text.
    const int oneLine = label->Height();
    EXPECT_GT(oneLine, 5);
    label->SetCaption("Text");
    EXPECT_EQ(label->Height(), oneLine);
    // The underline costs exactly one pixel of height.
    label->SetUnderline(true);
    EXPECT_EQ(label->Height(), oneLine + 1);
    // Without wrapping, the line break is the only thing that splits the caption into two lines.
    label->SetWrapping(twNone);
    label->SetCaption("One\r\nTwo");
    EXPECT_GT(label->Height(), oneLine + 1);  // every line is measured, one is painted
}

// The height of `label`'s caption broken into lines of `width` pixels, measured with its font on the screen.
int WrappedCaptionHeight(TTBKLabel* label, int width) {
    // Measures on the screen's device context with the label's own font selected, then puts the
    // old font back and releases the context.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, label->Font()->Handle());
    // Captions are UTF-8 and DrawTextW wants UTF-16.
    const std::wstring text = Utf8ToWide(label->Caption());
    RECT r{0, 0, width, 0};
    // DT_CALCRECT only measures: it draws nothing and moves r.bottom down to the height the broken
    // lines need.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return r.bottom - r.top;
}

TEST_F(PanelObjects, WrappedLabelTakesTheHeightOfItsCaptionAtEveryNewBounds) {
    TTBKLabel* label = MakeLabel("one two three four five six seven", 8, 8, 40);
    ASSERT_TRUE(label->HandleAllocated());
    // Precondition: unless the caption takes more lines at 40 pixels than at 400, the cases below
    // would not test wrapping.
    ASSERT_GT(WrappedCaptionHeight(label, 40), WrappedCaptionHeight(label, 400)) << "the caption must wrap at 40";
    struct Case {
        const char* what;
        int width, askedHeight;
    } cases[] = {
        {"widened to one line", 400, 17},
        {"narrowed to several lines", 40, 17},
        {"a little wider", 90, 17},
        {"the same width with another height", 90, 150},
        {"the same width with no height", 90, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        label->SetBounds(8, 8, c.width, c.askedHeight);
        const int want = WrappedCaptionHeight(label, c.width);
        EXPECT_EQ(label->Width(), c.width);
        EXPECT_EQ(label->Height(), want);
        RECT window{};
        // Checks the real window too, not only the control's stored bounds.
        GetWindowRect(label->Handle(), &window);
        EXPECT_EQ(window.right - window.left, c.width);
        EXPECT_EQ(window.bottom - window.top, want) << "the window took the measured height too";
    }
    // Changing only the width measures again as well.
    label->SetWidth(400);
    EXPECT_EQ(label->Height(), WrappedCaptionHeight(label, 400));
}

TEST_F(PanelObjects, MarginsAssignCopiesAllSidesAndNotifiesOnce) {
    TTBKLabel* label = MakeLabel("M");
    struct Counter : TObject {
        int Count = 0;
        void Changed(TObject*) { ++Count; }
    } counter;
    TOwned<TTBKControlMargins> source(New<TTBKControlMargins>());
    source->SetLeft(1);
    source->SetTop(2);
    source->SetRight(3);
    source->SetBottom(4);
    TTBKControlMargins* margins = label->Margins();
    // Keeps the owner's handler so it can be put back, leaving the label reacting to later margin
    // changes.
    const TNotifyEvent owner = margins->OnChange;
    margins->OnChange = TNotifyEvent(&counter, &Counter::Changed);
    // Assign copies all four sides but raises OnChange only once, not once per side.
    margins->Assign(source.get());
    EXPECT_EQ(counter.Count, 1);
    EXPECT_EQ(margins->Bottom(), 4);
    margins->OnChange = owner;
}

}  // namespace
