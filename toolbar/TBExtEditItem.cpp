// The edit item: its properties, the case it keeps its text in, and what it takes from an edit action.

#include "rtl/AnsiText.h"
#include "rtl/ClassDef.h"
#include "toolbar/TBExtItems.h"

// Holds an edit item's text, caption, options, width and length limit. The text is stored already
// converted to the case chosen by CharCase. The caption, options and width call Change(true); the
// text and the length limit call Change(false). ActionChange copies values from a TTBEditAction,
// and the Is...Stored checks leave out of the stream any value the linked action still supplies,
// along with the options and width when they hold their defaults.
const TMetaClass& TTBEditItem::StaticClass() {
    static const TMetaClass info = TClassDef<TTBEditItem>("TTBEditItem")
        .Prop("Action", &TTBCustomItem::Action, &TTBCustomItem::SetAction)
        .Prop("AutoCheck", &TTBCustomItem::AutoCheck, &TTBCustomItem::SetAutoCheck, false)
        .Stored(&TTBCustomItem::IsAutoCheckStored)
        .Prop("Caption", &TTBCustomItem::Caption, &TTBCustomItem::SetCaption, std::string())
        .Stored(&TTBCustomItem::IsCaptionStored)
        .Prop("CharCase", &Self::CharCase, &Self::SetCharCase, ecNormal)
        .Prop("Checked", &TTBCustomItem::Checked, &TTBCustomItem::SetChecked, false)
        .Stored(&TTBCustomItem::IsCheckedStored)
        .Prop("DisplayMode", &TTBCustomItem::DisplayMode, &TTBCustomItem::SetDisplayMode, nbdmDefault)
        .Prop("EditCaption", &Self::EditCaption, &Self::SetEditCaption, std::string())
        .Stored(&Self::IsEditCaptionStored)
        .Prop("EditOptions", &Self::EditOptions, &Self::SetEditOptions, TTBEditItemOptions{})
        .Stored(&Self::IsEditOptionsStored)
        .Prop("EditWidth", &Self::EditWidth, &Self::SetEditWidth, 64)
        .Stored(&Self::IsEditWidthStored)
        .Prop("MaxLength", &Self::MaxLength, &Self::SetMaxLength, 0)
        .Prop("Enabled", &TTBCustomItem::Enabled, &TTBCustomItem::SetEnabled, true)
        .Stored(&TTBCustomItem::IsEnabledStored)
        .Prop("GroupIndex", &TTBCustomItem::GroupIndex, &TTBCustomItem::SetGroupIndex, 0)
        .Prop("HelpContext", &TTBCustomItem::HelpContext, &TTBCustomItem::SetHelpContext, 0)
        .Stored(&TTBCustomItem::IsHelpContextStored)
        .Prop("Hint", &TTBCustomItem::Hint, &TTBCustomItem::SetHint, std::string())
        .Stored(&TTBCustomItem::IsHintStored)
        .Prop("ImageIndex", &TTBCustomItem::ImageIndex, &TTBCustomItem::SetImageIndex, -1)
        .Stored(&TTBCustomItem::IsImageIndexStored)
        .Prop("ShortCut", &TTBCustomItem::ShortCut, &TTBCustomItem::SetShortCut, scNone)
        .Stored(&TTBCustomItem::IsShortCutStored)
        .Prop("Text", &Self::Text, &Self::SetText, std::string())
        .Stored(&Self::IsTextStored)
        .Event<void(TObject*, std::string&, bool&)>("OnAcceptText", &Self::OnAcceptText)
        .Event<void(TTBEditItem*, TTBItemViewer*, TEdit*)>("OnBeginEdit", &Self::OnBeginEdit)
        .Event<void(TObject*)>("OnClick", &TTBCustomItem::OnClick)
        .Stored(&TTBCustomItem::IsOnClickStored)
        .Event<void(TTBCustomItem*, TTBItemViewer*, bool)>("OnSelect", &TTBCustomItem::OnSelect);
    return info;
}

TTBEditItem::TTBEditItem(TComponent* owner) : TTBCustomItem(owner) {}

namespace {

// Example: with ecUpperCase, "abc" becomes "ABC"; any other case setting returns the text
// unchanged.
std::string InCase(const std::string& text, TEditCharCase charCase) {
    switch (charCase) {
        case ecUpperCase: return AnsiUpperCase(text);
        case ecLowerCase: return AnsiLowerCase(text);
        default: return text;
    }
}

}  // namespace

void TTBEditItem::SetCharCase(TEditCharCase value) {
    FCharCase = value;
    // The stored text is converted again; switching back to ecNormal cannot restore letters that
    // were already converted.
    SetText(FText);
}

void TTBEditItem::SetText(const std::string& value) {
    const std::string text = InCase(value, FCharCase);
    // Compared after conversion: with ecUpperCase, setting "abc" while "ABC" is stored changes
    // nothing.
    if (text == FText) return;
    FText = text;
    Change(false);
}

void TTBEditItem::SetEditCaption(const std::string& value) {
    if (value == FEditCaption) return;
    FEditCaption = value;
    Change(true);
}

void TTBEditItem::SetEditOptions(TTBEditItemOptions value) {
    if (value == FEditOptions) return;
    FEditOptions = value;
    Change(true);
}

void TTBEditItem::SetEditWidth(int value) {
    if (value == FEditWidth) return;
    FEditWidth = value;
    Change(true);
}

void TTBEditItem::SetMaxLength(int value) {
    if (value == FMaxLength) return;
    FMaxLength = value;
    Change(false);
}

void TTBEditItem::DoBeginEdit(TTBItemViewer* viewer, TEdit* editControl) {
    if (OnBeginEdit) OnBeginEdit(this, viewer, editControl);
}

TClassRef<TTBCustomItemActionLink, TObject*> TTBEditItem::GetActionLinkClass() const {
    // This makes an action assigned to the item link through TTBEditItemActionLink.
    return TClassRef<TTBCustomItemActionLink, TObject*>::Of<TTBEditItemActionLink>();
}

// Null when there is no link or it is of another type.
TTBEditItemActionLink* TTBEditItem::EditActionLink() const { return dynamic_cast<TTBEditItemActionLink*>(ActionLink()); }

// The width is left to the item: each client keeps the width that fits where it sits.
void TTBEditItem::ActionChange(TObject* sender, bool checkDefaults) {
    TTBCustomItem::ActionChange(sender, checkDefaults);
    auto* a = dynamic_cast<TTBEditAction*>(sender);
    if (!a) return;
    // With checkDefaults, only empty values and an unset handler are filled; without it, the
    // action's values overwrite the item's. The width is never copied.
    if (!checkDefaults || FEditCaption.empty()) SetEditCaption(a->EditCaption());
    if (!checkDefaults || FEditOptions.Empty()) SetEditOptions(a->EditOptions());
    if (!checkDefaults || FText.empty()) SetText(a->Text());
    if (!checkDefaults || !OnAcceptText) OnAcceptText = a->OnAcceptText();
}

bool TTBEditItem::IsEditCaptionStored() const {
    const TTBEditItemActionLink* link = EditActionLink();
    return !link || !link->IsEditCaptionLinked();
}

bool TTBEditItem::IsEditOptionsStored() const {
    const TTBEditItemActionLink* link = EditActionLink();
    // Empty options are the default and are not written.
    return !FEditOptions.Empty() && (!link || !link->IsEditOptionsLinked());
}

bool TTBEditItem::IsEditWidthStored() const {
    const TTBEditItemActionLink* link = EditActionLink();
    // 64 matches the declared default width.
    return FEditWidth != 64 && (!link || !link->IsEditWidthLinked());
}

bool TTBEditItem::IsTextStored() const {
    const TTBEditItemActionLink* link = EditActionLink();
    return !link || !link->IsTextLinked();
}
