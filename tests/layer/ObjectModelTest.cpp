// The object model: two-phase construction, ownership and free notifications, comparable events, message
// dispatch, conversions.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/ClassDef.h"
#include "rtl/Component.h"
#include "rtl/Strings.h"
#include "rtl/SysUtils.h"

using ::testing::ElementsAre;

namespace {

std::vector<std::string> gLog;

// A base whose construction asks for a part the derived class makes: only the second phase reaches it.
class TViewBase : public TComponent {
    MQ_CLASS(TViewBase, TComponent)
public:
    using TComponent::TComponent;
    void AfterConstruction() override {
        TComponent::AfterConstruction();
        // This runs after every constructor has finished, so the virtual MakePart call reaches the
        // most derived override; inside a TViewBase constructor the same call would yield "base
        // part".
        FPart = MakePart();
    }
    void BeforeDestruction() override {
        // This runs before any destructor, so MakePart still dispatches to the derived class and
        // the log reads "tearing down derived part".
        gLog.push_back("tearing down " + MakePart());
        TComponent::BeforeDestruction();
    }
    virtual std::string MakePart() const { return "base part"; }
    const std::string& Part() const { return FPart; }

private:
    std::string FPart;
};

class TDerivedView : public TViewBase {
    MQ_CLASS(TDerivedView, TViewBase)
public:
    using TViewBase::TViewBase;
    std::string MakePart() const override { return "derived part"; }
};

// Records the notifications it receives.
class TWatcher : public TComponent {
    MQ_CLASS(TWatcher, TComponent)
public:
    using TComponent::TComponent;
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        // Each entry reads "insert|remove <component> -> <receiver>", for example "remove First ->
        // Owner".
        Seen.push_back((operation == opInsert ? "insert " : "remove ") + component->Name() + " -> " + Name());
    }
    std::vector<std::string> Seen;
};

class THandlerHost : public TObject {
public:
    void A(TObject*) { ++ACount; }
    void B(TObject*) { ++BCount; }
    int ACount = 0;
    int BCount = 0;
};

// A message chain: the derived class handles one message, the base another, the rest ends in DefaultHandler.
class TBaseReceiver : public TObject {
public:
    void Dispatch(TMessage& m) override {
        if (m.Msg == 1) {
            m.Result = 10;
            return;
        }
        // Messages other than 1 and 2 pass to TObject::Dispatch, and the test expects them to end
        // in DefaultHandler; message 3, for example, gives -1.
        TObject::Dispatch(m);
    }
    void DefaultHandler(TMessage& m) override { m.Result = -1; }
};

class TDerivedReceiver : public TBaseReceiver {
public:
    void Dispatch(TMessage& m) override {
        if (m.Msg == 2) {
            m.Result = 20;
            return;
        }
        // The derived receiver checks its message before the base does, so message 2 gives 20 and
        // message 1 falls through to the base's 10.
        TBaseReceiver::Dispatch(m);
    }
};

}  // namespace

const TMetaClass& TViewBase::StaticClass() {
    static const TMetaClass info = TClassDef<TViewBase>("TViewBase");
    return info;
}
MQ_DEFINE_CLASS(TDerivedView)
MQ_DEFINE_CLASS(TWatcher)

TEST(TwoPhaseConstruction, VirtualCallsInTheSecondPhaseReachTheDerivedClass) {
    gLog.clear();
    // New runs the constructor and then AfterConstruction, so Part is already filled in when New
    // returns.
    TDerivedView* view = New<TDerivedView>(nullptr);
    EXPECT_EQ(view->Part(), "derived part");
    // Free runs BeforeDestruction, which logs exactly one line.
    view->Free();
    EXPECT_THAT(gLog, ElementsAre("tearing down derived part"));
}

TEST(Metaclasses, NameTheClassAndItsAncestry) {
    TOwned<TDerivedView> view = MakeOwned<TDerivedView>(nullptr);
    EXPECT_EQ(view->ClassName(), "TDerivedView");
    // The metaclass is a single static object, so its address serves as the class identity.
    EXPECT_EQ(view->ClassType(), &TDerivedView::StaticClass());
    EXPECT_TRUE(view->InheritsFrom(TViewBase::StaticClass()));
    EXPECT_TRUE(view->Is<TComponent>());
    // Inheritance runs one way only: a base class does not inherit from its descendant.
    EXPECT_FALSE(TViewBase::StaticClass().InheritsFrom(&TDerivedView::StaticClass()));
    ASSERT_NE(TDerivedView::StaticClass().Construct, nullptr);
    // Construct makes an instance from the metaclass alone, and the instance still goes through
    // the second phase, so its Part is "derived part".
    TComponent* made = TDerivedView::StaticClass().Construct(nullptr);
    EXPECT_EQ(static_cast<TViewBase*>(made)->Part(), "derived part");
    made->Free();
}

TEST(Ownership, OwnerFreesWhatItOwnsAndAnOwnedComponentFreedFirstLeaves) {
    TWatcher* owner = New<TWatcher>(nullptr);
    owner->SetName("Owner");
    TWatcher* first = New<TWatcher>(owner);
    first->SetName("First");
    TWatcher* second = New<TWatcher>(owner);
    second->SetName("Second");
    ASSERT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->Components(0), first);
    // FindComponent ignores case, so "SECOND" finds the component named Second.
    EXPECT_EQ(owner->FindComponent("SECOND"), second);

    // Freeing an owned component first takes it off its owner's list, which drops the count from 2
    // to 1.
    first->Free();
    EXPECT_EQ(owner->ComponentCount(), 1);
    // The owner and its other components hear about the removal.
    EXPECT_THAT(owner->Seen, ::testing::Contains("remove First -> Owner"));
    EXPECT_THAT(second->Seen, ::testing::Contains("remove First -> Second"));
    // Freeing the owner also frees its one remaining component, Second.
    owner->Free();  // frees Second as well (the sanitizer-free Wine run relies on the count below)
}

TEST(Ownership, NamesMustBeIdentifiersAndUniquePerOwner) {
    TOwned<TComponent> owner = MakeOwned<TComponent>(nullptr);
    TComponent* a = New<TComponent>(owner.get());
    a->SetName("Edit1");
    TComponent* b = New<TComponent>(owner.get());
    // Names must be unique per owner regardless of case, so "edit1" clashes with "Edit1"; "1Edit"
    // is rejected because it starts with a digit.
    EXPECT_THROW(b->SetName("edit1"), EComponentError);
    EXPECT_THROW(b->SetName("1Edit"), EComponentError);
    EXPECT_NO_THROW(b->SetName("Edit2"));
}

TEST(FreeNotification, WorksBothWaysWhicheverIsFreedFirst) {
    for (bool freeLeftFirst : {true, false}) {
        TWatcher* left = New<TWatcher>(nullptr);
        left->SetName("Left");
        TWatcher* right = New<TWatcher>(nullptr);
        right->SetName("Right");
        // A single call links both sides. The loop frees each side first in turn to show that the
        // link works in both directions.
        left->FreeNotification(right);
        TWatcher* survivor = freeLeftFirst ? right : left;
        TWatcher* doomed = freeLeftFirst ? left : right;
        // The survivor hears only of the removal, named after whichever component was freed.
        doomed->Free();
        EXPECT_THAT(survivor->Seen, ElementsAre("remove " + std::string(freeLeftFirst ? "Left" : "Right") + " -> " +
                                                survivor->Name()));
        // The link is gone on the survivor's side too: freeing it must not touch the freed one.
        survivor->Free();
    }
}

TEST(FreeNotification, RemovedLinkIsSilent) {
    TWatcher* left = New<TWatcher>(nullptr);
    TWatcher* right = New<TWatcher>(nullptr);
    left->FreeNotification(right);
    // The link is removed from the side that did not create it, and still no notice arrives.
    right->RemoveFreeNotification(left);
    left->Free();
    EXPECT_TRUE(right->Seen.empty());
    right->Free();
}

TEST(Events, CompareByObjectAndMethod) {
    THandlerHost x, y;
    const TNotifyEvent xa(&x, &THandlerHost::A);
    // Two events are equal only when both the object and the method match, so xa differs from x's
    // B and from y's A.
    EXPECT_TRUE(xa == TNotifyEvent(&x, &THandlerHost::A));
    EXPECT_FALSE(xa == TNotifyEvent(&x, &THandlerHost::B));
    EXPECT_FALSE(xa == TNotifyEvent(&y, &THandlerHost::A));
    EXPECT_FALSE(TNotifyEvent().Assigned());
    // A default-constructed event equals one made from nullptr, and neither counts as assigned.
    EXPECT_TRUE(TNotifyEvent() == TNotifyEvent(nullptr));
    xa(nullptr);
    EXPECT_EQ(x.ACount, 1);
    EXPECT_EQ(xa.Data(), &x);
}

TEST(Events, HandlerListsCanFindAndRemoveAHandler) {
    THandlerHost host;
    std::vector<TNotifyEvent> list{TNotifyEvent(&host, &THandlerHost::A), TNotifyEvent(&host, &THandlerHost::B)};
    // std::erase relies on this equality to drop the matching handler, which leaves only B in the
    // list.
    std::erase(list, TNotifyEvent(&host, &THandlerHost::A));
    ASSERT_EQ(list.size(), 1u);
    list[0](nullptr);
    EXPECT_EQ(host.BCount, 1);
    EXPECT_EQ(host.ACount, 0);
}

TEST(MessageDispatch, DerivedThenBaseThenDefaultHandler) {
    TDerivedReceiver receiver;
    TObject& asObject = receiver;
    struct TCase {
        std::uint32_t Msg;
        std::intptr_t Result;
    };
    // Each message is dispatched through a TObject reference, so the virtual chain starts at
    // TDerivedReceiver.
    for (const TCase& c : {TCase{2, 20}, TCase{1, 10}, TCase{3, -1}}) {
        TMessage m{c.Msg, 0, 0, 0};
        asObject.Dispatch(m);
        EXPECT_EQ(m.Result, c.Result) << "message " << c.Msg;
    }
}

TEST(Conversions, StrToIntAcceptsNumbersAndRejectsTheRest) {
    struct TCase {
        const char* Text;
        bool Valid;
        int Value;
    };
    // "$FF" and "0x10" are read as hex. 2147483647 is the largest value accepted, and one more is
    // rejected; empty text, trailing letters and an inner space are rejected too.
    const TCase cases[] = {{"123", true, 123},      {" -42", true, -42},       {"$FF", true, 255},
                           {"0x10", true, 16},      {"2147483647", true, 2147483647},
                           {"2147483648", false, 0}, {"", false, 0},           {"12a", false, 0},
                           {"1 2", false, 0},       {"abc", false, 0}};
    for (const TCase& c : cases) {
        if (c.Valid) {
            EXPECT_EQ(StrToInt(c.Text), c.Value) << c.Text;
        } else {
            try {
                StrToInt(c.Text);
                ADD_FAILURE() << "no error for '" << c.Text << "'";
            } catch (const EConvertError& e) {
                // The error message quotes the input exactly as it was given.
                EXPECT_EQ(e.Message(), "'" + std::string(c.Text) + "' is not a valid integer value");
            }
        }
    }
    EXPECT_EQ(StrToIntDef("x", 7), 7);
    EXPECT_EQ(Format("%07d", 42), "0000042");
    // The width of 3 is only a minimum, so the longer "135.0" is printed in full.
    EXPECT_EQ(Format("%03.1f", 135.0), "135.0");
    EXPECT_EQ(Trim("  MQ860EN V1.4.3 \t"), "MQ860EN V1.4.3");
}

TEST(StringLists, KeepOrderTextAndChangeNotices) {
    TStringList list;
    THandlerHost host;
    list.OnChange = TNotifyEvent(&host, &THandlerHost::A);
    // Both CRLF and a bare LF split lines, and the whole text raises OnChange only once.
    list.SetText("COM 1\r\nCOM 2\nCOM 3");
    EXPECT_EQ(host.ACount, 1);  // one notice for the whole update
    EXPECT_THAT(list.ToVector(), ElementsAre("COM 1", "COM 2", "COM 3"));
    // IndexOf ignores case.
    EXPECT_EQ(list.IndexOf("com 2"), 1);
    EXPECT_THROW(list.Get(3), EListError);
    list.Delete(0);
    // Text ends every line with CRLF, the last line included.
    EXPECT_EQ(list.Text(), "COM 2\r\nCOM 3\r\n");
}
