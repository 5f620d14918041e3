/*
 * A themed dock. Its background comes from its parent, or else from the theme, or else from the
 * base dock; without any background it is filled with its effective colour. It answers the
 * effective-colour query, repaints after a theme view change or a colour change, and raises flags
 * while it handles its own move or size messages. Theme notification is added in the constructor
 * and removed in BeforeDestruction.
 */
#include "tbk/TBKDock.h"

#include "tbk/TBK.h"
#include "tbk/TBKCanvas.h"
#include "tbk/TBKToolbar.h"

const TMetaClass& TTBKDock::StaticClass() {
    // Color defaults to clNone, which is one of the conditions for ThemedBackground.
    static const TMetaClass info = TClassDef<TTBKDock>("TTBKDock")
        .Prop("Color", &TControl::Color, &TControl::SetColor, clNone)
        .Prop("UseParentBackground", &Self::UseParentBackground, &Self::SetUseParentBackground, false);
    return info;
}

namespace {

// A flag raised for the life of one message's handling.
class TFlagScope {
public:
    // The flag drops back to false when the scope ends, even when the handler throws.
    explicit TFlagScope(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
};

}  // namespace

TTBKDock::TTBKDock(TComponent* owner) : TTBDock(owner) {
    SetColor(clNone);
    AddThemeNotification(this);
}

void TTBKDock::BeforeDestruction() {
    RemoveThemeNotification(this);
    TTBDock::BeforeDestruction();
}

void TTBKDock::SetUseParentBackground(bool value) {
    if (value == FUseParentBackground) return;
    FUseParentBackground = value;
    if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
}

bool TTBKDock::ThemedBackground() {
    // The theme paints only when no background object is set, Color is clNone and the theme's
    // boolean metric 5 holds.
    return !Background() && Color() == clNone && CurrentTheme->GetBooleanMetrics(5);
}

bool TTBKDock::UsingBackground() {
    // While a move is being handled, the themed background does not count as a used background.
    return FUseParentBackground || (ThemedBackground() && !FMoving) || TTBDock::UsingBackground();
}

void TTBKDock::DrawBackground(HDC dc, const TRect& drawRect) {
    if (FUseParentBackground) {
        // The parent's background always covers the whole client rect, whatever drawRect is.
        DrawParentBackground(this, dc, ClientRect());
    } else if (ThemedBackground()) {
        TDCCanvas canvas(dc);
        // The theme receives the dock's Position ordinal plus one.
        CurrentTheme->PaintDock(canvas.get(), ClientRect(), drawRect, static_cast<int>(Position()) + 1);
    } else {
        TTBDock::DrawBackground(dc, drawRect);
    }
}

TColor TTBKDock::EffectiveColor() {
    // An own colour wins; a clNone dock takes its parent's effective colour, or clBtnFace when it
    // has no parent.
    if (Color() != clNone) return Color();
    return Parent() ? GetEffectiveColor(Parent()) : clBtnFace;
}

void TTBKDock::EraseBackground(HDC dc) {
    if (UsingBackground()) {
        DrawBackground(dc, ClientRect());
        return;
    }
    // A solid brush is created and deleted on each erase.
    HBRUSH brush = CreateSolidBrush(ColorToRGB(EffectiveColor()));
    const TRect r = ClientRect();
    RECT rc{r.Left, r.Top, r.Right, r.Bottom};
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
}

void TTBKDock::RedrawDockedWindows() {
    for (TTBCustomDockableWindow* window : DockedWindows()) {
        if (auto* toolbar = dynamic_cast<TTBKToolbar*>(window)) toolbar->RedrawBackgroundBetweenItems();
        else if (window->HandleAllocated())
            RedrawWindow(window->Handle(), nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE);
    }
}

void TTBKDock::Resize() {
    TTBDock::Resize();
    // Only a dock with a background repaints itself and its docked windows after a resize.
    if (!UsingBackground()) return;
    Invalidate();
    RedrawDockedWindows();
}

void TTBKDock::Dispatch(TMessage& m) {
    switch (m.Msg) {
        case TBM_GETEFFECTIVECOLOR:
            // The colour is returned in WParam, and Result 1 marks the query as answered.
            m.WParam = static_cast<std::uintptr_t>(EffectiveColor());
            m.Result = 1;
            return;
        case TBM_THEMECHANGE:
            // Only the after-view-change stage repaints.
            if (m.WParam == TSC_AFTERVIEWCHANGE) Invalidate();
            return;
        case WM_ERASEBKGND:
            EraseBackground(reinterpret_cast<HDC>(m.WParam));
            m.Result = 1;
            return;
        case CM_COLORCHANGED:
            // The base handles the change first; then each windowed child is redrawn so it picks
            // up the new colour.
            TTBDock::Dispatch(m);
            for (int i = 0; i < ControlCount(); ++i)
                if (auto* child = dynamic_cast<TWinControl*>(Controls(i))) RedrawControl(child);
            return;
        case WM_MOVE: {
            TFlagScope moving(FMoving);
            TTBDock::Dispatch(m);
            return;
        }
        case WM_SIZE: {
            TFlagScope sizing(FSizing);
            TTBDock::Dispatch(m);
            return;
        }
        default:
            break;
    }
    TTBDock::Dispatch(m);
}

void TBKDockRegisterClasses() { RegisterComponentClass(TTBKDock::StaticClass()); }
