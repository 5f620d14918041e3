// A themed control's background taken from its parent: a tab sheet's visual-style body or the parent's
// effective colour.
#include "forms/ComCtrls.h"
#include "tbk/TBK.h"
#include "tbk/TBKUtils.h"
#include "tbk/TBKUxThemes.h"
#include "toolbar/TBDock.h"

namespace ux = Tbkuxthemes;

void DrawParentBackground(TControl* control, HDC dc, const TRect& rect) {
    TWinControl* parent = control->Parent();
    if (!parent) {
        FillRectEx2(dc, rect, clBtnFace);
        return;
    }
    if (auto* dock = dynamic_cast<TTBDock*>(parent)) {
        // The dock draws in its own coordinates with its pattern starting at its corner: it covers from
        // there to the far side of the asked rect, clipped to that rect.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
        OffsetWindowOrgEx(dc, control->Left(), control->Top(), nullptr);
        dock->DrawBackground(dc, Rect(0, 0, control->Left() + rect.Right, control->Top() + rect.Bottom));
        RestoreDC(dc, saved);
        return;
    }
    if (dynamic_cast<TTabSheet*>(parent) && USE_THEMES && !control->ComponentState().Contains(csDesigning) &&
        ux::OpenThemeData && ux::DrawThemeBackground && ux::CloseThemeData) {
        HTHEME theme = ux::OpenThemeData(parent->Handle(), L"TAB");
        if (theme) {
            RECT body;
            GetClientRect(parent->Handle(), &body);
            const auto* window = dynamic_cast<TWinControl*>(control);
            HWND own = window ? const_cast<TWinControl*>(window)->Handle() : parent->Handle();
            MapWindowPoints(parent->Handle(), own, reinterpret_cast<POINT*>(&body), 2);
            if (!window) OffsetRect(&body, -control->Left(), -control->Top());
            const RECT clip = ToRECT(rect);
            ux::DrawThemeBackground(theme, dc, 10, 0, &body, &clip);
            ux::CloseThemeData(theme);
            return;
        }
    }
    FillRectEx2(dc, rect, GetEffectiveColor(parent));
}
