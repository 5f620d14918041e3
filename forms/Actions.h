#pragma once
// Actions and action links.
//
// An action (TBasicAction, TCustomAction, TAction) holds what several user-interface elements share: a
// caption, checked, enabled and visible state, hint, image, short-cut and an OnExecute handler. Each element
// ("client") that shows an action owns an action link (TBasicActionLink, TActionLink, or a class of its own)
// registered with the action.
//
// - Changing a property of an action first calls the matching setter of every client link (the link
//   decides, through its virtual Is…Linked test, whether the client takes the value), then stores the value
//   and announces the change (Change: every link's Change, which calls the link's OnChange with the action).
//   Setting a property to the value it has does nothing.
// - A link is made with New<Link>(client); the link's virtual AssignClient runs in its second construction
//   phase, so that a derived link keeps the client with its own type.
// - Idle processing asks the controls with csActionClient to InitiateAction; a client calls its link's
//   Update there, which runs the action's OnUpdate.
// - Freeing an action leaves its links without an action; freeing a link unregisters it.

#include <string>
#include <vector>

#include "forms/Menus.h"
#include "rtl/ClassDef.h"
#include "rtl/Component.h"
#include "rtl/Event.h"

class TBasicAction;

using THintEvent = TEvent<void(std::string& HintStr, bool& CanShow)>;

class TBasicActionLink : public TObject {
    MQ_CLASS(TBasicActionLink, TObject)
public:
    explicit TBasicActionLink(TObject* client) : FClient(client) {}
    ~TBasicActionLink() override;
    TBasicActionLink(const TBasicActionLink&) = delete;
    TBasicActionLink& operator=(const TBasicActionLink&) = delete;
    void AfterConstruction() override;

    TBasicAction* Action() const { return FAction; }
    void SetAction(TBasicAction* action);
    // Runs the action (its OnExecute); false when there is no action or it did not run.
    virtual bool Execute(TComponent* target = nullptr);
    // Lets the action update itself (its OnUpdate); false when there is no action or nothing updated it.
    virtual bool Update();

    // Called with the action whenever it changed.
    TNotifyEvent OnChange;

    virtual bool IsOnExecuteLinked() const { return true; }
    virtual void SetOnExecute(const TNotifyEvent& value) { (void)value; }

protected:
    // Keeps the client under the link's own type (second construction phase).
    virtual void AssignClient(TObject* client) { (void)client; }
    virtual void Change();

private:
    friend class TBasicAction;
    TObject* FClient;
    TBasicAction* FAction = nullptr;
};

class TBasicAction : public TComponent {
    MQ_CLASS(TBasicAction, TComponent)
public:
    explicit TBasicAction(TComponent* owner) : TComponent(owner) {}
    void BeforeDestruction() override;

    // Runs OnExecute when assigned: true when it ran.
    virtual bool Execute();
    // Runs OnUpdate when assigned: true when it ran.
    virtual bool Update();
    // The component that last executed the action through a link (a toolbar item, a button).
    TComponent* ActionComponent() const { return FActionComponent; }
    void SetActionComponent(TComponent* component) { FActionComponent = component; }

    const TNotifyEvent& OnExecute() const { return FOnExecute; }
    void SetOnExecute(const TNotifyEvent& value);
    const TNotifyEvent& OnUpdate() const { return FOnUpdate; }
    void SetOnUpdate(const TNotifyEvent& value) { FOnUpdate = value; }

    void RegisterChanges(TBasicActionLink* link);
    void UnRegisterChanges(TBasicActionLink* link);
    int ClientCount() const { return static_cast<int>(FClients.size()); }
    TBasicActionLink* Clients(int index) const { return FClients.at(static_cast<size_t>(index)); }

    void Notification(TComponent* component, TOperation operation) override;

protected:
    // Announces a change to every client link.
    virtual void Change();
    // Calls `fn` for each client link of class L, on a copy of the list (a setter may unregister a link).
    template <class L, class F>
    void ForEachLink(F fn) {
        const std::vector<TBasicActionLink*> links = FClients;
        for (TBasicActionLink* link : links)
            if (auto* typed = dynamic_cast<L*>(link); typed && IsClient(link)) fn(typed);
    }

private:
    bool IsClient(const TBasicActionLink* link) const;

    std::vector<TBasicActionLink*> FClients;
    TComponent* FActionComponent = nullptr;
    TNotifyEvent FOnExecute;
    TNotifyEvent FOnUpdate;
};

class TCustomAction : public TBasicAction {
    MQ_CLASS(TCustomAction, TBasicAction)
public:
    explicit TCustomAction(TComponent* owner) : TBasicAction(owner) {}

    // Updates first; runs only when enabled (AutoCheck turns Checked over before OnExecute runs).
    bool Execute() override;
    // OnUpdate when assigned; otherwise, with DisableIfNoHandler, the action is enabled exactly when it has
    // an OnExecute handler.
    bool Update() override;
    // Asks OnHint whether (and with which text) the hint shows; true when it may.
    virtual bool DoHint(std::string& hintStr);

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool value);
    bool DisableIfNoHandler() const { return FDisableIfNoHandler; }
    void SetDisableIfNoHandler(bool value) { FDisableIfNoHandler = value; }

    THintEvent OnHint;

private:
    std::string FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    int FHelpContext = 0;
    std::string FHint;
    int FImageIndex = -1;
    TShortCut FShortCut = scNone;
    bool FVisible = true;
    bool FAutoCheck = false;
    bool FDisableIfNoHandler = true;
};

// An action with its properties published.
class TAction : public TCustomAction {
    MQ_CLASS(TAction, TCustomAction)
public:
    using TCustomAction::TCustomAction;
};

// The link of a client that shows a TCustomAction's properties. Each test says whether the client takes
// that property from the action (the base: whenever the action is a TCustomAction); each setter passes the
// value on to the client (the base does nothing: a derived link knows its client).
class TActionLink : public TBasicActionLink {
    MQ_CLASS(TActionLink, TBasicActionLink)
public:
    using TBasicActionLink::TBasicActionLink;

    virtual bool IsCaptionLinked() const { return IsCustomAction(); }
    virtual bool IsCheckedLinked() const { return IsCustomAction(); }
    virtual bool IsEnabledLinked() const { return IsCustomAction(); }
    virtual bool IsHelpContextLinked() const { return IsCustomAction(); }
    virtual bool IsHintLinked() const { return IsCustomAction(); }
    virtual bool IsImageIndexLinked() const { return IsCustomAction(); }
    virtual bool IsShortCutLinked() const { return IsCustomAction(); }
    virtual bool IsVisibleLinked() const { return IsCustomAction(); }
    bool IsOnExecuteLinked() const override { return Action() != nullptr; }

    virtual void SetAutoCheck(bool value) { (void)value; }
    virtual void SetCaption(const std::string& value) { (void)value; }
    virtual void SetChecked(bool value) { (void)value; }
    virtual void SetEnabled(bool value) { (void)value; }
    virtual void SetHelpContext(int value) { (void)value; }
    virtual void SetHint(const std::string& value) { (void)value; }
    virtual void SetImageIndex(int value) { (void)value; }
    virtual void SetShortCut(TShortCut value) { (void)value; }
    virtual void SetVisible(bool value) { (void)value; }

protected:
    bool IsCustomAction() const;
};
