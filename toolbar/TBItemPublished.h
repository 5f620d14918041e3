/*
 * Registers the published properties and events that button and submenu item classes share. A
 * single template fills a TClassDef for the item class C with TTBCustomItem's getters, setters and
 * defaults, so each item class that uses it publishes the same set.
 */
#pragma once
// The published properties a button and a submenu item share, for every item class that publishes them
// (the themed item kinds too).

#include "forms/Actions.h"
#include "forms/ImgList.h"
#include "rtl/ClassDef.h"
#include "toolbar/TBItemCustom.h"

// The properties a button and a submenu item both publish.
template <class C>
inline TClassDef<C> TTBItemClassDef(const char* name) {
    TClassDef<C> def(name);
    // Each Prop gives a getter, a setter and, where one is given, a default. A Stored predicate
    // that follows a Prop governs whether that property is written. Action, Images, DisplayMode,
    // GroupIndex, InheritOptions, MaskOptions and Options have no predicate. The `.template`
    // keyword is needed because def's type depends on C.
    def.Prop("Action", &TTBCustomItem::Action, &TTBCustomItem::SetAction)
        .Prop("AutoCheck", &TTBCustomItem::AutoCheck, &TTBCustomItem::SetAutoCheck, false)
        .Stored(&TTBCustomItem::IsAutoCheckStored)
        .Prop("Caption", &TTBCustomItem::Caption, &TTBCustomItem::SetCaption, std::string())
        .Stored(&TTBCustomItem::IsCaptionStored)
        .Prop("Checked", &TTBCustomItem::Checked, &TTBCustomItem::SetChecked, false)
        .Stored(&TTBCustomItem::IsCheckedStored)
        .Prop("DisplayMode", &TTBCustomItem::DisplayMode, &TTBCustomItem::SetDisplayMode, nbdmDefault)
        .Prop("Enabled", &TTBCustomItem::Enabled, &TTBCustomItem::SetEnabled, true)
        .Stored(&TTBCustomItem::IsEnabledStored)
        .Prop("GroupIndex", &TTBCustomItem::GroupIndex, &TTBCustomItem::SetGroupIndex, 0)
        .Prop("HelpContext", &TTBCustomItem::HelpContext, &TTBCustomItem::SetHelpContext, 0)
        .Stored(&TTBCustomItem::IsHelpContextStored)
        .Prop("Hint", &TTBCustomItem::Hint, &TTBCustomItem::SetHint, std::string())
        .Stored(&TTBCustomItem::IsHintStored)
        .Prop("ImageIndex", &TTBCustomItem::ImageIndex, &TTBCustomItem::SetImageIndex, -1)
        .Stored(&TTBCustomItem::IsImageIndexStored)
        .Prop("Images", &TTBCustomItem::Images, &TTBCustomItem::SetImages)
        .Prop("InheritOptions", &TTBCustomItem::InheritOptions, &TTBCustomItem::SetInheritOptions, true)
        .Prop("MaskOptions", &TTBCustomItem::MaskOptions, &TTBCustomItem::SetMaskOptions, TTBItemOptions{})
        .Prop("Options", &TTBCustomItem::Options, &TTBCustomItem::SetOptions, TTBItemOptions{})
        .Prop("ShortCut", &TTBCustomItem::ShortCut, &TTBCustomItem::SetShortCut, scNone)
        .Stored(&TTBCustomItem::IsShortCutStored)
        .Prop("Visible", &TTBCustomItem::Visible, &TTBCustomItem::SetVisible, true)
        .Stored(&TTBCustomItem::IsVisibleStored)
        .template Event<void(TObject*)>("OnClick", &TTBCustomItem::OnClick)
        .Stored(&TTBCustomItem::IsOnClickStored)
        .template Event<void(TTBCustomItem*, TTBItemViewer*, bool)>("OnSelect", &TTBCustomItem::OnSelect);
    // Returned with the shared properties and the OnClick and OnSelect events already added.
    return def;
}

