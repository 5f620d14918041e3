#pragma once
// The published properties of the toolbar, for every toolbar class that publishes them (the themed one too).

#include "rtl/ClassDef.h"
#include "toolbar/TBToolbar.h"

// Form-file names of the shrink modes (defined with the toolbar).
const std::vector<std::string>& EnumNames(TTBShrinkMode);

template <class C>
inline TClassDef<C> TTBToolbarClassDef(const char* name) {
    TClassDef<C> def(name);
    def.Prop("AutoResize", &C::AutoResize, &C::SetAutoResize, true)
        .Prop("ChevronHint", &C::ChevronHint, &C::SetChevronHint).Stored(&C::IsChevronHintStored)
        .Prop("ChevronMoveItems", &C::ChevronMoveItems, &C::SetChevronMoveItems, true)
        .Prop("FloatingWidth", &C::FloatingWidth, &C::SetFloatingWidth, 0)
        .Prop("Images", &C::Images, &C::SetImages)
        .Prop("LinkSubitems", &C::LinkSubitems, &C::SetLinkSubitems)
        .Prop("MenuBar", &C::MenuBar, &C::SetMenuBar, false)
        .Prop("Options", &C::Options, &C::SetOptions, TTBItemOptions{})
        .Prop("ProcessShortCuts", &C::ProcessShortCuts, &C::SetProcessShortCuts, false)
        .Prop("ShrinkMode", &C::ShrinkMode, &C::SetShrinkMode, tbsmChevron)
        .Prop("SystemFont", &C::SystemFont, &C::SetSystemFont, true)
        .Prop("UpdateActions", &C::UpdateActions, &C::SetUpdateActions, true)
        .Event("OnShortCut", static_cast<TShortCutEvent C::*>(&TTBCustomToolbar::OnShortCut));
    return def;
}
