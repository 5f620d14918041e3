#pragma once
// Backgrounds that docks paint behind themselves and, with the dock's BackgroundOnToolbars, behind the
// windows docked on them.
//
// TTBBasicBackground is the interface a dock talks to; TTBBackground tiles a bitmap, optionally with the
// colour of the bitmap's bottom-left pixel shown as BkColor. Docks register a change handler and repaint
// when it is called.

#include <windows.h>

#include <vector>

#include "forms/Graphics.h"
#include "rtl/Component.h"
#include "rtl/Event.h"

class TTBBasicBackground : public TComponent {
    MQ_CLASS(TTBBasicBackground, TComponent)
public:
    explicit TTBBasicBackground(TComponent* owner) : TComponent(owner) {}

    // Paints the background into `drawRect` of `dc` (the caller clips).
    virtual void Draw(HDC dc, const TRect& drawRect) = 0;
    virtual HPALETTE GetPalette() = 0;
    virtual void RegisterChanges(const TNotifyEvent& proc) = 0;
    virtual void SysColorChanged() = 0;
    virtual void UnregisterChanges(const TNotifyEvent& proc) = 0;
    // False when there is nothing to paint: the dock paints itself as usual then.
    virtual bool UsingBackground() = 0;
};

class TTBBackground : public TTBBasicBackground {
    MQ_CLASS(TTBBackground, TTBBasicBackground)
public:
    explicit TTBBackground(TComponent* owner);
    ~TTBBackground() override;

    // ---- published ----
    TBitmap* Bitmap() const { return FBitmap.get(); }
    // Copies `value` into the background's own bitmap.
    void SetBitmap(const TBitmap* value);
    TColor BkColor() const { return FBkColor; }
    void SetBkColor(TColor value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

    void Draw(HDC dc, const TRect& drawRect) override;
    // The bitmaps are 32-bit: they have no palette.
    HPALETTE GetPalette() override { return nullptr; }
    void RegisterChanges(const TNotifyEvent& proc) override;
    void SysColorChanged() override;
    void UnregisterChanges(const TNotifyEvent& proc) override;
    bool UsingBackground() override;

    int ChangeHandlerCount() const { return static_cast<int>(FChangeHandlers.size()); }

private:
    void BitmapChanged(TObject* sender);
    void Prepare();
    void Changed() { BitmapChanged(this); }

    TOwned<TBitmap> FBitmap;
    TOwned<TBitmap> FPrepared;  // what Draw tiles; nil when it must be made again
    std::vector<TNotifyEvent> FChangeHandlers;
    TColor FBkColor = clBtnFace;
    bool FTransparent = false;
};
