#pragma once
// A dockable window whose content size, shrink mode and minimum the test sets, a dock that counts its
// arrangements, a form to put them on, and a window of another thread that takes the activation away.

#include <windows.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

#include "forms/Forms.h"
#include "tests/support/RealInput.h"
#include "tests/support/TestShots.h"
#include "tests/support/WindowPicture.h"
#include "toolbar/TBDock.h"

// Rounds a second thread waits for the GUI thread to take its input: generous, for a machine under load.
constexpr int kScriptWaitRounds = 30000;

// Content of a fixed size; a chevron window shrinks its content to what the dock leaves it.
class TTestDockable : public TTBCustomDockableWindow {
    MQ_CLASS(TTestDockable, TTBCustomDockableWindow)
public:
    using TTBCustomDockableWindow::TTBCustomDockableWindow;

    TPoint Content{60, 22};
    TPoint Minimum{0, 0};  // content; 0: the full content
    TTBShrinkMode Mode = tbsmNone;
    int WrappedHeight = 0;  // > 0: shrunk on a top or bottom dock, the content wraps to this height
    bool ThrowOnMeasure = false;
    int Arranged = 0;  // DoArrange calls

    TPoint DoArrange(bool, TTBDockType dockType, bool, TTBDock*) override {
        ++Arranged;
        TPoint size = Content;
        if (ShrunkLength() > 0 && (dockType == dtTopBottom || dockType == dtLeftRight)) {
            const TSize2 nc = CurrentDock() ? DockedNCSizeOn(CurrentDock()) : TSize2{};
            if (dockType == dtLeftRight)
                size.Y = ShrunkLength() - nc.cy;
            else
                size.X = ShrunkLength() - nc.cx;
            if (WrappedHeight > 0 && dockType == dtTopBottom) size.Y = WrappedHeight;
        }
        return size;
    }
    TPoint GetBaseSize() override {
        if (ThrowOnMeasure) throw std::runtime_error("measuring failed");
        return Content;
    }
    TTBShrinkMode GetShrinkMode() override { return Mode; }
    int DialogKeys = 0;  // CM_DIALOGKEY taken (answered 1)
    void Dispatch(TMessage& message) override {
        if (message.Msg == CM_DIALOGKEY) {
            ++DialogKeys;
            message.Result = 1;
            return;
        }
        TTBCustomDockableWindow::Dispatch(message);
    }
    // Minimum is content; what a window reports includes its frame, as a toolbar's does.
    void GetMinShrinkSize(TPoint& size) override {
        if (Minimum.X <= 0) return;
        const TSize2 nc = CurrentDock() ? DockedNCSizeOn(CurrentDock()) : TSize2{};
        size = TPoint{Minimum.X + nc.cx, Minimum.Y + nc.cy};
    }
    // The sizing hooks, counted; a step of the sizing may fail as a descendant's hook can.
    bool ThrowOnResizeTrack = false;
    int ResizeBegins = 0;
    int ResizeEnds = 0;
    void ResizeBegin(TTBSizeHandle handle) override {
        ++ResizeBegins;
        TTBCustomDockableWindow::ResizeBegin(handle);
    }
    void ResizeTrack(TRect& rect, const TRect& origRect) override {
        if (ThrowOnResizeTrack) throw Exception("Sizing failed");
        TTBCustomDockableWindow::ResizeTrack(rect, origRect);
    }
    void ResizeEnd() override {
        ++ResizeEnds;
        TTBCustomDockableWindow::ResizeEnd();
    }
};

inline const TMetaClass& TTestDockable::StaticClass() {
    static const TMetaClass info = TClassDef<TTestDockable>("TTestDockable");
    return info;
}

class TCountingDock : public TTBDock {
    MQ_CLASS(TCountingDock, TTBDock)
public:
    using TTBDock::TTBDock;
    int Arrangements = 0;
    void ArrangeToolbars() override {
        if (ArrangeLock() == 0 && !ComponentState().Contains(csLoading)) ++Arrangements;
        TTBDock::ArrangeToolbars();
    }
};

inline const TMetaClass& TCountingDock::StaticClass() {
    static const TMetaClass info = TClassDef<TCountingDock>("TCountingDock");
    return info;
}

// A shown form of a fixed client size at a fixed place.
struct TDockForm {
    TOwned<TForm> Form;
    TDockForm() : Form(New<TForm>(Application, TCreateNew{})) {
        Form->SetBounds(100, 100, 500, 400);
        Form->SetClientWidth(480);
        Form->SetClientHeight(360);
        Form->Show();
    }
    TCountingDock* AddDock(TTBDockPosition position, const char* name) {
        auto* dock = New<TCountingDock>(Form.get());
        dock->SetName(name);
        dock->SetPosition(position);
        dock->SetParent(Form.get());
        return dock;
    }
    TTestDockable* AddWindow(TTBDock* dock, const char* name, int row = 0, int pos = -1) {
        auto* w = New<TTestDockable>(Form.get());
        w->SetName(name);
        w->SetDockRow(row);
        w->SetDockPos(pos);
        w->SetParent(dock);
        return w;
    }
};

// A picture of what a window prints of itself (non-client and client area).
using TPrinted = mq::testing::TWindowPicture;

// A plain top-level window at `place` (200 x 150), made and run by a thread of its own: activating it
// deactivates this application, as another program's window does.
class TOtherThreadWindow {
public:
    explicit TOtherThreadWindow(POINT place) {
        FThread = std::thread([this, place] {
            FThreadId = GetCurrentThreadId();
            WNDCLASSW wc{};
            wc.lpfnWndProc = DefWindowProcW;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"MqDockOtherThread";
            RegisterClassW(&wc);  // once per process; later calls find it there
            FWnd = CreateWindowExW(0, L"MqDockOtherThread", L"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, place.x,
                                   place.y, 200, 150, nullptr, nullptr, wc.hInstance, nullptr);
            FMade = true;
            MSG msg;
            while (!FQuit && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
            DestroyWindow(FWnd.load());
        });
        EXPECT_TRUE(realinput::WaitUntil("the other thread's window made", [this] { return FMade.load(); }));
        EXPECT_NE(Handle(), nullptr) << "the other thread made no window";
    }
    ~TOtherThreadWindow() {
        FQuit = true;
        // Wakes the thread's GetMessage, also when its window was not made.
        PostThreadMessageW(FThreadId.load(), WM_NULL, 0, 0);
        FThread.join();
    }
    TOtherThreadWindow(const TOtherThreadWindow&) = delete;
    TOtherThreadWindow& operator=(const TOtherThreadWindow&) = delete;
    HWND Handle() const { return FWnd.load(); }

private:
    std::atomic<HWND> FWnd{nullptr};
    std::atomic<DWORD> FThreadId{0};
    std::atomic<bool> FMade{false};
    std::atomic<bool> FQuit{false};
    std::thread FThread;
};
