#pragma once
// The link between an item and its action: the item takes each property from the action while it still
// shows the action's value (the link's tests), and the action's changes reach the item through the link's
// setters.

#include "forms/Actions.h"
#include "forms/ImgList.h"
#include "toolbar/TBItemCustom.h"

class TTBCustomItemActionLink : public TActionLink {
    MQ_CLASS(TTBCustomItemActionLink, TActionLink)
public:
    using TActionLink::TActionLink;

    virtual bool IsAutoCheckLinked() const;
    bool IsCaptionLinked() const override;
    bool IsCheckedLinked() const override;
    bool IsEnabledLinked() const override;
    bool IsHelpContextLinked() const override;
    bool IsHintLinked() const override;
    bool IsImageIndexLinked() const override;
    bool IsShortCutLinked() const override;
    bool IsVisibleLinked() const override;
    bool IsOnExecuteLinked() const override;

    void SetAutoCheck(bool value) override;
    void SetCaption(const std::string& value) override;
    void SetChecked(bool value) override;
    void SetEnabled(bool value) override;
    void SetHelpContext(int value) override;
    void SetHint(const std::string& value) override;
    void SetImageIndex(int value) override;
    void SetShortCut(TShortCut value) override;
    void SetVisible(bool value) override;
    void SetOnExecute(const TNotifyEvent& value) override;

protected:
    void AssignClient(TObject* client) override { FClient = dynamic_cast<TTBCustomItem*>(client); }
    TTBCustomItem* FClient = nullptr;

private:
    TCustomAction* CustomAction() const { return dynamic_cast<TCustomAction*>(Action()); }
};

// Watches an image list for an item, remembering the image size it last saw.
class TTBImageChangeLink : public TChangeLink {
    MQ_CLASS(TTBImageChangeLink, TChangeLink)
public:
    explicit TTBImageChangeLink(TTBCustomItem* item) : FItem(item) {}
    void Change() override;

    int LastWidth = 0;
    int LastHeight = 0;

private:
    TTBCustomItem* FItem;
};
