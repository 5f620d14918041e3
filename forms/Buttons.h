/*
 * Declares the bit button, a native button whose kind presets caption and modal result and whose
 * glyph is shown through the window, and the speed button, a windowless self-painted button with a
 * glyph strip. Speed buttons sharing a nonzero group index under one parent behave as radio
 * buttons.
 */
#pragma once
// Bit button (a button with a kind that presets caption and modal result, and an optional glyph) and speed
// button (a windowless button with a glyph, as on tool strips).

#include "forms/StdCtrls.h"

// TBitBtnKind's order is the index into the caption and modal-result table in Buttons.cpp, so new
// kinds must be added to both in the same place.
MQ_ENUM(TBitBtnKind, bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll)
MQ_ENUM(TButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)

class TBitBtn : public TButton {
    MQ_CLASS(TBitBtn, TButton)
public:
    explicit TBitBtn(TComponent* owner);

    TBitBtnKind Kind() const { return FKind; }
    // A kind other than bkCustom sets the modal result, Cancel or Default and, unless set, the caption.
    void SetKind(TBitBtnKind kind);
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap* glyph) { FGlyph->Assign(glyph); }
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int v) { FNumGlyphs = v; }
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout v) { FLayout = v; }

    void Click() override;

protected:
    void CreateWnd() override;

private:
    void GlyphChanged(TObject* sender);

    TBitBtnKind FKind = bkCustom;
    TOwned<TBitmap> FGlyph;
    // Number of images in the glyph strip.
    int FNumGlyphs = 1;
    TButtonLayout FLayout = blGlyphLeft;
};

class TSpeedButton : public TGraphicControl {
    MQ_CLASS(TSpeedButton, TGraphicControl)
public:
    explicit TSpeedButton(TComponent* owner);

    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap* glyph) { FGlyph->Assign(glyph); }
    int NumGlyphs() const { return FNumGlyphs; }
    // Kept at least 1, because Paint divides the bitmap width by this value.
    void SetNumGlyphs(int v) { FNumGlyphs = std::max(1, v); Invalidate(); }
    bool Flat() const { return FFlat; }
    void SetFlat(bool v) { FFlat = v; Invalidate(); }
    bool Down() const { return FDown; }
    void SetDown(bool v);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int v) { FGroupIndex = v; }
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool v) { FAllowAllUp = v; }
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout v) { FLayout = v; Invalidate(); }

protected:
    void Paint() override;
    void DoMouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void DoMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DoMouseMove(TShiftState shift, int x, int y) override;
    void Dispatch(TMessage& message) override;

private:
    void GlyphChanged(TObject*) { Invalidate(); }

    TOwned<TBitmap> FGlyph;
    int FNumGlyphs = 1;
    bool FFlat = false;
    // The latched state, which persists between clicks and is shared through the group rule in
    // SetDown.
    bool FDown = false;
    // Transient look while the left button is held over the button; it never changes Down by
    // itself.
    bool FPressed = false;
    // Set while the mouse is over the button, from CM_MOUSEENTER and CM_MOUSELEAVE.
    bool FHot = false;
    // 0 means no group, and then Down is always false.
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    TButtonLayout FLayout = blGlyphLeft;
};
