// Actions and their links, image lists and their change links, and utility windows, on real windows and
// real broadcasts.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "forms/Actions.h"
#include "forms/Forms.h"
#include "forms/ImgList.h"
#include "forms/UtilWindow.h"
#include "rtl/FormReader.h"
#include "tests/layer/LayerTestSupport.h"

namespace {

// A client of an action as the toolbar items are: it shows Caption, Enabled and Checked, and its link
// passes a value on only while the client still shows the action's (the Is…Linked test).
class TActionClient : public TObject {
public:
    std::string Caption;
    bool Enabled = true;
    bool Checked = false;
    std::vector<std::string> Calls;  // the order in which the link saw things
};

class TClientLink : public TActionLink {
public:
    using TActionLink::TActionLink;
    bool IsCaptionLinked() const override {
        return TActionLink::IsCaptionLinked() && FClient->Caption == static_cast<TCustomAction*>(Action())->Caption();
    }
    void SetCaption(const std::string& value) override {
        // The action still holds the old value when its clients are told.
        FClient->Calls.push_back("SetCaption " + value + " (action: " + static_cast<TCustomAction*>(Action())->Caption() + ")");
        if (IsCaptionLinked()) FClient->Caption = value;
    }
    void SetEnabled(bool value) override {
        FClient->Calls.push_back(value ? "SetEnabled 1" : "SetEnabled 0");
        if (IsEnabledLinked()) FClient->Enabled = value;
    }
    void SetChecked(bool value) override {
        if (IsCheckedLinked()) FClient->Checked = value;
    }

protected:
    void AssignClient(TObject* client) override { FClient = static_cast<TActionClient*>(client); }
    void Change() override {
        FClient->Calls.push_back("Change");
        TActionLink::Change();
    }

private:
    TActionClient* FClient = nullptr;
};

class THandlers : public TObject {
public:
    void Execute(TObject*) { ++Executed; }
    void UpdateEnabled(TObject* sender) {
        ++Updated;
        static_cast<TCustomAction*>(sender)->SetEnabled(EnableOnUpdate);
    }
    void LinkChanged(TObject* sender) { ChangedBy.push_back(sender); }
    void Hint(std::string& text, bool& canShow) {
        text = "changed";
        canShow = AllowHint;
    }
    int Executed = 0;
    int Updated = 0;
    bool EnableOnUpdate = false;
    bool AllowHint = true;
    std::vector<TObject*> ChangedBy;
};

// A control that takes part in the idle action updates, as a toolbar does.
class TActionControl : public TCustomControl {
public:
    explicit TActionControl(TComponent* owner) : TCustomControl(owner) {
        FControlStyle.Include(csActionClient);
    }
    void InitiateAction() override {
        ++Initiated;
        if (Link) Link->Update();
    }
    TActionLink* Link = nullptr;
    int Initiated = 0;
};

TEST(Actions, SettersTellEachLinkFirstThenStoreAndAnnounce) {
    TOwned<TAction> action(New<TAction>(nullptr));
    action->SetCaption("Open");
    TActionClient first, second;
    first.Caption = "Open";
    second.Caption = "Mine";  // no longer shows the action's caption: keeps its own
    TOwned<TClientLink> firstLink(New<TClientLink>(&first));
    TOwned<TClientLink> secondLink(New<TClientLink>(&second));
    firstLink->SetAction(action.get());
    secondLink->SetAction(action.get());
    THandlers handlers;
    firstLink->OnChange = TNotifyEvent(&handlers, &THandlers::LinkChanged);

    action->SetCaption("Close");

    EXPECT_EQ(first.Caption, "Close");
    EXPECT_EQ(second.Caption, "Mine");
    EXPECT_EQ(first.Calls, (std::vector<std::string>{"SetCaption Close (action: Open)", "Change"}));
    EXPECT_EQ(handlers.ChangedBy, std::vector<TObject*>{action.get()});

    // An equal value is no change at all.
    first.Calls.clear();
    action->SetCaption("Close");
    EXPECT_TRUE(first.Calls.empty());
}

TEST(Actions, IdleProcessingInitiatesActionsOfVisibleClients) {
    TOwned<TForm> form(New<TForm>(Application, TCreateNew{}));
    auto* shown = New<TActionControl>(form.get());
    shown->SetParent(form.get());
    auto* hidden = New<TActionControl>(form.get());
    hidden->SetParent(form.get());
    hidden->SetVisible(false);
    TOwned<TAction> action(New<TAction>(nullptr));
    THandlers handlers;
    action->SetOnUpdate(TNotifyEvent(&handlers, &THandlers::UpdateEnabled));
    TActionClient client;
    TOwned<TClientLink> link(New<TClientLink>(&client));
    link->SetAction(action.get());
    shown->Link = link.get();
    form->Show();

    // An empty queue is idle time: the message loop of the application (and of a modal form) runs it
    // before it waits; a timer ends the wait.
    Application->ProcessMessages();
    EXPECT_EQ(shown->Initiated, 0);
    for (int round = 0; round < 50 && shown->Initiated == 0; ++round) {
        SetTimer(form->Handle(), 1, 1, nullptr);
        Application->HandleMessage();
        KillTimer(form->Handle(), 1);
    }

    EXPECT_GT(shown->Initiated, 0);
    EXPECT_EQ(hidden->Initiated, 0);
    EXPECT_GT(handlers.Updated, 0);
    EXPECT_FALSE(action->Enabled());
    EXPECT_FALSE(client.Enabled);  // the OnUpdate's change reached the client
    form->Hide();
}

TEST(Actions, ExecuteUpdatesFirstAndRunsOnlyWhenEnabled) {
    TOwned<TAction> action(New<TAction>(nullptr));
    THandlers handlers;
    // Without OnExecute an action that disables itself without a handler does not run.
    EXPECT_FALSE(action->Execute());
    EXPECT_FALSE(action->Enabled());

    action->SetOnExecute(TNotifyEvent(&handlers, &THandlers::Execute));
    action->SetAutoCheck(true);
    EXPECT_TRUE(action->Execute());
    EXPECT_EQ(handlers.Executed, 1);
    EXPECT_TRUE(action->Checked());

    action->SetOnUpdate(TNotifyEvent(&handlers, &THandlers::UpdateEnabled));
    handlers.EnableOnUpdate = false;
    EXPECT_FALSE(action->Execute());
    EXPECT_EQ(handlers.Executed, 1);
    EXPECT_TRUE(action->Checked());
}

TEST(Actions, HintAndFreeing) {
    auto* action = New<TAction>(nullptr);
    THandlers handlers;
    std::string hint = "Open|Opens a file";
    EXPECT_TRUE(action->DoHint(hint));
    EXPECT_EQ(hint, "Open|Opens a file");
    action->OnHint = THintEvent(&handlers, &THandlers::Hint);
    handlers.AllowHint = false;
    EXPECT_FALSE(action->DoHint(hint));
    EXPECT_EQ(hint, "changed");

    // Freeing the action leaves the link without one; freeing a link unregisters it.
    TActionClient client;
    TOwned<TClientLink> link(New<TClientLink>(&client));
    TOwned<TClientLink> other(New<TClientLink>(&client));
    link->SetAction(action);
    other->SetAction(action);
    EXPECT_EQ(action->ClientCount(), 2);
    other.reset();
    EXPECT_EQ(action->ClientCount(), 1);
    action->Free();
    EXPECT_EQ(link->Action(), nullptr);
    EXPECT_FALSE(link->Update());
}

// ---------------------------------------------------------------------------------------- image lists

class TLinkCounter : public TChangeLink {
public:
    void Change() override {
        ++Count;
        if (UnregisterOnChange && Sender()) Sender()->UnRegisterChanges(this);
        TChangeLink::Change();
    }
    int Count = 0;
    bool UnregisterOnChange = false;
};

TEST(ImageLists, EveryLinkHearsEachChange) {
    TOwned<TImageList> list(New<TImageList>(nullptr));
    TOwned<TLinkCounter> a(New<TLinkCounter>()), b(New<TLinkCounter>()), leaving(New<TLinkCounter>());
    list->RegisterChanges(a.get());
    list->RegisterChanges(leaving.get());
    list->RegisterChanges(b.get());
    list->RegisterChanges(b.get());  // once is enough
    leaving->UnregisterOnChange = true;
    THandlers handlers;
    b->OnChange = TNotifyEvent(&handlers, &THandlers::LinkChanged);

    list->SetWidth(24);
    EXPECT_EQ(a->Count, 1);
    EXPECT_EQ(b->Count, 1);
    EXPECT_EQ(leaving->Count, 1);
    EXPECT_EQ(leaving->Sender(), nullptr);
    EXPECT_EQ(handlers.ChangedBy, std::vector<TObject*>{list.get()});

    // A strip of three 24x24 images, filled in as one change.
    TOwned<TBitmap> strip(New<TBitmap>());
    strip->SetSize(72, 24);
    list->BeginUpdate();
    list->AddMasked(strip.get(), clFuchsia);
    list->Clear();
    list->AddMasked(strip.get(), clFuchsia);
    EXPECT_EQ(a->Count, 1);
    list->EndUpdate();
    EXPECT_EQ(a->Count, 2);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(leaving->Count, 1);

    // The list goes first: its links are let go; a link freed first leaves its list.
    b.reset();
    list.reset();
    EXPECT_EQ(a->Sender(), nullptr);
}

TEST(ImageLists, ImagesTravelThroughFormTextAsTheirStrip) {
    // A strip of two 8x8 images written as a .bmp file: red and blue, on a fuchsia mask.
    TOwned<TBitmap> strip(New<TBitmap>());
    strip->SetSize(16, 8);
    strip->Canvas()->Brush()->SetColor(clRed);
    strip->Canvas()->FillRect(Rect(0, 0, 8, 8));
    strip->Canvas()->Brush()->SetColor(clBlue);
    strip->Canvas()->FillRect(Rect(8, 0, 16, 8));
    strip->Canvas()->SetPixel(0, 7, clFuchsia);
    {
        // The writer of .bmp files is the bitmap's own data: build one from the pixels.
        BITMAPFILEHEADER file{};
        BITMAPINFOHEADER info{sizeof(info), 16, 8, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        std::vector<std::uint8_t> bytes(sizeof(file) + sizeof(info) + 16 * 8 * 4);
        file.bfType = 0x4D42;
        file.bfSize = static_cast<DWORD>(bytes.size());
        file.bfOffBits = sizeof(file) + sizeof(info);
        std::memcpy(bytes.data(), &file, sizeof(file));
        std::memcpy(bytes.data() + sizeof(file), &info, sizeof(info));
        for (int row = 0; row < 8; ++row)  // bottom-up
            std::memcpy(bytes.data() + file.bfOffBits + row * 64, strip->ScanLine(7 - row), 64);
        TOwned<TForm> form(New<TForm>(Application, TCreateNew{}));
        form->SetName("ImageForm");
        auto* list = New<TImageList>(form.get());
        list->SetName("Images1");
        list->SetWidth(8);
        list->SetHeight(8);
        list->SetBitmapData(bytes);
        ASSERT_EQ(list->Count(), 2);

        const std::string text = WriteFormText(WriteComponent(form.get()));
        EXPECT_NE(text.find("Bitmap = {"), std::string::npos);
        TOwned<TForm> copy(New<TForm>(nullptr, TCreateNew{}));
        copy->SetName("ImageForm");
        ReadComponentText(copy.get(), text);
        auto* read = dynamic_cast<TImageList*>(copy->FindComponent("Images1"));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Count(), 2);
        EXPECT_EQ(read->BitmapData(), bytes);

        // Drawn: the first image is red with its masked corner letting the background through; the second blue.
        TOwned<TBitmap> target(New<TBitmap>());
        target->SetSize(16, 8);
        target->Canvas()->Brush()->SetColor(clWhite);
        target->Canvas()->FillRect(Rect(0, 0, 16, 8));
        read->Draw(target->Canvas(), 0, 0, 0);
        read->Draw(target->Canvas(), 8, 0, 1);
        EXPECT_EQ(target->Canvas()->Pixel(4, 4), clRed);
        EXPECT_EQ(target->Canvas()->Pixel(0, 7), clWhite);
        EXPECT_EQ(target->Canvas()->Pixel(12, 4), clBlue);
    }
}

// ---------------------------------------------------------------------------------------- utility windows

class TBroadcastListener : public TObject {
public:
    void WndProc(TMessage& message) {
        if (message.Msg == WM_SETTINGCHANGE && message.LParam &&
            std::wstring(reinterpret_cast<const wchar_t*>(message.LParam)) == L"MQLayerTest")
            ++Settings;
        if (message.Msg == WM_TIMER) {
            ++Ticks;
            if (Throw) throw Exception("from a utility window");
        }
        message.Result = DefWindowProcW(Wnd, message.Msg, message.WParam, message.LParam);
    }
    HWND Wnd = nullptr;
    int Settings = 0;
    int Ticks = 0;
    bool Throw = false;
};

TEST(UtilWindows, HiddenTopLevelWindowHearsBroadcastsThroughItsMethod) {
    TBroadcastListener listener;
    TUtilWindow window(TWndMethod(&listener, &TBroadcastListener::WndProc));
    listener.Wnd = window.Handle();
    ASSERT_NE(window.Handle(), nullptr);
    EXPECT_FALSE(IsWindowVisible(window.Handle()));
    EXPECT_EQ(GetParent(window.Handle()), nullptr);
    EXPECT_EQ(GetAncestor(window.Handle(), GA_PARENT), GetDesktopWindow());  // not message-only

    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"MQLayerTest"), SMTO_ABORTIFHUNG,
                        5000, &result);
    PumpUntil([&] { return listener.Settings > 0; });
    EXPECT_EQ(listener.Settings, 1);

    // An exception in the method reaches the error box, not the system.
    TRecordedBoxes boxes;
    listener.Throw = true;
    SetTimer(window.Handle(), 7, 1, nullptr);
    PumpUntil([&] { return listener.Ticks > 0; });
    KillTimer(window.Handle(), 7);
    ASSERT_FALSE(boxes.Boxes.empty());
    EXPECT_EQ(boxes.Boxes.front().Text, "from a utility window.");
}

TEST(UtilWindows, DeallocateDestroysTheWindow) {
    TBroadcastListener listener;
    HWND wnd = AllocateHWnd(TWndMethod(&listener, &TBroadcastListener::WndProc));
    listener.Wnd = wnd;
    EXPECT_TRUE(IsWindow(wnd));
    DeallocateHWnd(wnd);
    EXPECT_FALSE(IsWindow(wnd));
    DeallocateHWnd(nullptr);
}

}  // namespace
