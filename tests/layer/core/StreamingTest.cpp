// Class references, stored tests, children the writer nests in their parent's own order, and defined
// properties, through form text both ways.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rtl/ClassDef.h"
#include "rtl/ClassRef.h"
#include "rtl/Filer.h"
#include "rtl/FormReader.h"
#include "rtl/FormText.h"
#include "rtl/SysUtils.h"

using ::testing::ElementsAre;

namespace {

// --- A hierarchy made through class references with its own constructor arguments --------------------

class TShape : public TObject {
    // A shape takes a label and a size in its constructor; TShapeClass and TCircleClass pass these
    // same two arguments through Create, so every class they name must accept them.
    MQ_CLASS(TShape, TObject)
public:
    TShape(std::string label, int size) : FLabel(std::move(label)), FSize(size) {}
    // Made is filled after the constructor has finished, so the call to the virtual Describe
    // reaches the most derived override. A TCircle therefore records "circle a 3" and not "shape a
    // 3".
    void AfterConstruction() override { Made = Describe(); }
    virtual std::string Describe() const { return "shape " + FLabel + " " + std::to_string(FSize); }
    std::string Made;

protected:
    std::string FLabel;
    int FSize;
};

class TCircle : public TShape {
    MQ_CLASS(TCircle, TShape)
public:
    using TShape::TShape;
    std::string Describe() const override { return "circle " + FLabel + " " + std::to_string(FSize); }
};

// TRing has no Describe of its own, so it inherits TCircle's and is made as "circle a 3". The
// class reference still reports its class name as TRing.
class TRing : public TCircle {
    MQ_CLASS(TRing, TCircle)
public:
    using TCircle::TCircle;
};

using TShapeClass = TClassRef<TShape, std::string, int>;
using TCircleClass = TClassRef<TCircle, std::string, int>;

// --- A toolbar-like tree: items nest under their bar in tree order, not in creation order -------------

class TTreeItem : public TComponent {
    MQ_CLASS(TTreeItem, TComponent)
public:
    using TComponent::TComponent;

    // Unhooks the item from its tree parent and orphans its children, so no tree pointer is left
    // pointing at a dead item. The children themselves are not destroyed here; their owner
    // component frees them.
    void BeforeDestruction() override {
        if (FParent) FParent->Remove(this);
        for (TTreeItem* child : FItems) child->FParent = nullptr;
        FItems.clear();
        TComponent::BeforeDestruction();
    }

    // Moves the child: any previous parent loses it first. An index of -1 appends. Any other index
    // must lie in 0..Items().size(), because it is used as an iterator offset without a check.
    void Add(TTreeItem* child, int index = -1) {
        if (child->FParent) child->FParent->Remove(child);
        child->FParent = this;
        FItems.insert(index < 0 ? FItems.end() : FItems.begin() + index, child);
    }
    // Erases every occurrence of the child. It clears the child's parent even when this item did
    // not list it.
    void Remove(TTreeItem* child) {
        std::erase(FItems, child);
        child->FParent = nullptr;
    }
    const std::vector<TTreeItem*>& Items() const { return FItems; }

    std::string Caption() const { return FCaption; }
    void SetCaption(const std::string& caption) { FCaption = caption; }
    // A caption some link supplies is not the item's own: it is not written.
    bool Linked() const { return FLinked; }
    void SetLinked(bool linked) { FLinked = linked; }
    // Used as the Caption property's stored test, registered in TTreeItem::StaticClass. A linked
    // item's caption is left out of the text, and such an item then writes no properties at all.
    bool IsCaptionStored() const { return !FLinked; }

    // The item tree is the order of the text.
    void GetChildren(const TGetChildProc& proc, const TComponent*) const override {
        // The root argument is ignored. The writer nests child objects in FItems order, which is
        // why "First" and "Second" come out in tree order even though they were created after
        // "Sub2".
        for (TTreeItem* child : FItems) proc(child);
    }
    // Items of another parent and non-items are ignored. The order is counted after the removal.
    // Example: with A, B, C, moving C to 0 removes it to leave A, B, then inserts it at the front,
    // giving C, A, B.
    void SetChildOrder(TComponent* child, int order) override {
        auto* item = dynamic_cast<TTreeItem*>(child);
        if (!item || item->FParent != this) return;
        Remove(item);
        Add(item, order);
    }
    // Because items report a parent, the writer places them under GetParentComponent instead of
    // directly under their owner. Host's only child in the text is therefore "Bar".
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;

    // GetParentComponent reads this so that items directly under the root name the bar, not the
    // unnamed root item.
    TComponent* FBar = nullptr;  // set on a bar's root item: the streaming parent of its children

private:
    TTreeItem* FParent = nullptr;
    std::vector<TTreeItem*> FItems;
    std::string FCaption;
    bool FLinked = false;
};

class TTreeBar : public TComponent {
    MQ_CLASS(TTreeBar, TComponent)
public:
    // The root item has no owner and is held by FRoot. Linking it back through FBar makes the bar,
    // not the root, the parent that top-level items report.
    explicit TTreeBar(TComponent* owner) : TComponent(owner), FRoot(New<TTreeItem>(nullptr)) { FRoot->FBar = this; }
    TTreeItem* Root() const { return FRoot.get(); }

    int Rows() const { return FRows; }
    void SetRows(int rows) { FRows = rows; }
    std::string Hint() const { return FHint; }
    void SetHint(const std::string& hint) { FHint = hint; }

    // The bar's children are exactly the root's items, so the root item never appears in the text
    // itself.
    void GetChildren(const TGetChildProc& proc, const TComponent* root) const override {
        FRoot->GetChildren(proc, root);
    }
    // The root performs the parent check, so only top-level items can be reordered through the
    // bar.
    void SetChildOrder(TComponent* child, int order) override { FRoot->SetChildOrder(child, order); }

    // Run-time flag, and a block of data left out while `Rows` says it can be rebuilt.
    bool SavedAtRunTime = false;
    std::vector<std::uint8_t> Data;
    // SavedAtRunTime is written on every bar with the value True, as the text test checks. Data is
    // written only when it is non-empty.
    void DefineProperties(TFiler& filer) override {
        TComponent::DefineProperties(filer);
        filer.DefineProperty<bool>("SavedAtRunTime", [this](const bool& v) { SavedAtRunTime = v; },
                                   [] { return true; }, true);
        // This early return applies only while writing. On reading, Data is always defined, so
        // text that carries it can still be read.
        if (filer.Writing() && FRows > 0) return;  // rebuilt from Rows when read
        filer.DefineProperty<std::vector<std::uint8_t>>("Data", [this](const std::vector<std::uint8_t>& v) { Data = v; },
                                                        [this] { return Data; }, !Data.empty());
    }

private:
    TOwned<TTreeItem> FRoot;
    int FRows = 0;
    std::string FHint;
};

// A bar whose hint is the hovered item's: redeclared as never stored.
class THintlessBar : public TTreeBar {
    MQ_CLASS(THintlessBar, TTreeBar)
public:
    using TTreeBar::TTreeBar;
};

// Example: First under the bar's root answers the bar, Sub1 under Second answers Second, and a
// detached item answers nullptr.
TComponent* TTreeItem::GetParentComponent() const {
    if (!FParent) return nullptr;
    return FParent->FBar ? FParent->FBar : FParent;
}

// The reader calls this with the enclosing object. Each item is appended to that parent's list, so
// reading rebuilds the tree in text order. A parent of any other class is ignored.
void TTreeItem::SetParentComponent(TComponent* parent) {
    if (auto* bar = dynamic_cast<TTreeBar*>(parent)) bar->Root()->Add(this);
    else if (auto* item = dynamic_cast<TTreeItem*>(parent)) item->Add(this);
}

class TTreeHost : public TComponent {
    MQ_CLASS(TTreeHost, TComponent)
public:
    using TComponent::TComponent;
};

// The reader resolves the class names found in the text through these registrations, so each
// test's SetUp calls this before reading.
void RegisterTreeClasses() {
    RegisterComponentClass(TTreeItem::StaticClass());
    RegisterComponentClass(TTreeBar::StaticClass());
    RegisterComponentClass(THintlessBar::StaticClass());
    RegisterComponentClass(TTreeHost::StaticClass());
}

template <class T>
T* Named(TComponent* owner, const std::string& name) {
    // The component is owned by the given owner, or by nobody when owner is null; the caller must
    // then free it.
    T* c = New<T>(owner);
    c->SetName(name);
    return c;
}

// Returns the first child object with that name, or nullptr when there is none.
const TDfmObject* Child(const TDfmObject& object, const std::string& name) {
    for (const TDfmObject& c : object.Children)
        if (c.Name == name) return &c;
    return nullptr;
}

std::vector<std::string> ChildNames(const TDfmObject& object) {
    std::vector<std::string> names;
    for (const TDfmObject& c : object.Children) names.push_back(c.Name);
    return names;
}

std::vector<std::string> PropertyNames(const TDfmObject& object) {
    std::vector<std::string> names;
    for (const TDfmProperty& p : object.Properties) names.push_back(p.Path);
    return names;
}

// Each item is rendered as "Name:Caption", so an empty caption shows as a trailing colon, as in
// "Second:".
std::vector<std::string> Captions(const TTreeItem* item) {
    std::vector<std::string> out;
    for (const TTreeItem* c : item->Items()) out.push_back(c->Name() + ":" + c->Caption());
    return out;
}

}  // namespace

MQ_DEFINE_CLASS(TShape)
MQ_DEFINE_CLASS(TCircle)
MQ_DEFINE_CLASS(TRing)

const TMetaClass& TTreeItem::StaticClass() {
    // The caption's default is the empty string. Whether it is written is decided per object by
    // IsCaptionStored.
    static const TMetaClass info = TClassDef<TTreeItem>("TTreeItem")
        .Prop("Caption", &TTreeItem::Caption, &TTreeItem::SetCaption, std::string())
        .Stored(&TTreeItem::IsCaptionStored);
    return info;
}

const TMetaClass& TTreeBar::StaticClass() {
    // The properties are written in declaration order: Hint before Rows, then the defined
    // properties. Rows at its default of 0 is omitted, as the bar's expected list shows.
    static const TMetaClass info = TClassDef<TTreeBar>("TTreeBar")
        .Prop("Hint", &TTreeBar::Hint, &TTreeBar::SetHint, std::string())
        .Prop("Rows", &TTreeBar::Rows, &TTreeBar::SetRows, 0);
    return info;
}

const TMetaClass& THintlessBar::StaticClass() {
    // Hint is redeclared only to turn off its storing, so THintlessBar never writes it but still
    // reads it. Redeclaring a name the class does not have throws EPropertyError.
    static const TMetaClass info = TClassDef<THintlessBar>("THintlessBar").Redeclare("Hint").Stored(false);
    return info;
}

MQ_DEFINE_CLASS(TTreeHost)

TEST(ClassReferences, MakeTheNamedClassWithTheHierarchysArguments) {
    // The third entry converts a TCircleClass to a TShapeClass, so a reference to a derived base
    // also serves where the wider reference is expected.
    const TShapeClass shapes[] = {TShapeClass::Of<TShape>(), TShapeClass::Of<TCircle>(), TCircleClass::Of<TRing>()};
    const char* made[] = {"shape a 3", "circle a 3", "circle a 3"};
    for (size_t i = 0; i < 3; ++i) {
        TOwned<TShape> shape(shapes[i].Create("a", 3));
        // MetaClass is the class the reference names, and the made object's dynamic class must
        // match it.
        EXPECT_EQ(shape->ClassType(), shapes[i].MetaClass());
        // Made through two-phase construction: the derived class answered inside AfterConstruction.
        EXPECT_EQ(shape->Made, made[i]);
    }
    EXPECT_EQ(shapes[2].ClassName(), "TRing");
    EXPECT_TRUE(shapes[2].InheritsFrom(TCircle::StaticClass()));
    EXPECT_FALSE(shapes[1].InheritsFrom(TRing::StaticClass()));
}

TEST(ClassReferences, CompareByClassOnly) {
    EXPECT_TRUE(TShapeClass::Of<TCircle>() == TShapeClass::Of<TCircle>());
    EXPECT_TRUE(TShapeClass(TCircleClass::Of<TCircle>()) == TShapeClass::Of<TCircle>());
    EXPECT_FALSE(TShapeClass::Of<TCircle>() == TShapeClass::Of<TRing>());
    // A default-made reference is null. It differs from any real class and equals one built from
    // nullptr.
    EXPECT_FALSE(TShapeClass() == TShapeClass::Of<TShape>());
    EXPECT_TRUE(TShapeClass() == TShapeClass(nullptr));
}

TEST(ClassReferences, NilMakesNothing) {
    const TShapeClass none;
    EXPECT_FALSE(none);
    // Creating through a null reference throws instead of returning nothing.
    EXPECT_THROW(none.Create("x", 1), EInvalidOperation);
}

class Streaming : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTreeClasses();
        // Host has no owner. FHost frees it, and it frees every component each test creates with
        // it as owner.
        FHost.reset(Named<TTreeHost>(nullptr, "Host"));
    }
    TOwned<TTreeHost> FHost;
};

TEST_F(Streaming, ItemsNestUnderTheirBarInTreeOrder) {
    TTreeBar* bar = Named<TTreeBar>(FHost.get(), "Bar");
    // Created in another order than the tree's.
    TTreeItem* sub2 = Named<TTreeItem>(FHost.get(), "Sub2");
    TTreeItem* second = Named<TTreeItem>(FHost.get(), "Second");
    TTreeItem* first = Named<TTreeItem>(FHost.get(), "First");
    TTreeItem* sub1 = Named<TTreeItem>(FHost.get(), "Sub1");
    bar->Root()->Add(first);
    bar->Root()->Add(second);
    second->Add(sub1);
    second->Add(sub2);
    first->SetCaption("&File");
    // This caption contains a non-ASCII colon, so the check also covers text that leaves ASCII
    // surviving the write and read round trip.
    sub1->SetCaption("S/N：");
    // An item made at run time by its parent (owned by nobody) is not written.
    TOwned<TTreeItem> transient(New<TTreeItem>(nullptr));
    // It has a tree parent but no owner, so the writer's nesting shows only the owned Sub1 and
    // Sub2.
    second->Add(transient.get());

    const TDfmObject written = WriteComponent(FHost.get());
    EXPECT_THAT(ChildNames(written), ElementsAre("Bar"));
    const TDfmObject& barText = *Child(written, "Bar");
    EXPECT_THAT(ChildNames(barText), ElementsAre("First", "Second"));
    EXPECT_THAT(ChildNames(*Child(barText, "Second")), ElementsAre("Sub1", "Sub2"));
    // Unhooked before the read so that Second's list again holds only owned items.
    second->Remove(transient.get());

    // Read back: the same tree, in the same order.
    TOwned<TTreeHost> copy(Named<TTreeHost>(nullptr, "Copy"));
    // The object tree goes to text and then back through the text reader, not directly from the
    // written objects.
    ReadComponentText(copy.get(), WriteFormText(written));
    auto* readBar = dynamic_cast<TTreeBar*>(copy->FindComponent("Bar"));
    ASSERT_NE(readBar, nullptr);
    EXPECT_THAT(Captions(readBar->Root()), ElementsAre("First:&File", "Second:"));
    EXPECT_THAT(Captions(readBar->Root()->Items()[1]), ElementsAre("Sub1:S/N：", "Sub2:"));
}

TEST_F(Streaming, SetChildOrderReordersWhatTheWriterLists) {
    TTreeBar* bar = Named<TTreeBar>(FHost.get(), "Bar");
    for (const char* name : {"A", "B", "C"}) bar->Root()->Add(Named<TTreeItem>(FHost.get(), name));
    TComponent* c = FHost->FindComponent("C");
    TComponent* parentOfC = c->GetParentComponent();
    ASSERT_EQ(parentOfC, bar);
    // Moves C to the front through the parent the component itself reports, which is the bar and
    // not the root item.
    parentOfC->SetChildOrder(c, 0);
    EXPECT_THAT(ChildNames(*Child(WriteComponent(FHost.get()), "Bar")), ElementsAre("C", "A", "B"));
}

TEST_F(Streaming, StoredTestsLeaveValuesOut) {
    TTreeBar* bar = Named<TTreeBar>(FHost.get(), "Bar");
    THintlessBar* hintless = Named<THintlessBar>(FHost.get(), "Hintless");
    bar->SetHint("Bar hint");
    hintless->SetHint("Hovered item's hint");
    // A non-zero Rows is written for this bar, and it also makes the bar leave out Data.
    hintless->SetRows(2);
    TTreeItem* own = Named<TTreeItem>(FHost.get(), "Own");
    TTreeItem* linked = Named<TTreeItem>(FHost.get(), "Linked");
    bar->Root()->Add(own);
    bar->Root()->Add(linked);
    own->SetCaption("Mine");
    linked->SetCaption("From the action");
    linked->SetLinked(true);

    const TDfmObject written = WriteComponent(FHost.get());
    const TDfmObject& barText = *Child(written, "Bar");
    EXPECT_THAT(PropertyNames(*Child(barText, "Own")), ElementsAre("Caption"));
    EXPECT_THAT(PropertyNames(*Child(barText, "Linked")), ElementsAre());
    // The redeclared property is left out; the rest of the class still writes, in the base's order.
    EXPECT_THAT(PropertyNames(barText), ElementsAre("Hint", "SavedAtRunTime"));
    EXPECT_THAT(PropertyNames(*Child(written, "Hintless")), ElementsAre("Rows", "SavedAtRunTime"));
    // Reading still accepts a value the class would not write.
    TOwned<TTreeHost> copy(Named<TTreeHost>(nullptr, "Copy"));
    // The text sets Hint on a THintlessBar. The value must be taken even though this class never
    // writes it.
    ReadComponentText(copy.get(), "object Copy: TTreeHost\n  object H: THintlessBar\n    Hint = 'given'\n  end\nend\n");
    EXPECT_EQ(dynamic_cast<TTreeBar*>(copy->FindComponent("H"))->Hint(), "given");
}

TEST_F(Streaming, DefinedPropertiesTravelThroughFormText) {
    TTreeBar* full = Named<TTreeBar>(FHost.get(), "Full");
    TTreeBar* rebuilt = Named<TTreeBar>(FHost.get(), "Rebuilt");
    full->Data = {0x01, 0xAB, 0xFF};
    rebuilt->Data = {0x10, 0x20};
    // With Rows at 3, Rebuilt's bytes must not appear in the text, and after reading its Data is
    // empty while Rows comes back as 3.
    rebuilt->SetRows(3);  // its data is left out

    const std::string text = WriteFormText(WriteComponent(FHost.get()));
    EXPECT_THAT(text, ::testing::HasSubstr("SavedAtRunTime = True"));
    // The bytes appear in the text as hexadecimal digits, one pair per byte.
    EXPECT_THAT(text, ::testing::HasSubstr("01ABFF"));
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("1020")));

    TOwned<TTreeHost> copy(Named<TTreeHost>(nullptr, "Copy"));
    ReadComponentText(copy.get(), text);
    auto* readFull = dynamic_cast<TTreeBar*>(copy->FindComponent("Full"));
    auto* readRebuilt = dynamic_cast<TTreeBar*>(copy->FindComponent("Rebuilt"));
    ASSERT_TRUE(readFull && readRebuilt);
    EXPECT_TRUE(readFull->SavedAtRunTime);
    EXPECT_THAT(readFull->Data, ElementsAre(0x01, 0xAB, 0xFF));
    EXPECT_TRUE(readRebuilt->Data.empty());
    EXPECT_EQ(readRebuilt->Rows(), 3);
}

TEST_F(Streaming, DefinedPropertyErrorsNameTheLine) {
    TOwned<TTreeHost> copy(Named<TTreeHost>(nullptr, "Copy"));
    try {
        ReadComponentText(copy.get(), "object Copy: TTreeHost\n  object B: TTreeBar\n    SavedAtRunTime = 5\n  end\nend\n");
        ADD_FAILURE() << "accepted a number for a flag";
    } catch (const EReadError& e) {
        EXPECT_THAT(e.Message(), ::testing::HasSubstr("line 3"));
    }
    TOwned<TTreeHost> other(Named<TTreeHost>(nullptr, "Other"));
    // A property name that neither the class nor its defined properties know is also a read error.
    EXPECT_THROW(ReadComponentText(other.get(), "object Other: TTreeHost\n  object B: TTreeBar\n    Unknown = 1\n  end\nend\n"),
                 EReadError);
}

TEST(ClassDefinitions, RedeclaringAnUnknownPropertyFails) {
    EXPECT_THROW(TMetaClass(TClassDef<THintlessBar>("X").Redeclare("NoSuch")), EPropertyError);
}
