/*
 * Declares a panel that insets its children by its border and bevels, an image control that draws
 * a picture it owns, and a timer component driven by a hidden window.
 */
#pragma once
// Panel, image and timer.

#include "forms/Controls.h"

class TPanel : public TCustomControl {
    MQ_CLASS(TPanel, TCustomControl)
public:
    explicit TPanel(TComponent* owner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v) { FAlignment = v; Invalidate(); }
    TBevelCut BevelInner() const { return FBevelInner; }
    // The bevel and border setters also call Realign, because they change the client rectangle
    // that children are aligned in; Alignment only repaints.
    void SetBevelInner(TBevelCut v) { FBevelInner = v; Realign(); Invalidate(); }
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut v) { FBevelOuter = v; Realign(); Invalidate(); }
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int v) { FBevelWidth = v; Realign(); Invalidate(); }
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int v) { FBorderWidth = v; Realign(); Invalidate(); }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    // This setter is defined out of line because it recreates the window.
    void SetBorderStyle(TBorderStyle v);

    void AdjustClientRect(TRect& rect) const override;

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;

private:
    TAlignment FAlignment = taCenter;
    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TBorderStyle FBorderStyle = bsNone;
};

class TImage : public TGraphicControl {
    MQ_CLASS(TImage, TGraphicControl)
public:
    explicit TImage(TComponent* owner);

    TPicture* Picture() const { return FPicture.get(); }
    // The control keeps its own TPicture; the pointer passed in goes to Assign and is not stored.
    void SetPicture(TPicture* picture) { FPicture->Assign(picture); }
    bool Stretch() const { return FStretch; }
    // These display flags only repaint, and the control's size stays as it is.
    void SetStretch(bool v) { FStretch = v; Invalidate(); }
    bool Center() const { return FCenter; }
    void SetCenter(bool v) { FCenter = v; Invalidate(); }
    bool Proportional() const { return FProportional; }
    void SetProportional(bool v) { FProportional = v; Invalidate(); }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);
    // Where the picture is drawn within the control.
    TRect DestRect() const;

protected:
    void Paint() override;
    void AdjustSize() override;

private:
    void PictureChanged(TObject* sender);

    // This is set in the constructor and never reassigned.
    TOwned<TPicture> FPicture;
    bool FStretch = false;
    bool FCenter = false;
    bool FProportional = false;
    bool FTransparent = false;
};

// Calls OnTimer every Interval milliseconds while Enabled (and a handler is set), through its own hidden
// window's WM_TIMER.
class TTimer : public TComponent {
    MQ_CLASS(TTimer, TComponent)
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned v);
    // Assigning this field directly does not call UpdateTimer, whereas SetOnTimer does.
    TNotifyEvent OnTimer;
    void SetOnTimer(TNotifyEvent handler);

    void Loaded() override;

private:
    void UpdateTimer();
    static LRESULT CALLBACK TimerWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    // These defaults match the published ones: enabled, with an interval of 1000 ms.
    bool FEnabled = true;
    unsigned FInterval = 1000;
    // The constructor throws when it cannot create this window, so every constructed timer has
    // one.
    HWND FWindow = nullptr;
};
