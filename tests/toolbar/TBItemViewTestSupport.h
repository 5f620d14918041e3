/*
 * TViewWindow puts a TViewHost control on a new form and gives it a TTBView over the root item,
 * creating the handle at once so that Shoot and ScreenPoint work even on a form never shown. The
 * host paints the view's subitems. It turns left-button messages into UpdateSelection, then
 * MouseDown or MouseUp on the selected viewer, and afterwards takes, clears and runs the view's
 * done action. Show and Shoot both call ValidatePositions before anything is read, so items added
 * after construction are laid out first. Shoot renders the host into a memory bitmap and copies it
 * into a TShot, whose reads are bounds-checked. TMeasure measures text on a memory DC with the
 * toolbar font.
 */
#pragma once
// A host window for a view, until the toolbar and the popup window exist: a control on a form that owns
// a view of a root item, paints it, and hands the mouse to the view and its viewers as the modal loop
// would; a done action is carried out at once. Also a measuring canvas and painted pictures to read pixels.

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forms/Forms.h"
#include "tests/support/RealInput.h"
#include "tests/support/TestShots.h"
#include "tests/toolbar/TBItemTestSupport.h"
#include "toolbar/TBItemToolbarFont.h"
#include "toolbar/Tbcommon.h"

namespace tbtest {

class TViewHost : public TCustomControl {
    MQ_CLASS(TViewHost, TCustomControl)
public:
    explicit TViewHost(TComponent* owner) : TCustomControl(owner) { SetColor(clBtnFace); }
    // Null until TViewWindow creates the view; while it is null, Paint draws nothing and mouse
    // messages are swallowed.
    TTBView* View = nullptr;
    // Whether the view held the capture right after each button press.
    std::vector<bool> CaptureAfterDown;

protected:
    void Paint() override {
        if (View) View->DrawSubitems(Canvas());
    }
    // A double click is handled as a press. WM_GETOBJECT goes to the view first and reaches the
    // base class only when the view does not handle it.
    void Dispatch(TMessage& m) override {
        switch (m.Msg) {
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
            case WM_LBUTTONUP: Mouse(m); return;
            case WM_GETOBJECT:
                if (View && View->HandleWMGetObject(m)) return;
                TCustomControl::Dispatch(m);
                return;
            default: TCustomControl::Dispatch(m);
        }
    }

private:
    void Mouse(TMessage& m) {
        if (!View) return;
        // Casting through short keeps points left of or above the client area negative while the
        // view holds the capture.
        const int x = static_cast<short>(LOWORD(m.LParam)), y = static_cast<short>(HIWORD(m.LParam));
        POINT sp{x, y};
        ::ClientToScreen(Handle(), &sp);
        const TPoint screen{sp.x, sp.y};
        const bool down = m.Msg != WM_LBUTTONUP;
        // The selection is updated from the screen point before the press or release is delivered,
        // so Selected() below names the viewer under the mouse.
        View->UpdateSelection(&screen, down);
        if (TTBItemViewer* v = View->Selected()) {
            // The viewer's ScreenToClient turns the host-client point into the coordinates that
            // MouseDown and MouseUp are given.
            const TPoint local = v->ScreenToClient(TPoint{x, y});
            if (down) {
                bool onMenu = false;
                TShiftState shift = KeysToShiftState(m.WParam);
                if (m.Msg == WM_LBUTTONDBLCLK) shift.Include(ssDouble);
                v->MouseDown(shift, local.X, local.Y, onMenu);
                // Read right after MouseDown, with one entry per press or double click, so a test
                // can tell whether that press took the capture.
                CaptureAfterDown.push_back(View->Capture());
            } else {
                v->MouseUp(local.X, local.Y, false);
            }
        }
        // The action is copied and the view's copy reset before it runs, so a later message cannot
        // run it a second time.
        const TTBDoneActionData done = View->DoneActionData();
        View->DoneActionData() = TTBDoneActionData{};
        TBItemProcessDoneAction(done);
    }
};

// Builds, once, the metaclass that the MQ_CLASS line declares.
inline const TMetaClass& TViewHost::StaticClass() {
    static const TMetaClass info = TClassDef<TViewHost>("TViewHost");
    return info;
}

// Pixels of a painted window.
class TShot {
public:
    // Pixels are stored row-major, so the vector must hold w*h values.
    TShot(int w, int h, std::vector<COLORREF> pixels) : FW(w), FH(h), FPixels(std::move(pixels)) {}
    int Width() const { return FW; }
    int Height() const { return FH; }
    // Out-of-range reads give CLR_INVALID, so a rect that reaches past the edge fails AllOf and
    // counts in Contains only when searching for CLR_INVALID.
    COLORREF At(int x, int y) const {
        if (x < 0 || y < 0 || x >= FW || y >= FH) return CLR_INVALID;
        // Row-major index, e.g. (3, 2) in a 400-wide shot is 2*400+3 = 803.
        return FPixels[static_cast<size_t>(y * FW + x)];
    }
    // Right and Bottom are exclusive; an empty rect gives false.
    bool Contains(const TRect& r, COLORREF c) const {
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (At(x, y) == c) return true;
        return false;
    }
    // An empty rect gives true.
    bool AllOf(const TRect& r, COLORREF c) const {
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (At(x, y) != c) return false;
        return true;
    }

private:
    int FW, FH;
    std::vector<COLORREF> FPixels;
};

class TViewWindow {
public:
    TViewWindow(TTBCustomItem* root, bool toolbar, int width = 400, int height = 300) {
        FForm.reset(New<TForm>(Application, TCreateNew{}));
        FForm->SetBounds(40, 40, width + 40, height + 60);
        FHost = New<TViewHost>(FForm.get());
        FHost->SetBounds(10, 10, width, height);
        FHost->SetParent(FForm.get());
        FHost->View = New<TTBView>(FHost, nullptr, root, FHost, toolbar, false, toolbar);
        FHost->HandleNeeded();
    }
    TTBView* View() const { return FHost->View; }
    TViewHost* Host() const { return FHost; }

    void Show() {
        FForm->Show();
        realinput::Activate(FForm->Handle());
        View()->ValidatePositions();
        FHost->Update();
        realinput::Settle();
    }
    POINT ScreenPoint(int x, int y) const {
        POINT p{x, y};
        ClientToScreen(FHost->Handle(), &p);
        return p;
    }

    // Paints the host into a bitmap, saves it when MQ_TEST_SHOTS is set, and returns its pixels.
    TShot Shoot(const std::string& name) {
        View()->ValidatePositions();
        HWND wnd = FHost->Handle();
        const int w = FHost->Width(), h = FHost->Height();
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        // The memory bitmap is made compatible with the screen so it has the display's colour
        // format; the screen DC is only needed as the template.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        // The memory DC goes in WPARAM of both messages so the background and the view's drawing
        // land in the bitmap rather than on screen.
        SendMessageW(wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        SendMessageW(wnd, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
        std::vector<COLORREF> pixels(static_cast<size_t>(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y * w + x)] = GetPixel(dc, x, y);
        // The bitmap is deselected before it is saved and deleted, as GDI requires.
        SelectObject(dc, old);
        mq::testing::SaveTestShot("TBItem_" + name, bitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return TShot(w, h, std::move(pixels));
    }

private:
    TOwned<TForm> FForm;
    TViewHost* FHost = nullptr;
};

// A canvas with the view font, to measure as the views do.
class TMeasure {
public:
    TMeasure() : FDC(CreateCompatibleDC(nullptr)), FCanvas(MakeOwned<TCanvas>()) {
        FCanvas->SetHandle(FDC);
        FCanvas->Font()->Assign(ToolbarFont());
    }
    // The canvas is detached before the DC is deleted, so it never holds a deleted handle.
    ~TMeasure() {
        FCanvas->SetHandle(nullptr);
        DeleteDC(FDC);
    }
    TCanvas* Canvas() const { return FCanvas.get(); }
    int TextWidth(const std::string& text) { return GetTextWidth(DC(), text, true); }
    int TextHeight() { return GetTextHeight(DC()); }

private:
    HDC DC() { return FCanvas->HandleWithFont(); }
    HDC FDC;
    TOwned<TCanvas> FCanvas;
};

}  // namespace tbtest
