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
#include "tbk/TBKDkPanelsLink.h"
#include "tbk/TBKDkPanelsRadioButton.h"
#include "tbk/TBKPageScroller.h"

namespace {

template <class T>
T* Add(TForm* form, const std::string& name) {
    auto* c = New<T>(form);
    c->SetName(name);
    return c;
}

bool Has(const std::string& text, const std::string& line) { return text.find(line) != std::string::npos; }

TEST(PanelStreaming, StoredRulesAndARoundTrip) {
    TOwned<TForm> form(New<TForm>(Application, TCreateNew{}));
    form->SetName("StreamForm");
    auto* images = Add<TImageList>(form.get(), "Images1");
    auto* link = Add<TTBKLink>(form.get(), "Link1");
    link->SetImages(images);
    auto* box = Add<TTBKCheckBox>(form.get(), "Box1");
    box->SetAllowGrayed(true);
    box->SetState(cbGrayed);
    auto* box2 = Add<TTBKCheckBox>(form.get(), "Box2");
    box2->SetChecked(true);
    auto* radio = Add<TTBKRadioButton>(form.get(), "Radio1");
    radio->SetChecked(true);
    auto* fixed = Add<TTBKPageScroller>(form.get(), "Fixed1");
    fixed->SetRange(300);
    auto* automatic = Add<TTBKPageScroller>(form.get(), "Auto1");
    automatic->SetAutoRange(true);
    automatic->SetOrientation(tpsoHorizontal);
    for (TControl* c : std::initializer_list<TControl*>{link, box, box2, radio, fixed, automatic}) c->SetParent(form.get());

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

    TOwned<TForm> copy(New<TForm>(nullptr, TCreateNew{}));
    copy->SetName("StreamForm");
    ReadComponentText(copy.get(), text);
    auto* readLink = dynamic_cast<TTBKLink*>(copy->FindComponent("Link1"));
    auto* readBox = dynamic_cast<TTBKCheckBox*>(copy->FindComponent("Box1"));
    auto* readRadio = dynamic_cast<TTBKRadioButton*>(copy->FindComponent("Radio1"));
    auto* readFixed = dynamic_cast<TTBKPageScroller*>(copy->FindComponent("Fixed1"));
    auto* readAuto = dynamic_cast<TTBKPageScroller*>(copy->FindComponent("Auto1"));
    ASSERT_TRUE(readLink && readBox && readRadio && readFixed && readAuto);
    EXPECT_EQ(readLink->Images(), copy->FindComponent("Images1"));
    EXPECT_EQ(readBox->State(), cbGrayed);
    EXPECT_TRUE(readBox->AllowGrayed());
    EXPECT_TRUE(readRadio->Checked());
    EXPECT_EQ(readFixed->Range(), 300);
    EXPECT_FALSE(readFixed->AutoRange());
    EXPECT_TRUE(readAuto->AutoRange());
    EXPECT_EQ(readAuto->Orientation(), tpsoHorizontal);
}

}  // namespace
