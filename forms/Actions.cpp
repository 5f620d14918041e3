/*
 * Connects user-interface clients to shared actions. Each action keeps a list of its client links,
 * and each link keeps a pointer back to its action. RegisterChanges and UnRegisterChanges keep the
 * two in step, and so do the action's BeforeDestruction and the link's destructor. A property
 * setter first hands the new value to every link of the matching class, then stores it and calls
 * Change, which reaches each link's OnChange. Running an action through a link records the link's
 * target as the action component while the handler runs.
 */
#include "forms/Actions.h"

#include <algorithm>

// ======================================================================================== TBasicActionLink

MQ_DEFINE_CLASS(TBasicActionLink)

TBasicActionLink::~TBasicActionLink() {
    // Unregistering removes this link from the action's list, so the action never calls into a
    // freed link.
    if (FAction) FAction->UnRegisterChanges(this);
}

void TBasicActionLink::AfterConstruction() {
    TObject::AfterConstruction();
    // AssignClient is virtual, and a virtual call made in a constructor would not reach a derived
    // link's override, so the client is handed over in this second phase instead.
    AssignClient(FClient);
}

void TBasicActionLink::SetAction(TBasicAction* action) {
    if (action == FAction) return;
    if (FAction) FAction->UnRegisterChanges(this);
    FAction = action;
    // RegisterChanges also sets FAction, so the back pointer holds whichever way the link was
    // attached.
    if (FAction) FAction->RegisterChanges(this);
}

bool TBasicActionLink::Execute(TComponent* target) {
    if (!FAction) return false;
    // The handler can read the target through ActionComponent; it is cleared afterwards, so it
    // holds only during the run.
    FAction->SetActionComponent(target);
    const bool ran = FAction->Execute();
    // The action may have gone meanwhile (its handler freed it).
    if (FAction) FAction->SetActionComponent(nullptr);
    return ran;
}

bool TBasicActionLink::Update() { return FAction && FAction->Update(); }

void TBasicActionLink::Change() {
    if (OnChange) OnChange(FAction);
}

// ======================================================================================== TBasicAction

const TMetaClass& TBasicAction::StaticClass() {
    // Built once on the first call, because it is a function-local static.
    static const TMetaClass info = TClassDef<TBasicAction>("TBasicAction")
        .Event("OnExecute", &TBasicAction::FOnExecute)
        .Event("OnUpdate", &TBasicAction::FOnUpdate);
    return info;
}

void TBasicAction::BeforeDestruction() {
    // The clients learn of it through their free notifications; their links are left without an action.
    for (TBasicActionLink* link : FClients) link->FAction = nullptr;
    FClients.clear();
    TComponent::BeforeDestruction();
}

bool TBasicAction::IsClient(const TBasicActionLink* link) const {
    return std::find(FClients.begin(), FClients.end(), link) != FClients.end();
}

void TBasicAction::RegisterChanges(TBasicActionLink* link) {
    // A null link or one already listed is ignored, so each link appears at most once.
    if (!link || IsClient(link)) return;
    FClients.push_back(link);
    link->FAction = this;
}

void TBasicAction::UnRegisterChanges(TBasicActionLink* link) {
    const auto it = std::find(FClients.begin(), FClients.end(), link);
    // An unknown link is left untouched, including its FAction.
    if (it == FClients.end()) return;
    FClients.erase(it);
    link->FAction = nullptr;
}

void TBasicAction::Change() {
    ForEachLink<TBasicActionLink>([](TBasicActionLink* link) { link->Change(); });
}

bool TBasicAction::Execute() {
    if (!FOnExecute) return false;
    FOnExecute(this);
    return true;
}

bool TBasicAction::Update() {
    if (!FOnUpdate) return false;
    FOnUpdate(this);
    return true;
}

void TBasicAction::SetOnExecute(const TNotifyEvent& value) {
    if (value == FOnExecute) return;
    // Links see the value before it is stored here, following the same order as the TCustomAction
    // setters.
    ForEachLink<TBasicActionLink>([&](TBasicActionLink* link) { link->SetOnExecute(value); });
    FOnExecute = value;
    Change();
}

void TBasicAction::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Drops the pointer when that component is being removed, so ActionComponent does not dangle.
    if (operation == opRemove && component == FActionComponent) FActionComponent = nullptr;
}

// ======================================================================================== TCustomAction

MQ_DEFINE_CLASS(TCustomAction)

const TMetaClass& TAction::StaticClass() {
    // The defaults given here match the field initializers of TCustomAction.
    static const TMetaClass info = TClassDef<TAction>("TAction")
        .Prop("AutoCheck", &TAction::AutoCheck, &TAction::SetAutoCheck, false)
        .Prop("Caption", &TAction::Caption, &TAction::SetCaption, std::string())
        .Prop("Checked", &TAction::Checked, &TAction::SetChecked, false)
        .Prop("DisableIfNoHandler", &TAction::DisableIfNoHandler, &TAction::SetDisableIfNoHandler, true)
        .Prop("Enabled", &TAction::Enabled, &TAction::SetEnabled, true)
        .Prop("HelpContext", &TAction::HelpContext, &TAction::SetHelpContext, 0)
        .Prop("Hint", &TAction::Hint, &TAction::SetHint, std::string())
        .Prop("ImageIndex", &TAction::ImageIndex, &TAction::SetImageIndex, -1)
        .Prop("ShortCut", &TAction::ShortCut, &TAction::SetShortCut, scNone)
        .Prop("Visible", &TAction::Visible, &TAction::SetVisible, true)
        .Event("OnHint", static_cast<THintEvent TAction::*>(&TAction::OnHint));
    return info;
}

bool TCustomAction::Execute() {
    // Updating first lets DisableIfNoHandler switch the action off. With no OnUpdate, no OnExecute
    // and DisableIfNoHandler set, Enabled becomes false and Execute returns false.
    Update();
    if (!FEnabled) return false;
    // The handler already sees the toggled Checked value.
    if (FAutoCheck) SetChecked(!FChecked);
    return TBasicAction::Execute();
}

bool TCustomAction::Update() {
    if (TBasicAction::Update()) return true;
    // Reached only when no OnUpdate ran, so this branch returns false even after it changes
    // Enabled.
    if (FDisableIfNoHandler) SetEnabled(OnExecute().Assigned());
    return false;
}

bool TCustomAction::DoHint(std::string& hintStr) {
    bool canShow = true;
    // The handler may rewrite the hint text and clear canShow; without a handler the hint is
    // always allowed.
    if (OnHint) OnHint(hintStr, canShow);
    return canShow;
}

// The setters' one pattern: nothing for an equal value; else every client link first, then store, then announce.
#define MQ_ACTION_SETTER(Name_, Type_, Field_)                                                        \
    void TCustomAction::Set##Name_(Type_ value) {                                                     \
        if (Field_ == value) return;                                                                  \
        ForEachLink<TActionLink>([&](TActionLink* link) { link->Set##Name_(value); });                 \
        Field_ = value;                                                                               \
        Change();                                                                                     \
    }

// Only links that are TActionLink receive these values, because ForEachLink skips plain
// TBasicActionLink clients through its dynamic_cast.
MQ_ACTION_SETTER(Caption, const std::string&, FCaption)
MQ_ACTION_SETTER(Checked, bool, FChecked)
MQ_ACTION_SETTER(Enabled, bool, FEnabled)
MQ_ACTION_SETTER(HelpContext, int, FHelpContext)
MQ_ACTION_SETTER(Hint, const std::string&, FHint)
MQ_ACTION_SETTER(ImageIndex, int, FImageIndex)
MQ_ACTION_SETTER(ShortCut, TShortCut, FShortCut)
MQ_ACTION_SETTER(Visible, bool, FVisible)
MQ_ACTION_SETTER(AutoCheck, bool, FAutoCheck)

#undef MQ_ACTION_SETTER

// ======================================================================================== TActionLink

MQ_DEFINE_CLASS(TActionLink)

bool TActionLink::IsCustomAction() const { return Action() && Action()->Is<TCustomAction>(); }
