#pragma once
// A form with standard and multi docks for the dockable panel tests, a theme that records the panel frames
// it is asked to paint, and the watch for a drag that a call may start.

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "forms/Forms.h"
#include "tbk/TBK.h"
#include "tbk/TBKDefaultTheme.h"
#include "tbk/TBKDkPanelsDockable.h"
#include "tbk/TBKDkPanelsMultiDock.h"
#include "tests/support/RealInput.h"
#include "tests/support/TestShots.h"
#include "tests/support/WindowPicture.h"

// The default theme, recording each panel frame it paints and answering its own view colour.
class TPanelFrameRecorder : public TTBKDefaultTheme {
    MQ_CLASS(TPanelFrameRecorder, TTBKDefaultTheme)
public:
    using TTBKDefaultTheme::TTBKDefaultTheme;
    struct Frame {
        HWND Window;
        TRect Rect;
        bool HorizontalCaption;
        int CloseButtonState;
        std::string Caption;
        TColor Brush;
    };
    static constexpr TColor kViewColor = static_cast<TColor>(0x00336699);
    void PaintDockPanelNCArea(TCanvas* canvas, const TRect& rect, const TTBKDockPanelInfo& info) override {
        Frames().push_back(Frame{info.WindowHandle, rect, info.HorizontalCaption, info.CloseButtonState,
                                 info.Caption ? info.Caption : "", canvas->Brush()->Color()});
        TTBKDefaultTheme::PaintDockPanelNCArea(canvas, rect, info);
    }
    TColor GetViewColor(int viewType) override {
        return (viewType & TVT_DOCKPANEL) ? kViewColor : TTBKDefaultTheme::GetViewColor(viewType);
    }
    static std::vector<Frame>& Frames() {
        static std::vector<Frame> frames;
        return frames;
    }
};

inline const TMetaClass& TPanelFrameRecorder::StaticClass() {
    static const TMetaClass info = TClassDef<TPanelFrameRecorder>("TPanelFrameRecorder");
    return info;
}

// A shown form of a fixed client size, with docks and panels added by the tests.
struct TPanelForm {
    TOwned<TForm> Form;
    TPanelForm() : Form(New<TForm>(Application, TCreateNew{})) {
        Form->SetBounds(60, 60, 660, 500);
        Form->SetClientWidth(640);
        Form->SetClientHeight(460);
        Form->Show();
    }
    template <class D = TTBDock>
    D* AddDock(TTBDockPosition position, const char* name) {
        auto* dock = New<D>(Form.get());
        dock->SetName(name);
        dock->SetPosition(position);
        dock->SetParent(Form.get());
        return dock;
    }
    TTBKDockablePanel* AddPanel(TTBDock* dock, const char* name, int pos = -1) {
        auto* panel = New<TTBKDockablePanel>(Form.get());
        panel->SetName(name);
        panel->SetCaption(name);
        panel->SetHideWhenInactive(false);
        panel->SetDockPos(pos);
        if (dock) panel->SetParent(dock);
        return panel;
    }
    POINT FormPoint(int x, int y) const {
        POINT p{x, y};
        ClientToScreen(Form->Handle(), &p);
        return p;
    }
};

inline RECT WindowRectOf(TWinControl* control) {
    RECT r;
    GetWindowRect(control->Handle(), &r);
    return r;
}

inline int SmallCaption() { return GetSystemMetrics(SM_CYSMCAPTION); }

// Runs `call` on this thread while a person watches for a drag it might start on `wnd` (the window taking
// the mouse capture) and ends such a drag with Esc; true when one started. A call that starts none returns
// at once and the watch ends with it.
inline bool StartsADrag(HWND wnd, const std::function<void()>& call) {
    std::atomic<bool> returned{false}, started{false};
    const DWORD gui = GetCurrentThreadId();
    realinput::TInputScript watcher([&] {
        realinput::WaitUntil([&] {
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            started = !returned && GetGUIThreadInfo(gui, &info) && info.hwndCapture == wnd;
            return returned || started;
        });
        if (started) realinput::Press(VK_ESCAPE);
    });
    {
        // Also when the call throws: the watch ends before the watcher is joined.
        struct TReturned {
            std::atomic<bool>& Flag;
            ~TReturned() { Flag = true; }
        } mark{returned};
        call();
    }
    watcher.Join();
    return started;
}

using realinput::DragAsAPerson;
