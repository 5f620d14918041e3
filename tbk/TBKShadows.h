#pragma once
// Drop shadows of themed popups: strips right of and below one or two windows, drawn as layered windows
// with per-pixel alpha where the system has them, else alpha-blended onto their own window, else solid.

#include <vector>

#include "forms/Controls.h"
#include "tbk/core/ShadowGeometry.h"

class TShadow : public TCustomControl {
    MQ_CLASS(TShadow, TCustomControl)
public:
    TShadow(const TRect& bounds, std::uint8_t opacity, bool lowColor, unsigned edges);
    void Dispatch(TMessage& message) override;

    void Clear(const TRect& rect) { FClearRect = rect; }
    void Show(HWND insertAfter);
    // Puts the alpha buffer on screen (layered style only).
    void Render();
    void SetSaveBits(bool saveBits) { FSaveBits = saveBits; }
    // 0 plain, 1 layered, 2 alpha-blended.
    int Style() const { return FStyle; }
    unsigned Edges() const { return FEdges; }

protected:
    void CreateParams(TCreateParams& params) override;
    // The premultiplied 32-bit pixels of a strip of the window's size.
    virtual std::vector<std::uint32_t> FillBuffer(int width, int height) = 0;

private:
    void PaintAlphaBuffer(HDC dc);
    // A strip of no width or height (a shadow size of 0, a window one pixel tall) has no pixels to fill.
    bool HasArea() const { return Width() > 0 && Height() > 0; }
    std::uint8_t FOpacity;
    TRect FClearRect;
    unsigned FEdges;
    int FStyle = 0;
    bool FSaveBits = false;
};

class THorzShadow : public TShadow {
    MQ_CLASS(THorzShadow, TShadow)
public:
    using TShadow::TShadow;

protected:
    std::vector<std::uint32_t> FillBuffer(int width, int height) override;
};

class TVertShadow : public TShadow {
    MQ_CLASS(TVertShadow, TShadow)
public:
    using TShadow::TShadow;

protected:
    std::vector<std::uint32_t> FillBuffer(int width, int height) override;
};

class TShadows : public TObject {
    MQ_CLASS(TShadows, TObject)
public:
    TShadows(const TRect& rect1, const TRect& rect2, int size, std::uint8_t opacity, bool lowColor);
    void AfterConstruction() override;
    void BeforeDestruction() override;
    void SetSaveBits(bool saveBits);
    void Show(HWND insertAfter);
    const std::vector<TShadow*>& Shadows() const { return FShadows; }

private:
    TRect FRect1, FRect2;
    int FSize;
    std::uint8_t FOpacity;
    bool FLowColor;
    bool FSaveBits = false;
    std::vector<TShadow*> FShadows;
};
