#pragma once
// Small drawing helpers the themed windows and viewers share.

#include <windows.h>

#include "forms/Graphics.h"

// A canvas over a DC it does not own (the DC stays the caller's).
class TDCCanvas {
public:
    explicit TDCCanvas(HDC dc) : FCanvas(MakeOwned<TCanvas>()) { FCanvas->SetHandle(dc); }
    ~TDCCanvas() { FCanvas->SetHandle(nullptr); }
    TDCCanvas(const TDCCanvas&) = delete;
    TDCCanvas& operator=(const TDCCanvas&) = delete;
    TCanvas* get() const { return FCanvas.get(); }

private:
    TOwned<TCanvas> FCanvas;
};

inline TRect MovedBy(const TRect& r, int dx, int dy) { return TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }
