#pragma once
// The published properties every themed button-like item shares (for the item kinds and their descendants).

#include "rtl/ClassDef.h"
#include "tbk/TBKItems.h"
#include "toolbar/TBItemPublished.h"

// What a themed button and submenu item publish beyond the plain ones.
template <class C>
inline TClassDef<C> TTBKItemClassDef(const char* name) {
    TClassDef<C> def = TTBItemClassDef<C>(name);
    def.Nested("FontSettings", &TTBKCustomItem::FontSettings)
        .Prop("Layout", &TTBKCustomItem::Layout, &TTBKCustomItem::SetLayout, tbklAuto)
        .Prop("MinHeight", &TTBKCustomItem::MinHeight, &TTBKCustomItem::SetMinHeight, 0)
        .Prop("MinWidth", &TTBKCustomItem::MinWidth, &TTBKCustomItem::SetMinWidth, 0)
        .Prop("Stretch", &TTBKCustomItem::Stretch, &TTBKCustomItem::SetStretch, false)
        .template Event<void(TTBCustomItem*, TTBItemViewer*, TFont*, int)>("OnAdjustFont",
                                                                          &TTBKCustomItem::OnAdjustFont)
        .template Event<void(TTBCustomItem*, TTBItemViewer*, TCanvas*, TRect, TPoint, int)>(
            "OnDrawImage", &TTBKCustomItem::OnDrawImage);
    return def;
}
