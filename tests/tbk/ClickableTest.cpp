// Link, check box and radio button on real windows: sizes, the states they cycle through, radio groups,
// the glyph flags handed to the theme, and the person's road (clicks that fall through beside the text,
// space, Enter and Alt+letter as real keys).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/ExtCtrls.h"
#include "forms/ImgList.h"
#include "tbk/TBK.h"
#include "tbk/TBKDefaultTheme.h"
#include "tbk/TBKDkPanelsCheckBox.h"
#include "tbk/TBKDkPanelsClickable.h"
#include "tbk/TBKDkPanelsLink.h"
#include "tbk/TBKDkPanelsRadioButton.h"
#include "tbk/TBKUtils.h"
#include "tests/support/RealInput.h"
#include "tests/tbk/TbkTestSupport.h"

namespace {

namespace ri = realinput;

// The default theme, recording the glyphs it is asked to paint and painting them as plain frames (so that
// the tests stand on what the panel objects hand over, not on the default theme's glyph artwork).
class TGlyphRecorder : public TTBKDefaultTheme {
    // TGlyphRecorder derives from the default theme and replaces only PaintGlyph, so everything
    // else the controls paint still comes from the default theme.
    MQ_CLASS(TGlyphRecorder, TTBKDefaultTheme)
public:
    using TTBKDefaultTheme::TTBKDefaultTheme;
    // One PaintGlyph request, holding the rectangle, kind and state flags exactly as the control
    // passed them to the theme.
    struct Glyph {
        TRect Rect;
        int Kind, State;
    };
    // Records the request first, then draws only a clBtnShadow frame, so a screenshot shows the
    // rect's edge in a known colour and its inside untouched (KindsStatesAndPlace reads both).
    void PaintGlyph(TCanvas* canvas, const TRect& rect, int kind, int state) override {
        Glyphs().push_back(Glyph{rect, kind, state});
        canvas->Brush()->SetColor(clBtnShadow);
        canvas->FrameRect(rect);
    }
    // A function-local static shared by every recorder instance and every test; nothing here
    // clears it except its readers, so LastGlyph empties it before it causes a repaint.
    static std::vector<Glyph>& Glyphs() {
        static std::vector<Glyph> glyphs;
        return glyphs;
    }
};
MQ_DEFINE_CLASS(TGlyphRecorder)

// Records the events of the controls under test, in order.
class TLog : public TObject {
public:
    // The sender is cast to TControl without a check; the "change <Name>" line format is what the
    // tests compare against.
    void Change(TObject* sender) { Lines.push_back("change " + static_cast<TControl*>(sender)->Name()); }
    void Clicked(TObject* sender) { Lines.push_back("click " + static_cast<TControl*>(sender)->Name()); }
    // The button and shift state are dropped; x and y are in the sender's client coordinates, so a
    // line logged by the form gives form-client coordinates.
    void Down(TObject* sender, TMouseButton, TShiftState, int x, int y) {
        Lines.push_back("down " + static_cast<TControl*>(sender)->Name() + " " + std::to_string(x) + "," +
                        std::to_string(y));
    }
    std::vector<std::string> Lines;
};

class Clickables : public ::testing::Test {
protected:
    // The theme is registered once per process, because the registration outlives a single test;
    // it is then made current before any control exists, so every control paints through the
    // recorder.
    void SetUp() override {
        if (!IsTBKThemeAvailable("GlyphRecorder")) RegisterTBKTheme("GlyphRecorder", ThemeClassOf<TGlyphRecorder>());
        TBKSetTheme("GlyphRecorder");
        ASSERT_EQ(TBKCurrentTheme(), "GlyphRecorder");
        Form.reset(New<TForm>(Application, TCreateNew{}));
        Form->SetName("Form");
        Form->SetBounds(100, 100, 400, 300);
        // Clicks that fall through a control reach the form and are logged as "down Form x,y".
        Form->OnMouseDown = TMouseEvent(&Log, &TLog::Down);
        Form->Show();
        // Pumps messages so the form is shown and painted before the test looks at it.
        Application->ProcessMessages();
    }
    void TearDown() override {
        // The pointer is parked before the form goes away, and only when real input was used. The
        // theme is then set back to Default so that later suites do not paint through the
        // recorder.
        if (Form && UsedRealInput) ri::ParkPointer(Form->Handle());
        Form.reset();
        Application->ProcessMessages();
        TBKSetTheme("Default");
    }
    template <class T>
    T* Make(const std::string& name, const std::string& caption, int top, TWinControl* parent = nullptr) {
        auto* control = New<T>(Form.get());
        control->SetName(name);
        control->SetBounds(8, top, 200, 17);
        control->SetCaption(caption);
        control->SetParent(parent ? parent : Form.get());
        control->OnClick = TNotifyEvent(&Log, &TLog::Clicked);
        // Lets the handle, the autosizing and the first paint settle before the caller reads sizes
        // or states.
        Application->ProcessMessages();
        return control;
    }
    // The measured height of one line of the control's text, as the control measures it.
    static int TextHeight(TTBKTextObject* control) {
        // A 1000 x 1000 box is wide enough for one unwrapped line, so the DT_CALCRECT call returns
        // the caption's natural line height, measured off-screen on the stock bitmap's canvas.
        TRect r = Rect(0, 0, 1000, 1000);
        return control->DoDrawText(StockCompatibleBitmap->Canvas(), r, DT_CALCRECT | DT_SINGLELINE);
    }
    // Real input needs the form in the foreground; the pointer is parked on its title bar afterwards.
    void ActivateForRealInput() {
        // Set before the assertion, so TearDown still parks the pointer if activation fails.
        UsedRealInput = true;
        ASSERT_TRUE(ri::Activate(Form->Handle()));
    }
    TOwned<TForm> Form;
    TLog Log;
    bool UsedRealInput = false;
};

// ---- sizes -------------------------------------------------------------------------------------------

TEST_F(Clickables, HeightsFollowTextImagesAndGlyph) {
    auto* link = Make<TTBKLink>("Link", "Visit", 8);
    EXPECT_EQ(link->Height(), TextHeight(link) + 2);  // one pixel above and below the text

    // A 16 x 16 list, so the link needs room for a 16-pixel image.
    TOwned<TImageList> images(New<TImageList>(nullptr));
    images->SetWidth(16);
    images->SetHeight(16);
    link->SetImages(images.get());
    EXPECT_GE(link->Height(), 20);
    // The image sets a floor of 20. With a text height of 13, for example, the result is max(15,
    // 20) = 20.
    EXPECT_EQ(link->Height(), std::max(TextHeight(link) + 2, 20));
    TRect margins;
    link->GetTextMargins(margins);
    EXPECT_EQ(margins.Left, 2 + 16 + 5);  // room for the image even when its index is outside the list
    images.reset();                       // freed: the link forgets it
    EXPECT_EQ(link->Images(), nullptr);

    // Even with an empty caption the box has a floor of 17, or text height + 4 if that is larger.
    auto* box = Make<TTBKCheckBox>("Box", "", 40);
    EXPECT_EQ(box->Height(), std::max(TextHeight(box) + 4, 17));
    auto* radio = Make<TTBKRadioButton>("Radio", "Option", 70);
    EXPECT_GE(radio->Height(), 17);
    radio->GetTextMargins(margins);
    // 2 + 13 + 6 = 21; the 13 matches the glyph's width asserted in KindsStatesAndPlace, so the
    // text starts at x 21.
    EXPECT_EQ(margins.Left, 2 + 13 + 6);
    EXPECT_EQ(margins.Right, 2);
}

TEST_F(Clickables, ConstructorDefaults) {
    auto* link = Make<TTBKLink>("Link", "Visit", 8);
    auto* box = Make<TTBKCheckBox>("Box", "Box", 40);
    auto* radio = Make<TTBKRadioButton>("Radio", "Radio", 70);
    EXPECT_EQ(link->Cursor(), crHandPoint);
    EXPECT_EQ(link->ImageIndex(), 0);
    // All three controls share the text-object defaults checked here.
    for (TTBKTextObject* c : std::initializer_list<TTBKTextObject*>{link, box, radio}) {
        EXPECT_EQ(c->Wrapping(), twNone) << c->Name();
        EXPECT_TRUE(c->AutoSize()) << c->Name();
        EXPECT_EQ(c->GetTextAlignment(), taLeftJustify) << c->Name();
    }
    EXPECT_EQ(box->State(), cbUnchecked);
    EXPECT_FALSE(box->AllowGrayed());
    EXPECT_FALSE(radio->Checked());
    EXPECT_EQ(radio->GroupIndex(), 0);
}

// ---- check box ---------------------------------------------------------------------------------------

TEST_F(Clickables, CheckBoxCyclesWithAndWithoutGrayed) {
    auto* box = Make<TTBKCheckBox>("Box", "Box", 8);
    box->OnChange = TNotifyEvent(&Log, &TLog::Change);
    std::vector<TCheckBoxState> seen;
    // Without AllowGrayed each Click toggles between the two states, starting from unchecked.
    for (int i = 0; i < 3; ++i) {
        box->Click();
        seen.push_back(box->State());
    }
    EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbChecked}));
    // Reset to unchecked before grayed is allowed, so the cycle starts from a known state:
    // unchecked, grayed, checked, unchecked, grayed.
    box->SetChecked(false);
    box->SetAllowGrayed(true);
    seen.clear();
    for (int i = 0; i < 4; ++i) {
        box->Click();
        seen.push_back(box->State());
    }
    EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked, cbGrayed}));
    EXPECT_FALSE(box->Checked());  // grayed is not checked
    box->SetChecked(true);
    EXPECT_EQ(box->State(), cbChecked);
    box->SetChecked(false);
    EXPECT_EQ(box->State(), cbUnchecked);
    // Each change fired OnChange before the click's OnClick.
    EXPECT_EQ(Log.Lines[0], "change Box");
    EXPECT_EQ(Log.Lines[1], "click Box");
}

// DoSetState receives the proposed state by reference and may rewrite it; its result decides
// whether the box takes the state at all.
class TVetoingCheckBox : public TTBKCheckBox {
    MQ_CLASS(TVetoingCheckBox, TTBKCheckBox)
public:
    using TTBKCheckBox::TTBKCheckBox;
    // Here grayed becomes checked, and every change is refused while Locked is set, so one
    // subclass exercises both hooks.
    bool DoSetState(TCheckBoxState& state) override {
        if (state == cbGrayed) state = cbChecked;  // alters
        return !Locked;                            // or refuses
    }
    bool Locked = false;
};
MQ_DEFINE_CLASS(TVetoingCheckBox)

TEST_F(Clickables, CheckBoxStateMayBeAlteredOrRefused) {
    auto* box = Make<TVetoingCheckBox>("Box", "Box", 8);
    // Ends as checked, not grayed, because the override rewrote the request.
    box->SetState(cbGrayed);
    EXPECT_EQ(box->State(), cbChecked);
    box->Locked = true;
    // Refused while locked, so the box stays checked.
    box->SetState(cbUnchecked);
    EXPECT_EQ(box->State(), cbChecked);
}

// ---- radio buttons -----------------------------------------------------------------------------------

TEST_F(Clickables, RadioGroupsStayWithinOneParentAndGroupIndex) {
    auto* a = Make<TTBKRadioButton>("A", "A", 8);
    auto* b = Make<TTBKRadioButton>("B", "B", 30);
    auto* c = Make<TTBKRadioButton>("C", "C", 52);
    // Gives c a group of its own although c shares the form with a and b.
    c->SetGroupIndex(1);
    // d sits on this panel, so it has a different parent from a, b and c.
    TPanel* panel = New<TPanel>(Form.get());
    panel->SetBounds(8, 100, 250, 60);
    panel->SetParent(Form.get());
    auto* d = Make<TTBKRadioButton>("D", "D", 8, panel);
    for (auto* r : {a, b, c, d}) r->OnChange = TNotifyEvent(&Log, &TLog::Change);
    // One button per group and parent is checked first, so b's click can be shown to affect only
    // a.
    c->SetChecked(true);
    d->SetChecked(true);
    a->SetChecked(true);
    // The setup's change events are dropped so that only the click's events are compared.
    Log.Lines.clear();

    b->Click();
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(c->Checked());  // another group index
    EXPECT_TRUE(d->Checked());  // another parent
    // The new button changes, turns its sibling off (whose change fires inside), then the click.
    EXPECT_EQ(Log.Lines, (std::vector<std::string>{"change A", "change B", "click B"}));
    // The tab stop follows the checked state within the group: b gains it and a loses it.
    EXPECT_TRUE(b->TabStop());
    EXPECT_FALSE(a->TabStop());

    Log.Lines.clear();
    b->Click();  // already checked: a click, no change
    EXPECT_TRUE(b->Checked());
    EXPECT_EQ(Log.Lines, (std::vector<std::string>{"click B"}));

    c->SetGroupIndex(0);  // joining a group with a checked button turns the others off
    EXPECT_TRUE(c->Checked());
    EXPECT_FALSE(b->Checked());
}

TEST_F(Clickables, ButtonClickedThroughTheParentChecksAndToggles) {
    auto* a = Make<TTBKRadioButton>("A", "A", 8);
    auto* b = Make<TTBKRadioButton>("B", "B", 30);
    auto* box = Make<TTBKCheckBox>("Box", "Box", 60);
    b->SetChecked(true);
    // Sends the parent the BN_CLICKED notification a native button would, carrying the child's
    // handle in lParam and control id 0, with no mouse input at all.
    auto clicked = [&](TWinControl* c) {
        SendMessageW(Form->Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(c->Handle()));
    };
    clicked(b);  // a checked radio button stays checked: its group keeps one checked button
    EXPECT_TRUE(b->Checked());
    clicked(a);
    EXPECT_TRUE(a->Checked());
    EXPECT_FALSE(b->Checked());
    // A check box clicked through its parent toggles, just as Click does.
    clicked(box);
    EXPECT_EQ(box->State(), cbChecked);
    clicked(box);
    EXPECT_EQ(box->State(), cbUnchecked);
}

// ---- glyphs through the theme ------------------------------------------------------------------------

class ClickableGlyphs : public Clickables {
protected:
    // Clears the shared record and repaints synchronously; RDW_UPDATENOW makes the paint happen
    // before RedrawWindow returns. It returns the last glyph recorded, or an empty Glyph after
    // failing the test if none was painted.
    TGlyphRecorder::Glyph LastGlyph(TWinControl* control) {
        TGlyphRecorder::Glyphs().clear();
        RedrawWindow(control->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        EXPECT_FALSE(TGlyphRecorder::Glyphs().empty());
        return TGlyphRecorder::Glyphs().empty() ? TGlyphRecorder::Glyph{} : TGlyphRecorder::Glyphs().back();
    }
};

TEST_F(ClickableGlyphs, KindsStatesAndPlace) {
    auto* box = Make<TTBKCheckBox>("Box", "Box", 8);
    auto* radio = Make<TTBKRadioButton>("Radio", "Radio", 40);
    TGlyphRecorder::Glyph g = LastGlyph(box);
    EXPECT_EQ(g.Kind, GLYPH_CHECKBOX);
    EXPECT_EQ(g.State, 0);
    // The 13-pixel glyph is centred vertically, and an odd spare pixel goes above. For example,
    // height 17 gives (17 - 13 + 1) / 2 = 2 and rect (0, 2, 13, 15); height 18 gives 3.
    const int top = (box->Height() - 13 + 1) / 2;
    EXPECT_EQ(g.Rect, Rect(0, top, 13, top + 13));
    // The glyph lands where the theme was told, over the parent's colour.
    TOwned<TBitmap> shot = CaptureClient(box->Handle(), "tbk-checkbox");
    // Halfway down the left edge lies the recorder's frame; the inside at (+6, +6) is never
    // painted by the recorder, so it shows the form's colour.
    EXPECT_EQ(PixelAt(shot.get(), g.Rect.Left, g.Rect.Top + 6), ColorToRGB(clBtnShadow));
    EXPECT_EQ(PixelAt(shot.get(), g.Rect.Left + 6, g.Rect.Top + 6), ColorToRGB(Form->Color()));
    box->SetState(cbChecked);
    EXPECT_EQ(LastGlyph(box).State, GSF_CHECKED);
    box->SetAllowGrayed(true);
    box->SetState(cbGrayed);
    EXPECT_EQ(LastGlyph(box).State, GSF_GRAYED);
    box->SetEnabled(false);
    EXPECT_EQ(LastGlyph(box).State, GSF_DISABLED);  // disabled stands alone

    radio->SetChecked(true);
    // Right alignment moves the glyph to the control's right edge.
    radio->SetAlignment(taRightJustify);
    g = LastGlyph(radio);
    EXPECT_EQ(g.Kind, GLYPH_RADIOBUTTON);
    EXPECT_EQ(g.State, GSF_CHECKED);
    EXPECT_EQ(g.Rect.Right, radio->ClientWidth());  // on the right with right alignment
    radio->SetFocus();
    // Lets the focus change arrive before the repaint, so the focused flag is included.
    Application->ProcessMessages();
    EXPECT_EQ(LastGlyph(radio).State, GSF_CHECKED | GSF_FOCUSED);
}

TEST(GlyphFlags, DisabledAloneOtherwiseCombined) {
    // A first argument of false yields GSF_DISABLED alone, whatever the other five arguments are.
    EXPECT_EQ(GlyphStateFlags(false, true, true, true, true, true), GSF_DISABLED);
    EXPECT_EQ(GlyphStateFlags(true, true, false, true, true, true), GSF_CHECKED | GSF_HOT | GSF_PUSHED | GSF_FOCUSED);
    EXPECT_EQ(GlyphStateFlags(true, false, false, false, true, false), 0);  // pushed counts only while hot
    EXPECT_EQ(GlyphStateFlags(true, false, true, true, false, false), GSF_GRAYED | GSF_HOT);
}

// ---- the person's road -------------------------------------------------------------------------------

TEST_F(Clickables, AClickBesideTheTextReachesTheWindowBeneath) {
    auto* link = Make<TTBKLink>("Link", "Go", 8);
    link->OnMouseDown = TMouseEvent(&Log, &TLog::Down);
    ActivateForRealInput();
    // x 6 falls on the short caption "Go"; x 150 lies inside the 200-wide control but past the
    // text.
    const TPoint onText = link->ClientToScreen(TPoint{6, link->Height() / 2});
    const TPoint beside = link->ClientToScreen(TPoint{150, link->Height() / 2});
    ASSERT_TRUE(ri::ClickAt(POINT{beside.X, beside.Y}));
    // Real input arrives asynchronously, so the test waits for the log before it checks anything.
    ASSERT_TRUE(ri::WaitUntil([&] { return !Log.Lines.empty(); }));
    ASSERT_EQ(Log.Lines.size(), 1u);
    // The form reports the click in its own client coordinates. The link sits at (8, 8), so x 150
    // becomes 158 and y becomes 8 plus half the link's height.
    EXPECT_EQ(Log.Lines[0], "down Form " + std::to_string(8 + 150) + "," + std::to_string(8 + link->Height() / 2));
    Log.Lines.clear();
    ASSERT_TRUE(ri::ClickAt(POINT{onText.X, onText.Y}));
    ASSERT_TRUE(ri::WaitUntil([&] { return Log.Lines.size() >= 2; }));
    EXPECT_EQ(Log.Lines, (std::vector<std::string>{"down Link 6," + std::to_string(link->Height() / 2), "click Link"}));
}

TEST_F(Clickables, TheGlyphSideIsClickableAndHoverUnderlinesTheLink) {
    auto* box = Make<TTBKCheckBox>("Box", "Check", 8);
    auto* link = Make<TTBKLink>("Link", "Link", 40);
    ActivateForRealInput();
    // x 3 lies in the glyph column at the box's left, not on the caption; a click there still
    // toggles the box.
    ASSERT_TRUE(ri::ClickAt(POINT{box->ClientToScreen(TPoint{3, 8}).X, box->ClientToScreen(TPoint{3, 8}).Y}));
    ri::Settle();
    EXPECT_EQ(box->State(), cbChecked);

    ASSERT_TRUE(ri::MoveTo(POINT{link->ClientToScreen(TPoint{5, 5}).X, link->ClientToScreen(TPoint{5, 5}).Y}));
    ASSERT_TRUE(ri::WaitUntil([&] { return link->MouseInControl(); }));
    // AdjustFont styles a copy of the link's font, so the hover underline can be read without
    // painting.
    TFont font;
    font.Assign(link->Font());
    link->AdjustFont(&font);
    EXPECT_TRUE(font.Style().Contains(fsUnderline));
    // Moving the pointer onto the title bar takes it off the link, so the hover ends and the
    // underline goes.
    ri::ParkPointer(Form->Handle());
    ASSERT_TRUE(ri::WaitUntil([&] { return !link->MouseInControl(); }));
    font.Assign(link->Font());
    link->AdjustFont(&font);
    EXPECT_FALSE(font.Style().Contains(fsUnderline));
}

TEST_F(Clickables, SpaceEnterAndAltLetterAsRealKeys) {
    // The '&' in each caption marks the letter that Alt+letter presses below.
    auto* box = Make<TTBKCheckBox>("Box", "&Box", 8);
    auto* radio = Make<TTBKRadioButton>("Radio", "&Radio", 40);
    auto* link = Make<TTBKLink>("Link", "&Link", 72);
    link->SetTabStop(true);
    box->SetTabStop(true);
    ActivateForRealInput();
    box->SetFocus();
    ri::Settle();
    ri::Press(VK_SPACE);
    ri::Settle();
    EXPECT_EQ(box->State(), cbChecked);
    // On a check box, Enter toggles just as space does, so the box goes back to unchecked.
    ri::Press(VK_RETURN);
    ri::Settle();
    EXPECT_EQ(box->State(), cbUnchecked);

    radio->SetFocus();
    ri::Settle();
    ri::Press(VK_RETURN);  // Enter does nothing of its own on a radio button
    ri::Settle();
    EXPECT_FALSE(radio->Checked());

    Log.Lines.clear();
    // Only OnClick is wired in this test, so the log holds nothing but the link's click.
    ri::AltLetter('L');
    ri::Settle();
    EXPECT_EQ(Log.Lines, (std::vector<std::string>{"click Link"}));
    // Alt+R checks the radio button, which Enter did not do a moment before.
    ri::AltLetter('R');
    ri::Settle();
    EXPECT_TRUE(radio->Checked());
    ri::AltLetter('B');
    ri::Settle();
    EXPECT_EQ(box->State(), cbChecked);
}

}  // namespace
