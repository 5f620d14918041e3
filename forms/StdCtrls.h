/*
 * Declares each setting as a getter and setter pair over a private field. The field holds the
 * setting while no window exists, and the setter forwards it to the window when one does.
 * TComboBox owns its string list, and TLabel holds an unowned pointer to its focus control, which
 * Notification clears.
 */
#pragma once
// The standard controls: label, edit, combo box, check box, button and group box. Edit, combo box, check box
// and button are the system's controls (superclassed, so every message passes WndProc first); the label is
// painted by its parent; the group box paints itself.

#include "forms/Controls.h"
#include "rtl/Strings.h"

// TCheckBoxState is cast straight into BM_SETCHECK, so its order must stay unchecked, checked,
// grayed.
MQ_ENUM(TTextLayout, tlTop, tlCenter, tlBottom)
MQ_ENUM(TEditCharCase, ecNormal, ecUpperCase, ecLowerCase)
MQ_ENUM(TComboBoxStyle, csDropDown, csSimple, csDropDownList)
MQ_ENUM(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)

class TLabel : public TGraphicControl {
    MQ_CLASS(TLabel, TGraphicControl)
public:
    explicit TLabel(TComponent* owner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout v);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool v);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* control);

    void Notification(TComponent* component, TOperation operation) override;

protected:
    void Paint() override;
    void AdjustSize() override;
    void Dispatch(TMessage& message) override;

private:
    UINT TextFlags() const;
    bool FillsBackground() const;

    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FWordWrap = false;
    bool FTransparent = false;
    bool FShowAccelChar = true;
    // Not owned; Notification clears it when that control is freed.
    TWinControl* FFocusControl = nullptr;
};

class TEdit : public TWinControl {
    MQ_CLASS(TEdit, TWinControl)
public:
    explicit TEdit(TComponent* owner);

    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int v);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v);
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase v);
    // One character (UTF-8), or empty for plain text.
    std::string PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(const std::string& v);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle v);
    bool AutoSelect() const { return FAutoSelect; }
    // Takes effect the next time the edit receives the focus.
    void SetAutoSelect(bool v) { FAutoSelect = v; }
    // Read from the window's modify flag when there is a window, otherwise from FModified.
    bool Modified() const;
    void SetModified(bool v);
    // Selection positions are character offsets in the window's text.
    int SelStart();
    void SetSelStart(int v);
    int SelLength();
    void SetSelLength(int v);
    void SelectAll();
    void Clear() { SetText(""); }

    TNotifyEvent OnChange;

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    virtual void Change();

private:
    // 0 asks the system for its largest limit.
    int FMaxLength = 0;
    bool FReadOnly = false;
    TEditCharCase FCharCase = ecNormal;
    std::string FPasswordChar;
    TBorderStyle FBorderStyle = bsSingle;
    bool FAutoSelect = true;
    // Used only while no window exists; with one, the window's own flag answers.
    bool FModified = false;
};

class TComboBox : public TWinControl {
    MQ_CLASS(TComboBox, TWinControl)
public:
    explicit TComboBox(TComponent* owner);

    TStrings* Items() const { return FItems.get(); }
    // Copies the strings into the owned list; the caller's object stays its own.
    void SetItems(TStrings* items) { FItems->Assign(items); }
    // -1 for none. Setting it runs no event.
    int ItemIndex() const;
    void SetItemIndex(int index);
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle v);
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int v);
    int ItemHeight() const { return FItemHeight; }
    // Used only in the height sums of CreateParams and SetBounds; a change sends nothing to an
    // existing window.
    void SetItemHeight(int v) { FItemHeight = v; }
    bool Sorted() const { return FItems->Sorted(); }
    // The sorting is kept by the string list itself.
    void SetSorted(bool v) { FItems->SetSorted(v); }
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int v);
    bool DroppedDown() const;
    void SetDroppedDown(bool v);
    void Clear();
    std::string GetText() const override;
    void SetText(const std::string& text) override;
    void SetBounds(int left, int top, int width, int height) override;

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

    void Dispatch(TMessage& message) override;
    void Loaded() override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void SaveWindowState() override;
    virtual void Change();

private:
    void ItemsChanged(TObject* sender);
    void FillWindow();

    // Owned by the combo box; its OnChange calls ItemsChanged.
    TOwned<TStringList> FItems;
    // Kept raw while loading, so it may exceed the item count until Loaded or FillWindow checks
    // it.
    int FItemIndex = -1;
    TComboBoxStyle FStyle = csDropDown;
    int FDropDownCount = 8;
    int FItemHeight = 13;
    int FMaxLength = 0;
    // True only inside FillWindow, while Dispatch ignores notifications.
    bool FFilling = false;
};

class TCheckBox : public TWinControl {
    MQ_CLASS(TCheckBox, TWinControl)
public:
    explicit TCheckBox(TComponent* owner);

    // Grayed counts as not checked.
    bool Checked() const { return FState == cbChecked; }
    // A change made here runs OnClick too, as a click would (not while the form file is read).
    void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState v);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool v) { FAllowGrayed = v; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v);

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    // Called on clicks and accelerators; an override changes the state cycle.
    virtual void Toggle();

private:
    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
    // Right justification puts the text to the right of the box.
    TAlignment FAlignment = taRightJustify;
};

class TButton : public TWinControl {
    MQ_CLASS(TButton, TWinControl)
public:
    explicit TButton(TComponent* owner);

    bool Default() const { return FDefault; }
    void SetDefault(bool v);
    bool Cancel() const { return FCancel; }
    // Escape clicks any button with Cancel set.
    void SetCancel(bool v) { FCancel = v; }
    int ModalResult() const { return FModalResult; }
    // Click copies a non-zero value to the parent form.
    void SetModalResult(int v) { FModalResult = v; }

    // Sets the form's ModalResult (when this button has one), then runs OnClick.
    void Click() override;
    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;

private:
    bool FDefault = false;
    bool FCancel = false;
    int FModalResult = 0;
};

class TGroupBox : public TCustomControl {
    MQ_CLASS(TGroupBox, TCustomControl)
public:
    explicit TGroupBox(TComponent* owner);
    // Shrinks the client area to below the caption and inside the frame.
    void AdjustClientRect(TRect& rect) const override;

protected:
    void Paint() override;
    void Dispatch(TMessage& message) override;
};
