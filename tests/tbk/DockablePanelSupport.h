#pragma once
// A form with standard and multi docks for the dockable panel tests, a theme that records the panel frames
// it is asked to paint, and a picture of what a window prints of itself.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "forms/Forms.h"
#include "tbk/TBK.h"
#include "tbk/TBKDefaultTheme.h"
#include "tbk/TBKDkPanelsDockable.h"
#include "tbk/TBKDkPanelsMultiDock.h"
#include "tests/support/RealInput.h"
#include "tests/support/TestShots.h"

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

// A 32-bit picture of what a window prints of itself (non-client and client area).
class TPrintedWindow {
public:
    explicit TPrintedWindow(HWND wnd) {
        RECT r;
        GetWindowRect(wnd, &r);
        FWidth = r.right - r.left;
        FHeight = r.bottom - r.top;
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), FWidth, -FHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        FDC = CreateCompatibleDC(nullptr);
        FBitmap = CreateDIBSection(FDC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&FBits), nullptr, 0);
        FOld = SelectObject(FDC, FBitmap);
        SendMessageW(wnd, WM_PRINT, reinterpret_cast<WPARAM>(FDC), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
        GdiFlush();
    }
    ~TPrintedWindow() {
        SelectObject(FDC, FOld);
        DeleteObject(FBitmap);
        DeleteDC(FDC);
    }
    TPrintedWindow(const TPrintedWindow&) = delete;
    TPrintedWindow& operator=(const TPrintedWindow&) = delete;
    COLORREF At(int x, int y) const {
        const std::uint32_t p = FBits[y * FWidth + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    void Save(const std::string& name) const {
        SelectObject(FDC, FOld);
        mq::testing::SaveTestShot(name, FBitmap);
        SelectObject(FDC, FBitmap);
    }

private:
    int FWidth = 0, FHeight = 0;
    HDC FDC = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FOld = nullptr;
    std::uint32_t* FBits = nullptr;
};
