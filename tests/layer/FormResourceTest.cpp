// Form resources: the text format, and a form read from the resource compiled into this executable.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rtl/FormReader.h"
#include "rtl/FormText.h"
#include "rtl/SysUtils.h"
#include "tests/layer/LayerTestForm.h"

using ::testing::ElementsAre;

namespace {

// Registered on first use: the reader creates components by class name.
void RegisterTestClasses() {
    // Both classes must be registered before a read. The reader finds each object's class by the
    // name written after the colon, so a form naming an unregistered class fails, as the
    // TNoSuchClass case shows.
    RegisterComponentClass(TLoadProbe::StaticClass());
    RegisterComponentClass(TLayerTestForm::StaticClass());
}

// Scans only this object's own properties, not its children, for an exact path such as
// "Items.Strings" and returns the first match. A missing path throws, so a test fails at the
// lookup instead of comparing against a made-up value.
const TDfmValue& ValueOf(const TDfmObject& object, const std::string& path) {
    for (const TDfmProperty& p : object.Properties)
        if (p.Path == path) return p.Value;
    throw std::runtime_error("no property " + path);
}

// Same exact-path scan as ValueOf, but it reports absence instead of throwing. It is used to check
// that the writer left a property out.
bool HasProperty(const TDfmObject& object, const std::string& path) {
    for (const TDfmProperty& p : object.Properties)
        if (p.Path == path) return true;
    return false;
}

// Depth-first search of the object and everything nested below it, returning the first object with
// that name, or nullptr. The pointer points into the tree passed in, so it is only valid while
// that tree lives.
const TDfmObject* FindObject(const TDfmObject& object, const std::string& name) {
    if (object.Name == name) return &object;
    for (const TDfmObject& child : object.Children)
        if (const TDfmObject* found = FindObject(child, name)) return found;
    return nullptr;
}

}  // namespace

TEST(FormText, ParsesEveryValueKind) {
    const TDfmObject form = ParseFormText(
        "object F: TForm\n"
        "  Caption = 'a''b'#13#10'c' +\n    'd'\n"
        "  Tag = -12\n  Code = $FF\n  Ratio = 1.5\n"
        "  Style = [fsBold, fsItalic]\n  Empty = []\n  Color = clBtnFace\n"
        "  Items.Strings = (\n    'x'\n    #33258#35330)\n"
        "  Data = {0aFF 10}\n"
        "  Panels = <\n    item\n      Width = 3\n    end\n    item\n    end>\n"
        "  object Child: TPanel\n  end\n"
        "end\n");
    EXPECT_EQ(form.Name, "F");
    EXPECT_EQ(form.ClassName, "TForm");
    // Quoted runs, doubled quotes, #-codes and a trailing '+' all join into one string. 'a''b'
    // gives a'b, #13#10 adds CR LF, then 'c' and, after the plus on the next line, 'd'.
    EXPECT_EQ(ValueOf(form, "Caption").Text, "a'b\r\ncd");
    EXPECT_EQ(ValueOf(form, "Tag").Int, -12);
    // A leading $ marks hexadecimal, so $FF reads as 255.
    EXPECT_EQ(ValueOf(form, "Code").Int, 255);
    EXPECT_DOUBLE_EQ(ValueOf(form, "Ratio").Float, 1.5);
    // A set keeps its identifiers in file order, and the empty set [] yields no names at all
    // rather than one empty name.
    EXPECT_THAT(ValueOf(form, "Style").Names, ElementsAre("fsBold", "fsItalic"));
    EXPECT_TRUE(ValueOf(form, "Empty").Names.empty());
    // A bare identifier stays as text; parsing does not turn clBtnFace into a colour value.
    EXPECT_EQ(ValueOf(form, "Color").Text, "clBtnFace");
    const TDfmValue& items = ValueOf(form, "Items.Strings");
    // A parenthesised list gives one item per entry. The second entry is written only as #-codes
    // above 255, and those codes are combined into UTF-8 text.
    ASSERT_EQ(items.Items.size(), 2u);
    EXPECT_EQ(items.Items[1].Text, "\xE8\x87\xAA\xE8\xA8\x82");  // 自訂 in UTF-8
    // A braced block is hex digit pairs with the spaces ignored, so 0a FF 10 gives three bytes.
    EXPECT_THAT(ValueOf(form, "Data").Bytes, ElementsAre(0x0A, 0xFF, 0x10));
    // A <...> collection gives one element per item...end pair, the empty second item included.
    // Each element is a list of properties, so [0][0] is the first item's Width.
    ASSERT_EQ(ValueOf(form, "Panels").Elements.size(), 2u);
    EXPECT_EQ(ValueOf(form, "Panels").Elements[0][0].Path, "Width");
    // A nested object...end becomes a child object, not a property.
    ASSERT_EQ(form.Children.size(), 1u);
    EXPECT_EQ(form.Children[0].ClassName, "TPanel");
}

TEST(FormText, ReportsTheLineOfAnError) {
    struct TCase {
        const char* Text;
        const char* Line;
    };
    for (const TCase& c : {TCase{"object F: TForm\n  Caption = 'open\nend\n", "line 2"},
                           TCase{"object F: TForm\n  Tag = 1\n  Style = [a b]\nend\n", "line 3"},
                           TCase{"object F: TForm\n  Tag = 1\n", "line 3"}}) {
        try {
            ParseFormText(c.Text);
            // Reached only when parsing did not throw, which counts as a failure: every case must
            // raise EReadError.
            ADD_FAILURE() << "no error for " << c.Text;
        } catch (const EReadError& e) {
            EXPECT_THAT(e.Message(), ::testing::HasSubstr(c.Line)) << c.Text;
        }
    }
}

TEST(FormText, WrittenTextParsesBackToTheSameTree) {
    const char* text =
        "object F: TForm\n  Caption = 'it''s'#13'x'\n  Style = [fsBold]\n  Items.Strings = (\n    'a'\n    'b')\n"
        "  Data = {\n    0102}\n  Panels = <\n    item\n      Width = 3\n    end>\n  object C: TPanel\n    Tag = 1\n  end\nend\n";
    const TDfmObject first = ParseFormText(text);
    // The first write already normalises layout, such as the Data block wrapped over two lines. So
    // the check compares two written texts with each other, not a written text with the input.
    const TDfmObject second = ParseFormText(WriteFormText(first));
    EXPECT_EQ(WriteFormText(second), WriteFormText(first));
    // A lone #13 stays a lone carriage return through writing and reparsing, next to the doubled
    // quote.
    EXPECT_EQ(ValueOf(second, "Caption").Text, "it's\rx");
}

class FormResource : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before every test of this fixture. Clearing gLoadOrder leaves only this test's
        // Loaded calls in the log.
        RegisterTestClasses();
        gLoadOrder.clear();
    }
};

TEST_F(FormResource, ReadsComponentsPropertiesNestingAndEvents) {
    TLayerTestForm* form = nullptr;
    // CreateForm fills the pointer with a form read from its resource. TOwned then frees it when
    // the test ends.
    Application->CreateForm(form);
    TOwned<TLayerTestForm> owned(form);

    // Component fields, in form-file order in the component list.
    ASSERT_NE(form->Edit1, nullptr);
    EXPECT_EQ(form->Name(), "LayerTestForm");
    // Panel1 and Label1 come first in the component list because they come first in the form file.
    EXPECT_EQ(form->Components(0), form->Panel1);
    EXPECT_EQ(form->Components(1), form->Label1);
    EXPECT_EQ(form->FindComponent("Probe1")->Owner(), form);

    // Properties, with the non-ASCII text of #NNN codes and the defaults of what the file leaves out.
    EXPECT_EQ(form->Caption(), "Layer \xE8\x87\xAA\xE8\xA8\x82 form");
    EXPECT_EQ(form->Edit1->Text(), "it's");
    EXPECT_EQ(form->Edit1->MaxLength(), 14);
    EXPECT_EQ(form->Edit1->Tag(), 3);
    EXPECT_TRUE(form->Edit1->Visible());
    EXPECT_FALSE(form->Edit1->ReadOnly());
    EXPECT_TRUE(form->Edit1->ParentFont());
    EXPECT_EQ(form->Edit1->Font()->Height(), -11);
    EXPECT_EQ(form->Edit1->Font()->Size(), 8);
    EXPECT_TRUE(form->Label1->Font()->Style().Contains(fsBold));
    EXPECT_FALSE(form->Label1->ParentFont());
    EXPECT_EQ(form->Combo1->Items()->Count(), 3);
    EXPECT_EQ(form->Combo1->ItemIndex(), 1);  // set before its items in the file
    EXPECT_EQ(form->Combo1->Text(), "COM 2");
    EXPECT_EQ(form->StatusBar1->Panels()->Count(), 2);
    EXPECT_EQ(form->StatusBar1->Panel(0)->Style(), psOwnerDraw);
    EXPECT_EQ(form->StatusBar1->Panel(1)->Text(), " Ready.....");
    EXPECT_EQ(form->Read1->ShortCut(), MakeShortCut(VK_F3, 0));
    EXPECT_EQ(form->Open1->ShortCut(), MakeShortCut('O', scCtrl));
    EXPECT_FALSE(form->Read1->Enabled());
    EXPECT_TRUE(form->PB1->Smooth());

    // Nesting gives the parents; references are resolved after the read.
    EXPECT_EQ(form->Edit1->Parent(), form->Panel1);
    EXPECT_EQ(form->Panel1->Parent(), form);
    // A menu item's parent is the item it hangs under, so Open1 sits one level below the main
    // menu's root Items.
    EXPECT_EQ(form->Open1->Parent()->Parent(), form->MainMenu1->Items());
    EXPECT_EQ(form->Menu(), form->MainMenu1);
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
    // Alignment ran once loading ended.
    EXPECT_EQ(form->StatusBar1->Align(), alBottom);
    // Panel1 spanning the whole client width only holds if alignment ran after every size in the
    // file had been read.
    EXPECT_EQ(form->Panel1->Width(), form->ClientWidth());

    // Events are bound to the form's handlers; OnCreate ran after the read.
    EXPECT_THAT(form->Events, ElementsAre("create it's"));
    ASSERT_TRUE(form->Combo1->OnClick.Assigned());
    EXPECT_TRUE(form->Combo1->OnClick == TNotifyEvent(form, &TLayerTestForm::Combo1Click));
    EXPECT_TRUE(form->Edit1->OnExit == TNotifyEvent(form, &TLayerTestForm::Edit1Exit));

    // csLoading during the read; Loaded on every component at the end, root first, then in form order.
    EXPECT_TRUE(static_cast<TLoadProbe*>(form->FindComponent("Probe1"))->LoadingWhenSet);
    EXPECT_FALSE(form->ComponentState().Contains(csLoading));
    EXPECT_THAT(gLoadOrder, ElementsAre("LayerTestForm", "Probe2", "Probe1"));
}

TEST_F(FormResource, WriterLeavesOutDefaultsAndNamesHandlers) {
    // Created without TCreateNew, the form is filled from its resource, so the written tree has
    // Edit1 with its loaded MaxLength of 14.
    TOwned<TLayerTestForm> form(New<TLayerTestForm>(Application));
    const TDfmObject written = WriteComponent(form.get());
    const TDfmObject* edit = FindObject(written, "Edit1");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(ValueOf(*edit, "MaxLength").Int, 14);
    EXPECT_EQ(ValueOf(*edit, "OnExit").Text, "Edit1Exit");
    // ReadOnly and Visible keep the defaults the read test showed (false and true), so the writer
    // omits them. Only values that differ from the default are written.
    EXPECT_FALSE(HasProperty(*edit, "ReadOnly"));
    EXPECT_FALSE(HasProperty(*edit, "Visible"));
    EXPECT_FALSE(HasProperty(*edit, "MaxLength2"));
    const TDfmObject* panel = FindObject(written, "Panel1");
    ASSERT_NE(panel, nullptr);
    // The writer nests a control under its parent's object rather than directly under the form.
    EXPECT_NE(FindObject(*panel, "Edit1"), nullptr);  // nested under its parent
    // Read back into a fresh form of the same class, the text gives the same components and values.
    TOwned<TLayerTestForm> copy(New<TLayerTestForm>(Application, TCreateNew{}));
    copy->SetName("Copy");
    // Going through text checks the writer and the reader together. A handler name in the text is
    // bound to the copy's own method, not the first form's.
    ReadComponentText(copy.get(), WriteFormText(written));
    ASSERT_NE(copy->Edit1, nullptr);
    EXPECT_EQ(copy->Edit1->MaxLength(), 14);
    EXPECT_EQ(copy->Combo1->ItemIndex(), 1);
    EXPECT_TRUE(copy->Edit1->OnExit == TNotifyEvent(copy.get(), &TLayerTestForm::Edit1Exit));
}

TEST_F(FormResource, RefusesWhatItCannotBind) {
    struct TCase {
        const char* Body;
        const char* Message;
    };
    const TCase cases[] = {
        {"  OnCreate = NoSuchMethod\n", "Method 'NoSuchMethod' not found in TLayerTestForm"},
        {"  OnCreate = Edit1KeyPress\n", "does not fit event OnCreate"},
        {"  Colour = clRed\n", "Property TLayerTestForm.Colour does not exist"},
        {"  object X: TNoSuchClass\n  end\n", "Class TNoSuchClass not found"},
        {"  object Edit1: TButton\n  end\n", "Field Edit1 of TLayerTestForm does not fit class TButton"},
        {"  Menu = Nobody\n", "Invalid component reference 'Nobody'"},
        {"  Position = poNowhere\n", "invalid property value 'poNowhere'"},
    };
    for (const TCase& c : cases) {
        // A new empty form for each case, so a partial read from an earlier case cannot leave
        // components behind for the next one.
        TOwned<TLayerTestForm> form(New<TLayerTestForm>(Application, TCreateNew{}));
        try {
            // Each body is wrapped as the only content of a TLayerTestForm object. The expected
            // message only has to appear somewhere in the error text.
            ReadComponentText(form.get(), std::string("object F: TLayerTestForm\n") + c.Body + "end\n");
            ADD_FAILURE() << "accepted: " << c.Body;
        } catch (const EReadError& e) {
            EXPECT_THAT(e.Message(), ::testing::HasSubstr(c.Message)) << c.Body;
        }
    }
}
