// The clickable panel objects and the page scroller stream through form text with their stored rules: a
// link's ImageIndex always, a check box's State but never Checked, a radio button's Checked, a scroller's
// Range only without AutoRange.
#include <gtest/gtest.h>

#include <string>

#include "forms/Forms.h"
#include "forms/ImgList.h"
#include "rtl/FormReader.h"
#include "rtl/FormText.h"
#include "tbk/TBKDkPanelsCheckBox.h"
#include "tbk/TBKDkPanelsDockable.h"
#include "tbk/TBKDkPanelsLink.h"
#include "tbk/TBKDkPanelsMultiDock.h"
#include "tbk/TBKDkPanelsRadioButton.h"
#include "tbk/TBKPageScroller.h"

namespace {

// Names the component on the form. The name becomes the "object Name" line in the form text and is
// what FindComponent looks up after reading.
template <class T>
T* Add(TForm* form, const std::string& name) {
    auto* c = New<T>(form);
    c->SetName(name);
    return c;
}

// A plain substring search, so a check does not depend on indentation or line order.
bool Has(const std::string& text, const std::string& line) { return text.find(line) != std::string::npos; }

TEST(PanelStreaming, StoredRulesAndARoundTrip) {
    TOwned<TForm> form(New<TForm>(Application, TCreateNew{}));
    form->SetName("StreamForm");
    auto* images = Add<TImageList>(form.get(), "Images1");
    auto* link = Add<TTBKLink>(form.get(), "Link1");
    // ImageIndex is left at its default of 0.
    link->SetImages(images);
    auto* box = Add<TTBKCheckBox>(form.get(), "Box1");
    box->SetAllowGrayed(true);
    box->SetState(cbGrayed);
    auto* box2 = Add<TTBKCheckBox>(form.get(), "Box2");
    // Setting Checked on a check box is streamed as its State, checked below as "State =
    // cbChecked".
    box2->SetChecked(true);
    auto* radio = Add<TTBKRadioButton>(form.get(), "Radio1");
    radio->SetChecked(true);
    auto* fixed = Add<TTBKPageScroller>(form.get(), "Fixed1");
    fixed->SetRange(300);
    auto* automatic = Add<TTBKPageScroller>(form.get(), "Auto1");
    automatic->SetAutoRange(true);
    automatic->SetOrientation(tpsoHorizontal);
    // Every control gets the form as parent.
    for (TControl* c : std::initializer_list<TControl*>{link, box, box2, radio, fixed, automatic}) c->SetParent(form.get());

    // Streams the form and its components, then turns the result into form text.
    const std::string text = WriteFormText(WriteComponent(form.get()));
    EXPECT_TRUE(Has(text, "ImageIndex = 0")) << text;  // always stored, even at 0
    EXPECT_TRUE(Has(text, "Images = Images1")) << text;
    EXPECT_TRUE(Has(text, "State = cbGrayed")) << text;
    EXPECT_TRUE(Has(text, "State = cbChecked")) << text;
    EXPECT_TRUE(Has(text, "AllowGrayed = True")) << text;
    EXPECT_TRUE(Has(text, "Range = 300")) << text;
    EXPECT_TRUE(Has(text, "AutoRange = True")) << text;
    EXPECT_TRUE(Has(text, "Orientation = tpsoHorizontal")) << text;
    // A check box never writes Checked; the radio button does.
    const size_t boxAt = text.find("object Box1"), radioAt = text.find("object Radio1");
    ASSERT_NE(boxAt, std::string::npos);
    ASSERT_NE(radioAt, std::string::npos);
    EXPECT_EQ(text.substr(boxAt, radioAt - boxAt).find("Checked ="), std::string::npos) << text;
    EXPECT_NE(text.substr(radioAt).find("Checked = True"), std::string::npos) << text;
    // A scroller taking its parent's colour writes neither.
    const std::string scrollers = text.substr(text.find("object Fixed1"));
    EXPECT_FALSE(Has(scrollers, "ParentColor")) << text;
    EXPECT_FALSE(Has(scrollers, "Color =")) << text;

    // The copy has no owner but the same name as the written form, and the text is read into it.
    TOwned<TForm> copy(New<TForm>(nullptr, TCreateNew{}));
    copy->SetName("StreamForm");
    ReadComponentText(copy.get(), text);
    auto* readLink = dynamic_cast<TTBKLink*>(copy->FindComponent("Link1"));
    auto* readBox = dynamic_cast<TTBKCheckBox*>(copy->FindComponent("Box1"));
    auto* readRadio = dynamic_cast<TTBKRadioButton*>(copy->FindComponent("Radio1"));
    auto* readFixed = dynamic_cast<TTBKPageScroller*>(copy->FindComponent("Fixed1"));
    auto* readAuto = dynamic_cast<TTBKPageScroller*>(copy->FindComponent("Auto1"));
    ASSERT_TRUE(readLink && readBox && readRadio && readFixed && readAuto);
    // The Images reference resolves to the copy's own image list, not the original one.
    EXPECT_EQ(readLink->Images(), copy->FindComponent("Images1"));
    EXPECT_EQ(readBox->State(), cbGrayed);
    EXPECT_TRUE(readBox->AllowGrayed());
    EXPECT_TRUE(readRadio->Checked());
    EXPECT_EQ(readFixed->Range(), 300);
    EXPECT_FALSE(readFixed->AutoRange());
    EXPECT_TRUE(readAuto->AutoRange());
    EXPECT_EQ(readAuto->Orientation(), tpsoHorizontal);
}

// A dockable panel writes its sizes and none of the sizes the dock gives it; defaults it sets itself (no
// colour, a close button when docked, no undocking by double click) are not written.
TEST(PanelStreaming, DockablePanelsInAMultiDock) {
    TOwned<TForm> form(New<TForm>(Application, TCreateNew{}));
    form->SetName("DockForm");
    auto* dock = Add<TTBKMultiDock>(form.get(), "MultiDock1");
    // Docks at the left of the form.
    dock->SetPosition(dpLeft);
    dock->SetParent(form.get());
    auto* panel = Add<TTBKDockablePanel>(form.get(), "Panel1");
    panel->SetDockedWidth(90);
    panel->SetSplitHeight(120);
    panel->SetCaptionRotation(dpcrAlwaysVert);
    panel->SetSupportedDocks(TDockKinds{dkMultiDock});
    panel->SetParent(dock);
    // An undocked panel with nothing set supplies the text for the default checks.
    auto* plain = Add<TTBKDockablePanel>(form.get(), "Panel2");
    plain->SetParent(form.get());

    const std::string text = WriteFormText(WriteComponent(form.get()));
    const size_t first = text.find("object Panel1"), second = text.find("object Panel2");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    // docked holds Panel1's text up to Panel2; defaults holds everything from Panel2 to the end.
    const std::string docked = text.substr(first, second - first), defaults = text.substr(second);
    EXPECT_TRUE(Has(docked, "DockedWidth = 90")) << text;
    EXPECT_TRUE(Has(docked, "SplitHeight = 120")) << text;
    EXPECT_TRUE(Has(docked, "CaptionRotation = dpcrAlwaysVert")) << text;
    EXPECT_TRUE(Has(docked, "SupportedDocks = [dkMultiDock]")) << text;
    for (const char* line : {" Width = ", " Height = ", " Color = ", "CloseButtonWhenDocked", "DblClickUndock",
                             "DockedHeight", "MinClientWidth", "CurrentDock", "FullSize"}) {
        EXPECT_FALSE(Has(docked, line)) << line << "\n" << text;
        EXPECT_FALSE(Has(defaults, line)) << line << "\n" << text;
    }
    EXPECT_FALSE(Has(docked, "FloatingWidth")) << text;

    TOwned<TForm> copy(New<TForm>(nullptr, TCreateNew{}));
    copy->SetName("DockForm");
    ReadComponentText(copy.get(), text);
    auto* readDock = dynamic_cast<TTBKMultiDock*>(copy->FindComponent("MultiDock1"));
    auto* readPanel = dynamic_cast<TTBKDockablePanel*>(copy->FindComponent("Panel1"));
    auto* readPlain = dynamic_cast<TTBKDockablePanel*>(copy->FindComponent("Panel2"));
    ASSERT_TRUE(readDock && readPanel && readPlain);
    EXPECT_EQ(readPanel->Parent(), readDock);
    // CurrentDock is never written, yet after reading it is the dock the panel sits in.
    EXPECT_EQ(readPanel->CurrentDock(), readDock);
    EXPECT_EQ(readPanel->DockedWidth(), 90);
    EXPECT_EQ(readPanel->SplitHeight(), 120);
    EXPECT_EQ(readPanel->CaptionRotation(), dpcrAlwaysVert);
    EXPECT_EQ(readPanel->SupportedDocks(), TDockKinds{dkMultiDock});
    EXPECT_EQ(readPanel->Color(), clNone);
    EXPECT_TRUE(readPanel->CloseButtonWhenDocked());
    // An untouched panel reads back a DockedWidth of 128.
    EXPECT_EQ(readPlain->DockedWidth(), 128);
}

}  // namespace
