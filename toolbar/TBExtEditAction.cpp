// The edit action and the edit item's action link.

#include "rtl/ClassDef.h"
#include "toolbar/TBExtItems.h"

// Holds the caption, options, width, text and accept-text handler that edit items take from the
// action. Each setter first passes the new value to every TTBEditItemActionLink and only then
// stores it and calls Change. A link passes a value on to its item only while that item's value
// still equals the action's old one, so a value set on the item itself is kept. AssignClient
// records the client only when it is a TTBEditItem; for any other client the pointer is null and
// every Is...Linked check is false.
const TMetaClass& TTBEditAction::StaticClass() {
    static const TMetaClass info = TClassDef<TTBEditAction>("TTBEditAction")
        .Prop("EditCaption", &Self::EditCaption, &Self::SetEditCaption, std::string())
        .Prop("EditOptions", &Self::EditOptions, &Self::SetEditOptions, TTBEditItemOptions{})
        .Prop("EditWidth", &Self::EditWidth, &Self::SetEditWidth, 64)
        .Prop("Text", &Self::Text, &Self::SetText, std::string())
        .Event("OnAcceptText", &Self::FOnAcceptText);
    return info;
}

MQ_DEFINE_CLASS(TTBEditItemActionLink)

TTBEditAction::TTBEditAction(TComponent* owner) : TAction(owner) { SetDisableIfNoHandler(false); }

// Each setter tells the links first, while the items can still be compared with the old value.
void TTBEditAction::SetEditCaption(const std::string& value) {
    if (value == FEditCaption) return;
    ForEachLink<TTBEditItemActionLink>([&](TTBEditItemActionLink* link) { link->SetEditCaption(value); });
    FEditCaption = value;
    Change();
}

void TTBEditAction::SetEditOptions(TTBEditItemOptions value) {
    if (value == FEditOptions) return;
    ForEachLink<TTBEditItemActionLink>([&](TTBEditItemActionLink* link) { link->SetEditOptions(value); });
    FEditOptions = value;
    Change();
}

void TTBEditAction::SetEditWidth(int value) {
    if (value == FEditWidth) return;
    // Example: action width 64, item A 64, item B 100; setting 80 moves A to 80 and leaves B at
    // 100.
    ForEachLink<TTBEditItemActionLink>([&](TTBEditItemActionLink* link) { link->SetEditWidth(value); });
    FEditWidth = value;
    Change();
}

void TTBEditAction::SetOnAcceptText(const TTBAcceptTextEvent& value) {
    if (value == FOnAcceptText) return;
    ForEachLink<TTBEditItemActionLink>([&](TTBEditItemActionLink* link) { link->SetOnAcceptText(value); });
    FOnAcceptText = value;
    Change();
}

void TTBEditAction::SetText(const std::string& value) {
    if (value == FText) return;
    ForEachLink<TTBEditItemActionLink>([&](TTBEditItemActionLink* link) { link->SetText(value); });
    FText = value;
    Change();
}

// ---- the link ----

void TTBEditItemActionLink::AssignClient(TObject* client) {
    TTBCustomItemActionLink::AssignClient(client);
    // Null for clients that are not edit items, which stops all forwarding.
    FEditClient = dynamic_cast<TTBEditItem*>(client);
}

bool TTBEditItemActionLink::IsEditCaptionLinked() const {
    const TTBEditAction* a = EditAction();
    return a && FEditClient && FEditClient->EditCaption() == a->EditCaption();
}

bool TTBEditItemActionLink::IsEditOptionsLinked() const {
    const TTBEditAction* a = EditAction();
    return a && FEditClient && FEditClient->EditOptions() == a->EditOptions();
}

bool TTBEditItemActionLink::IsEditWidthLinked() const {
    const TTBEditAction* a = EditAction();
    return a && FEditClient && FEditClient->EditWidth() == a->EditWidth();
}

bool TTBEditItemActionLink::IsOnAcceptTextLinked() const {
    const TTBEditAction* a = EditAction();
    // The handlers are compared, so only an item still using the action's handler follows a
    // change.
    return a && FEditClient && FEditClient->OnAcceptText == a->OnAcceptText();
}

bool TTBEditItemActionLink::IsTextLinked() const {
    const TTBEditAction* a = EditAction();
    return a && FEditClient && FEditClient->Text() == a->Text();
}

void TTBEditItemActionLink::SetEditCaption(const std::string& value) {
    if (IsEditCaptionLinked()) FEditClient->SetEditCaption(value);
}

void TTBEditItemActionLink::SetEditOptions(TTBEditItemOptions value) {
    if (IsEditOptionsLinked()) FEditClient->SetEditOptions(value);
}

void TTBEditItemActionLink::SetEditWidth(int value) {
    if (IsEditWidthLinked()) FEditClient->SetEditWidth(value);
}

void TTBEditItemActionLink::SetOnAcceptText(const TTBAcceptTextEvent& value) {
    if (IsOnAcceptTextLinked()) FEditClient->OnAcceptText = value;
}

void TTBEditItemActionLink::SetText(const std::string& value) {
    if (IsTextLinked()) FEditClient->SetText(value);
}
