// Dockable windows through form text: what the writer keeps of each state, and what reading makes of it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "DockTestSupport.h"
#include "rtl/FormReader.h"
#include "rtl/FormText.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

const TDfmObject* FindObject(const TDfmObject& object, const std::string& name) {
    if (object.Name == name) return &object;
    for (const TDfmObject& c : object.Children)
        if (const TDfmObject* found = FindObject(c, name)) return found;
    return nullptr;
}

std::vector<std::string> PropertyNames(const TDfmObject& object) {
    std::vector<std::string> names;
    for (const TDfmProperty& p : object.Properties) names.push_back(p.Path);
    return names;
}

// A window that keeps the size it is given (no auto-resizing), as a descendant may choose.
class TFixedDockable : public TTestDockable {
    MQ_CLASS(TFixedDockable, TTestDockable)
public:
    explicit TFixedDockable(TComponent* owner) : TTestDockable(owner) { SetAutoResize(false); }
};

const TMetaClass& TFixedDockable::StaticClass() {
    static const TMetaClass info = TClassDef<TFixedDockable>("TFixedDockable");
    return info;
}

class DockStreaming : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterComponentClass(TTestDockable::StaticClass());
        RegisterComponentClass(TCountingDock::StaticClass());
        RegisterComponentClass(TFixedDockable::StaticClass());
        F.Form->SetName("DockHost");
        Top = F.AddDock(dpTop, "TopDock");
        Docked = F.AddWindow(Top, "Docked", 0, 0);
        Fixed = New<TFixedDockable>(F.Form.get());
        Fixed->SetName("Fixed");
        Fixed->SetDockRow(1);
        Fixed->SetDockPos(0);
        Fixed->SetParent(Top);
        // Taken off its dock onto the form: it remembers the dock it left.
        Loose = F.AddWindow(Top, "Loose", 2, 0);
        Loose->SetParent(F.Form.get());
        Loose->SetBounds(5, 200, 64, 28);
        Floater = F.AddWindow(Top, "Floater", 3, 0);
        Floater->SetHideWhenInactive(false);
        Floater->SetFloating(true);
    }

    TDockForm F;
    TCountingDock* Top = nullptr;
    TTestDockable* Docked = nullptr;
    TTestDockable* Fixed = nullptr;
    TTestDockable* Loose = nullptr;
    TTestDockable* Floater = nullptr;
};

TEST_F(DockStreaming, SizeAndLastDockAreWrittenOnlyWhereNothingElseGivesThem) {
    ASSERT_EQ(Loose->CurrentDock(), nullptr);
    ASSERT_FALSE(Loose->Floating());
    ASSERT_EQ(Loose->LastDock(), Top);
    ASSERT_TRUE(Floater->Floating());

    const TDfmObject written = WriteComponent(F.Form.get());
    struct Case {
        const char* name;
        bool size, lastDock;
    };
    for (const Case& c : {Case{"Docked", false, false}, Case{"Fixed", true, false}, Case{"Loose", true, true},
                          Case{"Floater", false, true}}) {
        SCOPED_TRACE(c.name);
        const TDfmObject* object = FindObject(written, c.name);
        ASSERT_NE(object, nullptr);
        const std::vector<std::string> names = PropertyNames(*object);
        auto has = [&](const char* p) { return std::find(names.begin(), names.end(), p) != names.end(); };
        EXPECT_EQ(has("Width"), c.size);
        EXPECT_EQ(has("Height"), c.size);
        EXPECT_EQ(has("LastDock"), c.lastDock);
        EXPECT_FALSE(has("CurrentDock"));
        EXPECT_THAT(names, Contains("SavedAtRunTime"));
    }
    // Docked windows sit under their dock; the floating one streams as a child of its form.
    EXPECT_NE(FindObject(*FindObject(written, "TopDock"), "Docked"), nullptr);
    EXPECT_THAT(written.Children, Contains(::testing::Field(&TDfmObject::Name, "Floater")));
}

TEST_F(DockStreaming, ReadingBackRestoresDocksLastDockAndStoredSizes) {
    const std::string text = WriteFormText(WriteComponent(F.Form.get()));
    EXPECT_THAT(text, HasSubstr("LastDock = TopDock"));  // the loose and the floating window's
    EXPECT_THAT(text, HasSubstr("SavedAtRunTime = True"));
    EXPECT_THAT(text, Not(HasSubstr("CurrentDock")));

    TDockForm copy;
    ReadComponentText(copy.Form.get(), text);
    auto* top = dynamic_cast<TTBDock*>(copy.Form->FindComponent("TopDock"));
    auto* docked = dynamic_cast<TTestDockable*>(copy.Form->FindComponent("Docked"));
    auto* fixed = dynamic_cast<TTestDockable*>(copy.Form->FindComponent("Fixed"));
    auto* loose = dynamic_cast<TTestDockable*>(copy.Form->FindComponent("Loose"));
    auto* floater = dynamic_cast<TTestDockable*>(copy.Form->FindComponent("Floater"));
    ASSERT_TRUE(top && docked && fixed && loose && floater);

    EXPECT_EQ(docked->CurrentDock(), top);
    EXPECT_EQ(docked->Width(), Docked->Width());  // given by the arrangement, not by the text
    EXPECT_EQ(fixed->CurrentDock(), top);
    EXPECT_EQ(fixed->Width(), Fixed->Width());
    EXPECT_EQ(fixed->Height(), Fixed->Height());
    EXPECT_EQ(loose->CurrentDock(), nullptr);
    EXPECT_EQ(loose->LastDock(), top);
    EXPECT_TRUE(loose->UseLastDock());
    EXPECT_EQ(loose->Width(), 64);
    EXPECT_EQ(loose->Height(), 28);
    EXPECT_TRUE(floater->SavedAtRunTime());
    EXPECT_FALSE(floater->Floating());  // it is read as a child of its form

    // A window written without the flag (at design time) reads as not saved at run time.
    TDockForm designed;
    ReadComponentText(designed.Form.get(), "object Designed: TForm\n  object Plain: TTestDockable\n  end\nend\n");
    auto* plain = dynamic_cast<TTestDockable*>(designed.Form->FindComponent("Plain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->SavedAtRunTime());
}

// Loading a window that sits in a floating form: a place written at design time is relative to the parent
// form and becomes a screen point, brought back onto the screen; one saved at run time is left alone.
class DockLoadedAfloat : public ::testing::Test {
protected:
    void SetUp() override {
        Top = F.AddDock(dpTop, "TopDock");
        W = F.AddWindow(Top, "Floater", 0, 0);
        W->SetHideWhenInactive(false);
        W->SetFloating(true);
        ASSERT_TRUE(W->Floating());
    }
    TPoint ClientToScreenOfForm(int x, int y) const {
        POINT p{x, y};
        ::ClientToScreen(F.Form->Handle(), &p);
        return {p.x, p.y};
    }
    TDockForm F;
    TCountingDock* Top = nullptr;
    TTestDockable* W = nullptr;
};

TEST_F(DockLoadedAfloat, DesignTimePlaceIsMappedFromTheParentForm) {
    W->SetFloatingPosition({30, 40});
    W->Loaded();
    EXPECT_EQ(W->FloatingPosition(), ClientToScreenOfForm(30, 40));
    EXPECT_EQ(W->FloatingParent()->Left(), W->FloatingPosition().X);
    EXPECT_EQ(W->FloatingParent()->Top(), W->FloatingPosition().Y);
}

TEST_F(DockLoadedAfloat, DesignTimePlaceOffTheScreenComesBackOnIt) {
    W->SetFloatingPosition({5000, 5000});
    W->Loaded();
    const TRect form = W->FloatingParent()->BoundsRect();
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_LE(form.Right, screenWidth);
    EXPECT_LE(form.Bottom, screenHeight);
    EXPECT_GE(form.Left, 0);
    EXPECT_GE(form.Top, 0);
    EXPECT_EQ(form.Right, screenWidth);  // shifted only as far as needed
    EXPECT_EQ(form.Bottom, screenHeight);
}

TEST_F(DockLoadedAfloat, PlaceSavedAtRunTimeStays) {
    W->SetSavedAtRunTime(true);
    W->SetFloatingPosition({30, 40});
    W->Loaded();
    EXPECT_EQ(W->FloatingPosition(), (TPoint{30, 40}));
}

}  // namespace
