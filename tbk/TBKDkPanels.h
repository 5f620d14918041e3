#pragma once
// Panel objects: small windowed controls for dockable panels and ordinary forms. They take the themed
// colour of their parent, track the mouse hovering over them with one 125 ms timer shared by all of them,
// and repaint when the theme changes. TTBKLabel is the themed label of the main window ("S/N：").
//
// The layer is left-to-right only and has no drag-and-dock machinery: BiDiMode, ParentBiDiMode, DragCursor,
// DragKind, DragMode and the drag and dock events are not published.

#include "forms/Controls.h"
#include "forms/ExtCtrls.h"
#include "rtl/ClassDef.h"
#include "tbk/TBK.h"

// Four margins with a change event.
class TTBKControlMargins : public TPersistent {
    MQ_CLASS(TTBKControlMargins, TPersistent)
public:
    TTBKControlMargins() = default;
    int Left() const { return FLeft; }
    void SetLeft(int v) { SetSide(FLeft, v); }
    int Top() const { return FTop; }
    void SetTop(int v) { SetSide(FTop, v); }
    int Right() const { return FRight; }
    void SetRight(int v) { SetSide(FRight, v); }
    int Bottom() const { return FBottom; }
    void SetBottom(int v) { SetSide(FBottom, v); }
    void Assign(const TPersistent* source) override;
    virtual void Modified();
    TNotifyEvent OnChange;

private:
    void SetSide(int& side, int v);
    int FLeft = 0, FTop = 0, FRight = 0, FBottom = 0;
};

MQ_ENUM(TControlPaintOption, cpoDoubleBuffered)
using TControlPaintOptions = TSet<TControlPaintOption>;

void ApplyMargins(TRect& rect, const TTBKControlMargins* margins);
void ApplyRectMargins(TRect& rect, const TRect& margins);
void DrawFocusRectBW(TCanvas* canvas, const TRect& rect);
bool ContainsActiveControl(TWinControl* control);
int GetMinHeight(TControl* control);
int GetMinWidth(TControl* control);

class TTBKPanelObject : public TCustomControl {
    MQ_CLASS(TTBKPanelObject, TCustomControl)
public:
    explicit TTBKPanelObject(TComponent* owner);
    void BeforeDestruction() override;
    void Dispatch(TMessage& message) override;

    virtual void DoMouseEnter();
    virtual void DoMouseLeave();
    virtual int GetMinHeight();
    virtual int GetMinWidth();

    void MouseEntered();
    void MouseLeft();
    void RemoveMouseTimer();
    void MouseTimerHandler(TObject* sender);
    void MakeVisible();

    bool MouseInControl() const { return FMouseInControl; }
    bool Pushed() const { return FPushed; }
    TControlPaintOptions PaintOptions() const { return FPaintOptions; }
    // Stores the options; cpoDoubleBuffered makes the window paint through a memory buffer (no repaint).
    void SetPaintOptions(TControlPaintOptions value);

    // The shared hover state, for checks.
    static TTimer* MouseTimer();
    static TTBKPanelObject* HoveredObject();
    static int PanelObjectCount();

protected:
    void CreateParams(TCreateParams& params) override;
    void DoMouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void DoMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DoMouseMove(TShiftState shift, int x, int y) override;
    bool DoKeyDown(WORD& key, TShiftState shift) override;
    bool DoKeyUp(WORD& key, TShiftState shift) override;

    bool FFocusingByClick = false;
    bool FMouseInControl = false;
    TControlPaintOptions FPaintOptions{cpoDoubleBuffered};
    bool FPushed = false;
    bool FFocusOnClick = false;
    bool FSpaceAsClick = false;
};

class TTBKTextObject : public TTBKPanelObject {
    MQ_CLASS(TTBKTextObject, TTBKPanelObject)
public:
    explicit TTBKTextObject(TComponent* owner);
    ~TTBKTextObject() override;
    void Dispatch(TMessage& message) override;
    void Loaded() override;
    void SetBounds(int left, int top, int width, int height) override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TTBKControlMargins* Margins() const { return FMargins; }
    void SetMargins(TTBKControlMargins* value) { FMargins->Assign(value); }
    TTextWrapping Wrapping() const { return FWrapping; }
    void SetWrapping(TTextWrapping value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);

    virtual void AdjustFont(TFont* font);
    virtual void DoAdjustHeight(TCanvas* canvas, int& newHeight);
    virtual int DoDrawText(TCanvas* canvas, TRect& rect, unsigned flags);
    virtual void DoMarginsChanged();
    virtual void GetFocusRect(const TRect& rect, TRect& focusRect);
    virtual std::string GetLabelText();
    virtual TAlignment GetTextAlignment();
    virtual void GetTextMargins(TRect& margins);
    TAlignment GetControlsAlignment() const { return FAlignment; }

    void AdjustHeight();
    // Automatic size: the height for `newWidth` (the width stays); false while measuring, loading or off.
    bool CanAutoSize(int& newWidth, int& newHeight) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Paint() override;

private:
    void MarginsChanged(TObject* sender);
    // The client rectangle the caption is measured in.
    TRect MeasuringClientRect() const;

    TAlignment FAlignment = taLeftJustify;
    TTBKControlMargins* FMargins = nullptr;
    TTextWrapping FWrapping = twNone;
    bool FShowAccelChar = false;
    bool FAdjustingHeight = false;
    int FPendingWidth = -1;  // the width automatic size measures for, while it measures; -1 otherwise
};

class TTBKCustomLabel : public TTBKTextObject {
    MQ_CLASS(TTBKCustomLabel, TTBKTextObject)
public:
    explicit TTBKCustomLabel(TComponent* owner);
    bool Underline() const { return FUnderline; }
    void SetUnderline(bool value);
    TColor UnderlineColor() const { return FUnderlineColor; }
    void SetUnderlineColor(TColor value);
    void GetTextMargins(TRect& margins) override;

protected:
    void Paint() override;

private:
    bool FUnderline = false;
    TColor FUnderlineColor = clBtnShadow;
};

class TTBKLabel : public TTBKCustomLabel {
    MQ_CLASS(TTBKLabel, TTBKCustomLabel)
public:
    using TTBKCustomLabel::TTBKCustomLabel;
};

class TTBKAlignmentPanel : public TTBKPanelObject {
    MQ_CLASS(TTBKAlignmentPanel, TTBKPanelObject)
public:
    explicit TTBKAlignmentPanel(TComponent* owner);
    ~TTBKAlignmentPanel() override;
    TTBKControlMargins* Margins() const { return FMargins; }
    void SetMargins(TTBKControlMargins* value) { FMargins->Assign(value); }
    void AdjustClientRect(TRect& rect) const override;
    int GetMinHeight() override;
    int GetMinWidth() override;

protected:
    void Paint() override;

private:
    void MarginsChanged(TObject* sender);
    TTBKControlMargins* FMargins = nullptr;
};

// Unit start-up: registers the panel classes for the form reader.
void TBKDkPanelsInit();
