#pragma once
// More item kinds: the edit item, which shows a one-line text box and edits it in place, with its action and
// action link; and the item that shows and hides a control, checked while the control is visible.

#include <string>

#include "forms/Actions.h"
#include "forms/StdCtrls.h"
#include "rtl/Event.h"
#include "toolbar/TBItemActionLink.h"
#include "toolbar/TBItemCustom.h"
#include "toolbar/TBItemViewer.h"

class TTBEditItem;

MQ_ENUM(TTBEditItemOption, tboUseEditWhenVertical)
using TTBEditItemOptions = TSet<TTBEditItemOption>;

// Sender, the text to accept (may be changed), whether to accept it.
using TTBAcceptTextEvent = TEvent<void(TObject* sender, std::string& newText, bool& accept)>;
// The item, its viewer and the edit control just made for editing.
using TTBBeginEditEvent = TEvent<void(TTBEditItem* sender, TTBItemViewer* viewer, TEdit* editControl)>;

// An action whose edit properties reach the edit items linked to it.
class TTBEditAction : public TAction {
    MQ_CLASS(TTBEditAction, TAction)
public:
    explicit TTBEditAction(TComponent* owner);

    const std::string& EditCaption() const { return FEditCaption; }
    void SetEditCaption(const std::string& value);
    TTBEditItemOptions EditOptions() const { return FEditOptions; }
    void SetEditOptions(TTBEditItemOptions value);
    int EditWidth() const { return FEditWidth; }
    void SetEditWidth(int value);
    const TTBAcceptTextEvent& OnAcceptText() const { return FOnAcceptText; }
    void SetOnAcceptText(const TTBAcceptTextEvent& value);
    const std::string& Text() const { return FText; }
    void SetText(const std::string& value);

private:
    std::string FEditCaption;
    TTBEditItemOptions FEditOptions;
    int FEditWidth = 64;
    TTBAcceptTextEvent FOnAcceptText;
    std::string FText;
};

// Each test: the action is an edit action and the item still shows the action's value; each setter passes a
// new value on only to an item that still showed the old one.
class TTBEditItemActionLink : public TTBCustomItemActionLink {
    MQ_CLASS(TTBEditItemActionLink, TTBCustomItemActionLink)
public:
    using TTBCustomItemActionLink::TTBCustomItemActionLink;

    virtual bool IsEditCaptionLinked() const;
    virtual bool IsEditOptionsLinked() const;
    virtual bool IsEditWidthLinked() const;
    virtual bool IsOnAcceptTextLinked() const;
    virtual bool IsTextLinked() const;
    virtual void SetEditCaption(const std::string& value);
    virtual void SetEditOptions(TTBEditItemOptions value);
    virtual void SetEditWidth(int value);
    virtual void SetOnAcceptText(const TTBAcceptTextEvent& value);
    virtual void SetText(const std::string& value);

protected:
    void AssignClient(TObject* client) override;

private:
    TTBEditAction* EditAction() const { return dynamic_cast<TTBEditAction*>(Action()); }
    TTBEditItem* FEditClient = nullptr;
};

class TTBEditItem : public TTBCustomItem {
    MQ_CLASS(TTBEditItem, TTBCustomItem)
public:
    explicit TTBEditItem(TComponent* owner);

    TEditCharCase CharCase() const { return FCharCase; }
    // Stores the case and applies it to the text now held.
    void SetCharCase(TEditCharCase value);
    const std::string& EditCaption() const { return FEditCaption; }
    void SetEditCaption(const std::string& value);
    TTBEditItemOptions EditOptions() const { return FEditOptions; }
    void SetEditOptions(TTBEditItemOptions value);
    int EditWidth() const { return FEditWidth; }
    void SetEditWidth(int value);
    bool ExtendedAccept() const { return FExtendedAccept; }
    void SetExtendedAccept(bool value) { FExtendedAccept = value; }
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value);
    const std::string& Text() const { return FText; }
    // The text in the item's case; a change is announced.
    void SetText(const std::string& value);
    void Clear() { SetText(std::string()); }

    TTBAcceptTextEvent OnAcceptText;
    TTBBeginEditEvent OnBeginEdit;

    // Fires OnBeginEdit once the edit control is made.
    virtual void DoBeginEdit(TTBItemViewer* viewer, TEdit* editControl);

    // Stored tests: a value the action supplies is not written.
    bool IsEditCaptionStored() const;
    bool IsEditOptionsStored() const;
    bool IsEditWidthStored() const;
    bool IsTextStored() const;

    // The edit viewer, except in a vertical view unless the options ask for it there (a plain button then).
    TTBItemViewerClass GetItemViewerClass(TTBView* view) const override;
    bool NeedToRecreateViewer(TTBItemViewer* viewer) const override;

protected:
    void ActionChange(TObject* sender, bool checkDefaults) override;
    TClassRef<TTBCustomItemActionLink, TObject*> GetActionLinkClass() const override;

private:
    friend class TTBEditItemActionLink;
    TTBEditItemActionLink* EditActionLink() const;

    TEditCharCase FCharCase = ecNormal;
    std::string FEditCaption;
    TTBEditItemOptions FEditOptions;
    int FEditWidth = 64;
    bool FExtendedAccept = false;
    int FMaxLength = 0;
    std::string FText;
};

enum TTBEditControlStatusFlag { ecsContinueLoop, ecsAccept, ecsClose };
using TTBEditControlStatus = TSet<TTBEditControlStatusFlag>;
using TTBEditControlClass = TClassRef<TEdit, TComponent*>;

// Shows the item's text in a box and edits it in place: executing the viewer puts a borderless edit control
// over the box and runs a message loop until the text is accepted (Enter, Tab), cancelled (Esc), or the user
// turns elsewhere.
class TTBEditItemViewer : public TTBItemViewer {
    MQ_CLASS(TTBEditItemViewer, TTBItemViewer)
public:
    using TTBItemViewer::TTBItemViewer;

    // The edit control, only while editing.
    TEdit* EditControl() const { return FEditControl; }
    TTBEditControlStatus EditControlStatus() const { return FEditControlStatus; }

    void CalcSize(TCanvas* canvas, int& width, int& height) override;
    bool CaptionShown() override;
    bool DoExecute() override;
    int GetAccRole() override { return 42; }  // ROLE_SYSTEM_TEXT
    bool GetAccValue(std::string& value) override;
    std::string GetCaptionText() override;
    void GetCursor(TPoint pt, HCURSOR& cursor) override;
    void MouseDown(TShiftState shift, int x, int y, bool& mouseDownOnMenu) override;
    void MouseUp(int x, int y, bool mouseWasDownOnMenu) override;
    void Paint(TCanvas* canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
               bool useDisabledShadow) override;
    bool UsesSameWidth() override { return false; }

    virtual TTBEditControlClass GetEditControlClass();
    // The box in the view's client coordinates (right of the caption in a menu).
    virtual void GetEditRect(TRect& rect);

private:
    TTBEditItem* EditItem() const;
    int EditCaptionWidth(HDC dc) const;
    bool BeginEditing();
    // True: close the menu.
    bool EditLoop(HWND captureWnd);
    void RunEditMessages(HWND captureWnd);
    void TrackCaptureOverEdit(HWND captureWnd);
    void EditWndProc(TMessage& message);
    void AcceptText();

    TEdit* FEditControl = nullptr;
    TWndMethod FEditOldWndProc;
    TTBEditControlStatus FEditControlStatus;
};

// Shows and hides Control; checked while the control is visible.
class TTBVisibilityToggleItem : public TTBCustomItem {
    MQ_CLASS(TTBVisibilityToggleItem, TTBCustomItem)
public:
    using TTBCustomItem::TTBCustomItem;

    TControl* Control() const { return FControl; }
    void SetControl(TControl* value);

    void Click() override;
    void InitiateAction() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void UpdateProps();

    TControl* FControl = nullptr;
};

// Unit start-up: registers the classes for the form reader.
void TBExtItemsInitialize();
