/*
 * Declares a probe component and a test form, and registers their published parts so that a
 * form-file reader can reach them by name. The probe's metaclass exposes Mark with a getter and
 * setter, and the form's metaclass lists its component fields and event handlers. Both Loaded
 * overrides call the base class first and then append the component's name to gLoadOrder, so tests
 * can read the order in which loading finished. SetMark records whether csLoading was in the
 * component state when the value arrived. The form's handlers append text to Events, and a few
 * also change the key or message they are given.
 */
#include "tests/layer/LayerTestForm.h"

std::vector<std::string> gLoadOrder;

const TMetaClass& TLoadProbe::StaticClass() {
    // This is a function-local static, so the metaclass is built on the first call and the same
    // object is returned on every later call.
    static const TMetaClass info = TClassDef<TLoadProbe>("TLoadProbe").Prop("Mark", &TLoadProbe::Mark, &TLoadProbe::SetMark, 0);
    return info;
}

void TLoadProbe::SetMark(int mark) {
    FMark = mark;
    // A test can use this flag to tell an assignment made while the form file is being read from
    // one made in code afterward.
    LoadingWhenSet = ComponentState().Contains(csLoading);
}

void TLoadProbe::Loaded() {
    TComponent::Loaded();
    // The name is appended only after the base Loaded has returned, so gLoadOrder lists components
    // in the order their loading finished.
    gLoadOrder.push_back(Name());
}

const TMetaClass& TLayerTestForm::StaticClass() {
    static const TMetaClass info = TClassDef<TLayerTestForm>("TLayerTestForm")
        .Field(MQ_NAMED(Panel1))
        .Field(MQ_NAMED(Edit1))
        .Field(MQ_NAMED(Combo1))
        .Field(MQ_NAMED(Label1))
        .Field(MQ_NAMED(StatusBar1))
        .Field(MQ_NAMED(PB1))
        .Field(MQ_NAMED(MainMenu1))
        .Field(MQ_NAMED(Open1))
        .Field(MQ_NAMED(Read1))
        .Handler(MQ_NAMED(FormCreate))
        .Handler(MQ_NAMED(FormShortCut))
        .Handler(MQ_NAMED(Edit1KeyPress))
        .Handler(MQ_NAMED(Edit1Exit))
        .Handler(MQ_NAMED(Combo1Click))
        .Handler(MQ_NAMED(Combo1Change))
        .Handler(MQ_NAMED(Label1MouseEnter))
        .Handler(MQ_NAMED(Label1MouseLeave))
        .Handler(MQ_NAMED(StatusBar1DrawPanel))
        .Handler(MQ_NAMED(Open1Click))
        .Handler(MQ_NAMED(Read1Click));
    return info;
}

void TLayerTestForm::Loaded() {
    TForm::Loaded();
    // The form appends its own name in the same way as the probe, so the test can see where the
    // form falls among its components.
    gLoadOrder.push_back(Name());
}

void TLayerTestForm::FormCreate(TObject*) {
    // Fields are filled and the form is fully read when OnCreate runs.
    Events.push_back("create " + Edit1->Text());
}

void TLayerTestForm::FormShortCut(TWMKey& Msg, bool&) {
    // Setting CharCode to zero swallows F3, and only while GuardF3 is set; the Handled flag is
    // left unchanged.
    if (GuardF3 && Msg.CharCode == VK_F3) Msg.CharCode = 0;
}

void TLayerTestForm::Edit1KeyPress(TObject*, wchar_t& Key) {
    // The key is logged before it is changed, so a refused 'x' still shows in the log as "keypress
    // 120".
    Events.push_back("keypress " + std::to_string(static_cast<int>(Key)));
    if (Key == L'x') Key = 0;            // refused
    else if (Key == L'b') Key = L'B';    // replaced
}

void TLayerTestForm::Edit1Exit(TObject*) { Events.push_back("exit Edit1"); }
void TLayerTestForm::Combo1Click(TObject*) { Events.push_back("click " + Combo1->Text()); }
void TLayerTestForm::Combo1Change(TObject*) { Events.push_back("change " + Combo1->Text()); }
void TLayerTestForm::Label1MouseEnter(TObject*) { Events.push_back("enter Label1"); }
void TLayerTestForm::Label1MouseLeave(TObject*) { Events.push_back("leave Label1"); }

void TLayerTestForm::StatusBar1DrawPanel(TStatusBar* StatusBar, TStatusPanel*, const TRect& Rect) {
    // The main window's way: the progress bar moves into the owner-drawn panel.
    PB1->SetParent(StatusBar);
    // Left, top and height come from the rect that was passed in, but the width comes from panel
    // 0.
    PB1->SetBounds(Rect.Left, Rect.Top, StatusBar->Panel(0)->Width(), Rect.Bottom - Rect.Top);
    PB1->SetVisible(true);
}

void TLayerTestForm::Open1Click(TObject*) { Events.push_back("Open1"); }
void TLayerTestForm::Read1Click(TObject*) { Events.push_back("Read1"); }
