/*
 * Metric and flag queries are answered from static maps, falling back to the default theme, and
 * each paint override appends a TPaintCall to a shared static log before drawing a flat colour.
 * TRecordingThemeScope resets those tables, registers the theme under kName the first time, and
 * selects it until the scope ends. TThemedViewWindow builds a form holding a TThemedHost that
 * reports the chosen view type, plus a TTBView over the root's subitems. Show activates and
 * repaints the form, and Shoot or PaintedPixelsOf paint a window offscreen into a TShot. The
 * tables are function-local statics shared by every instance, so they keep their values across
 * tests until Reset runs.
 */
#pragma once
// Helpers of the themed item tests: a theme that answers chosen metrics and records every paint call it is
// given (painting each as a plain coloured shape, so that a picture shows where things went), and a host
// control that shows a view of themed items under a chosen view type.

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tbk/TBK.h"
#include "tbk/TBKDefaultTheme.h"
#include "tbk/TBKThemes.h"
#include "tests/toolbar/TBItemViewTestSupport.h"

namespace tbktest {

// One log entry: Op names the paint method, and Rect and Info are copied from its arguments. The
// remaining fields keep their defaults unless an override sets them: Text, Flags and Rotated for
// captions, ImageIndex for images, Horizontal and LineSeparator for separators, and DockPosition
// for docks.
struct TPaintCall {
    TPaintCall(std::string op, const TRect& rect, const TTBKItemInfo& info) : Op(std::move(op)), Rect(rect), Info(info) {}
    std::string Op;
    TRect Rect;
    TTBKItemInfo Info;
    std::string Text;
    unsigned Flags = 0;
    bool Rotated = false;
    bool Horizontal = false;
    bool LineSeparator = false;
    int ImageIndex = -1;
    int DockPosition = 0;
};

// The default theme with test metrics and a log of the item paint calls.
class TRecordingTheme : public TTBKDefaultTheme {
    MQ_CLASS(TRecordingTheme, TTBKDefaultTheme)
public:
    using TTBKDefaultTheme::TTBKDefaultTheme;
    // The name the theme is registered and selected under. The scope checks availability first, so
    // registration happens only once in the program.
    static constexpr const char* kName = "ItemsRecorder";

    // Distinct sizes, so that every formula shows which one it used.
    static std::map<int, int>& Metrics() {
        // Created on first use and shared by every theme instance, so a value set by one test
        // stays until Reset replaces the map.
        static std::map<int, int> m;
        return m;
    }
    static std::map<int, bool>& Flags() {
        static std::map<int, bool> m;
        return m;
    }
    // The colour of toolbar-family views (clNone: the default theme's).
    static TColor& ToolbarViewColor() {
        // clNone is the sentinel that makes GetViewColor defer to the default theme.
        static TColor color = clNone;
        return color;
    }
    static int& ShadowType() {
        // Returned as is by GetPopupShadowType, and set back to 0 by Reset.
        static int type = 0;
        return type;
    }
    static std::vector<TPaintCall>& Calls() {
        static std::vector<TPaintCall> calls;
        return calls;
    }
    static void Reset() {
        // The whole map is replaced, not merged, so an index a previous test added goes back to
        // the default theme's answer. Flags are cleared, so every boolean metric falls back until
        // a test sets it.
        Metrics() = {{10, 13}, {20, 9}, {21, 2}, {30, 3}, {31, 5}, {32, 4}, {33, 7}, {34, 6}, {35, 5}, {50, 8}};
        Flags().clear();
        ShadowType() = 0;
        ToolbarViewColor() = clNone;
        Calls().clear();
    }
    // Returns copies of the matching entries in the order they were logged; an op that was never
    // painted gives an empty vector.
    static std::vector<TPaintCall> CallsOf(const std::string& op) {
        std::vector<TPaintCall> out;
        for (const TPaintCall& c : Calls())
            if (c.Op == op) out.push_back(c);
        return out;
    }

    // An index missing from the map is answered by the default theme.
    int GetIntegerMetrics(int index) override {
        const auto it = Metrics().find(index);
        return it != Metrics().end() ? it->second : TTBKDefaultTheme::GetIntegerMetrics(index);
    }
    bool GetBooleanMetrics(int index) override {
        const auto it = Flags().find(index);
        return it != Flags().end() ? it->second : TTBKDefaultTheme::GetBooleanMetrics(index);
    }
    int GetPopupShadowType() override { return ShadowType(); }
    TColor GetViewColor(int viewType) override {
        // The chosen colour applies only when the view type has the TVT_TOOLBAR bit and a colour
        // other than clNone was set; every other case uses the default theme's colour.
        if ((viewType & TVT_TOOLBAR) && ToolbarViewColor() != clNone) return ToolbarViewColor();
        return TTBKDefaultTheme::GetViewColor(viewType);
    }

    void PaintButton(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& info) override {
        Log({"Button", rect, info});
        // Pushed buttons are framed in blue and others in the shadow colour, so a picture shows
        // the pushed state.
        Frame(canvas, rect, info.Pushed ? clBlue : clBtnShadow);
    }
    void PaintDropDownArrow(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& info) override {
        Log({"Arrow", rect, info});
        Fill(canvas, rect, clRed);
    }
    void PaintCaption(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& info, const std::string& caption,
                      unsigned format, bool rotated) override {
        TPaintCall call{"Caption", rect, info};
        call.Text = caption;
        call.Flags = format;
        call.Rotated = rotated;
        Log(call);
        // After logging, the default theme draws the caption, so real text still appears in a
        // shot, unlike the flat shapes of the other overrides.
        TTBKDefaultTheme::PaintCaption(canvas, rect, info, caption, format, rotated);
    }
    void PaintImage(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& info, TCustomImageList* list,
                    int index) override {
        TPaintCall call{"Image", rect, info};
        call.ImageIndex = index;
        Log(call);
        Fill(canvas, rect, clGreen);
        (void)list;
    }
    void PaintMenuItem(TCanvas* canvas, TRect& rect, TTBKItemInfo& info) override {
        // The base signature passes rect and info by non-const reference; this override logs
        // copies and changes neither.
        Log({"MenuItem", rect, info});
        Frame(canvas, rect, clBtnShadow);
    }
    void PaintCheckMark(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& info) override {
        Log({"CheckMark", rect, info});
        Fill(canvas, rect, clPurple);
    }
    void PaintSeparator(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& info, bool horizontal,
                        bool lineSeparator) override {
        TPaintCall call{"Separator", rect, info};
        call.Horizontal = horizontal;
        call.LineSeparator = lineSeparator;
        Log(call);
        Fill(canvas, rect, clMaroon);
    }
    void PaintDock(TCanvas* canvas, const TRect& clientRect, const TRect& dockRect, int dockPosition) override {
        // The log keeps dockRect with an empty item info, while the fill covers the whole
        // clientRect.
        TPaintCall call{"Dock", dockRect, TTBKItemInfo{}};
        call.DockPosition = dockPosition;
        Log(call);
        Fill(canvas, clientRect, clOlive);
    }
    void PaintChevron(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& info) override {
        Log({"Chevron", rect, info});
        Fill(canvas, rect, clNavy);
    }

private:
    static void Log(const TPaintCall& call) { Calls().push_back(call); }
    // The brush style is saved, forced to solid for the fill, and restored afterwards; the brush
    // colour stays changed.
    static void Fill(TCanvas* canvas, const TRect& r, TColor color) {
        const TBrushStyle style = canvas->Brush()->Style();
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(color);
        canvas->FillRect(r);
        canvas->Brush()->SetStyle(style);
    }
    static void Frame(TCanvas* canvas, const TRect& r, TColor color) {
        const TBrushStyle style = canvas->Brush()->Style();
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(color);
        // FrameRect draws a one-pixel border with the brush, which is why the brush, not the pen,
        // is set.
        canvas->FrameRect(r);
        canvas->Brush()->SetStyle(style);
    }
};

inline const TMetaClass& TRecordingTheme::StaticClass() {
    // The metaclass carries the C++ class name, which is separate from kName, the name used for
    // registration and selection. The function-local static builds it once.
    static const TMetaClass info = TClassDef<TRecordingTheme>("TRecordingTheme");
    return info;
}

// Brings the real pointer onto `target` from `outside` until `arrived` holds (see realinput::MoveUntil).
inline realinput::TWaited HoverUntil(POINT outside, POINT target, const std::function<bool()>& arrived,
                                     std::source_location where = std::source_location::current()) {
    // Arguments are passed on in MoveUntil's order, target first and outside third, and the
    // caller's source location is forwarded so a failure points at the test.
    return realinput::MoveUntil(target, arrived, outside, POINT{1, 0}, where);
}

// Selects the recording theme for the scope's life, with fresh metrics and an empty log.
class TRecordingThemeScope {
public:
    TRecordingThemeScope() {
        // Reset runs before the theme is selected, so the first metric queries that the selection
        // triggers already see fresh values. Registration is guarded because the theme stays
        // registered after the scope ends.
        TRecordingTheme::Reset();
        if (!IsTBKThemeAvailable(TRecordingTheme::kName))
            RegisterTBKTheme(TRecordingTheme::kName, ThemeClassOf<TRecordingTheme>());
        TBKSetTheme(TRecordingTheme::kName);
    }
    // Restores the "Default" theme. Copying is deleted, so each selection is undone exactly once.
    ~TRecordingThemeScope() { TBKSetTheme("Default"); }
    TRecordingThemeScope(const TRecordingThemeScope&) = delete;
    TRecordingThemeScope& operator=(const TRecordingThemeScope&) = delete;
};

// The view host that answers the view-type query as a themed window does.
class TThemedHost : public tbtest::TViewHost {
    MQ_CLASS(TThemedHost, tbtest::TViewHost)
public:
    using tbtest::TViewHost::TViewHost;
    int ViewType = TVT_NORMALTOOLBAR;

protected:
    void Dispatch(TMessage& m) override {
        // The view-type query is answered here with ViewType and is not passed on; every other
        // message goes to the base host.
        if (m.Msg == TBM_GETVIEWTYPE) {
            m.Result = ViewType;
            return;
        }
        tbtest::TViewHost::Dispatch(m);
    }
};

inline const TMetaClass& TThemedHost::StaticClass() {
    static const TMetaClass info = TClassDef<TThemedHost>("TThemedHost");
    return info;
}

// A form with a themed host showing the subitems of `root`.
class TThemedViewWindow {
public:
    // The form is 40 wider and 60 taller than the host, which sits at (10, 10) inside it.
    // HandleNeeded creates the host's window at once, so its handle exists before Show is called.
    TThemedViewWindow(TTBCustomItem* root, bool toolbar, int viewType, int width = 300, int height = 200) {
        FForm.reset(New<TForm>(Application, TCreateNew{}));
        FForm->SetBounds(60, 60, width + 40, height + 60);
        FHost = New<TThemedHost>(FForm.get());
        FHost->ViewType = viewType;
        FHost->SetBounds(10, 10, width, height);
        FHost->SetParent(FForm.get());
        FHost->View = New<TTBView>(FHost, nullptr, root, FHost, toolbar, false, toolbar);
        FHost->HandleNeeded();
    }
    TTBView* View() const { return FHost->View; }
    TThemedHost* Host() const { return FHost; }
    TForm* Form() const { return FForm.get(); }

    void Show() {
        FForm->Show();
        realinput::Activate(FForm->Handle());
        // Item positions are validated before Update, so the synchronous repaint uses the current
        // layout.
        View()->ValidatePositions();
        FHost->Update();
        realinput::Settle();
    }
    POINT ScreenPoint(int x, int y) const {
        // Turns host client coordinates into screen coordinates, for pointer moves such as
        // HoverUntil.
        POINT p{x, y};
        ClientToScreen(FHost->Handle(), &p);
        return p;
    }
    // Paints the host into a bitmap (saved as a test shot when MQ_TEST_SHOTS is set) and returns its pixels.
    tbtest::TShot Shoot(const std::string& name) {
        // Layout is validated first, because painting through messages does not do it here. The
        // memory DC is passed as wParam, so the host erases and paints into the bitmap.
        View()->ValidatePositions();
        const int w = FHost->Width(), h = FHost->Height();
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        SendMessageW(FHost->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        SendMessageW(FHost->Handle(), WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
        std::vector<COLORREF> pixels(static_cast<size_t>(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y * w + x)] = GetPixel(dc, x, y);
        // The old object is selected back before DeleteObject, because a bitmap still selected
        // into a DC is not deleted.
        SelectObject(dc, old);
        mq::testing::SaveTestShot("TBKItems_" + name, bitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return tbtest::TShot(w, h, std::move(pixels));
    }

private:
    TOwned<TForm> FForm;
    TThemedHost* FHost = nullptr;
};

// The client area of a window as it paints itself, background first, into a bitmap (saved as a test shot
// under `shotName`). From another thread the window paints when its thread next handles sent messages.
inline tbtest::TShot PaintedPixelsOf(HWND window, const std::string& shotName) {
    RECT r{};
    // GetClientRect starts at (0, 0), so right and bottom are the width and height. SendMessageW
    // waits until the window has handled each message, so both paints are done before the pixels
    // are read.
    GetClientRect(window, &r);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SendMessageW(window, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    std::vector<COLORREF> pixels(static_cast<size_t>(r.right * r.bottom));
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x) pixels[static_cast<size_t>(y * r.right + x)] = GetPixel(dc, x, y);
    SelectObject(dc, old);
    mq::testing::SaveTestShot(shotName, bitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return tbtest::TShot(r.right, r.bottom, std::move(pixels));
}

}  // namespace tbktest
