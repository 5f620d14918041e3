#pragma once
// Graphics: fonts, pens and brushes with change notification, a canvas over any device context, bitmaps
// over DIB sections, JPEG pictures (libjpeg) and TPicture, which holds either.
//
// Every GDI handle is owned by exactly one object and deleted by it; a TCanvas selects its font, pen and
// brush into the DC only when it draws and puts the DC's own objects back when it lets the DC go.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/Colors.h"
#include "rtl/ClassDef.h"
#include "rtl/Component.h"
#include "rtl/Event.h"
#include "rtl/Types.h"

// Resolves system colours; clNone and clDefault give black.
COLORREF ColorToRGB(TColor color);

inline RECT ToRECT(const TRect& r) { return RECT{r.Left, r.Top, r.Right, r.Bottom}; }
inline TRect FromRECT(const RECT& r) { return TRect{r.left, r.top, r.right, r.bottom}; }

// Sole owner of one GDI object (font, pen, brush, bitmap, region).
class TGdiObject {
public:
    TGdiObject() = default;
    explicit TGdiObject(HGDIOBJ handle) : FHandle(handle) {}
    TGdiObject(TGdiObject&& other) noexcept : FHandle(other.Release()) {}
    TGdiObject& operator=(TGdiObject&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    TGdiObject(const TGdiObject&) = delete;
    TGdiObject& operator=(const TGdiObject&) = delete;
    ~TGdiObject() { Reset(); }

    HGDIOBJ Get() const { return FHandle; }
    explicit operator bool() const { return FHandle != nullptr; }
    void Reset(HGDIOBJ handle = nullptr) {
        if (FHandle) DeleteObject(FHandle);
        FHandle = handle;
    }
    HGDIOBJ Release() {
        HGDIOBJ h = FHandle;
        FHandle = nullptr;
        return h;
    }

private:
    HGDIOBJ FHandle = nullptr;
};

// A font's character set: a number or its system name (DEFAULT_CHARSET) in form files.
enum TFontCharset : std::uint8_t {};
TFontCharset DfmToValue(const TDfmValue& value, TFontCharset*);
TDfmValue ValueToDfm(TFontCharset charset);

MQ_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
using TFontStyles = TSet<TFontStyle>;
MQ_ENUM(TFontPitch, fpDefault, fpVariable, fpFixed)
MQ_ENUM(TPenStyle, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame)
MQ_ENUM(TBrushStyle, bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross)

// Base of font, pen and brush: a lazily made handle, dropped on every change, and OnChange.
class TGraphicsObject : public TPersistent {
    MQ_CLASS(TGraphicsObject, TPersistent)
public:
    TNotifyEvent OnChange;

protected:
    void Changed();
    TGdiObject FHandle;
};

class TFont : public TGraphicsObject {
    MQ_CLASS(TFont, TGraphicsObject)
public:
    TFont();

    const std::string& Name() const { return FName; }
    void SetName(const std::string& name);
    // Character height in pixels; negative as the form files write it (-11 is 8 points at 96 dpi).
    int Height() const { return FHeight; }
    void SetHeight(int height);
    // Size in points, from Height and the screen's pixels per inch.
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset charset);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch pitch);

    HFONT Handle();
    // Takes a font handle as its own: the properties follow what the font says, and the rest of its
    // description (exact weight, width, quality, precisions, family) stays with the font: copies made by
    // Assign draw the same font, and a property change alters only what it names.
    void SetHandle(HFONT font);
    void Assign(const TPersistent* source) override;
    bool SameAs(const TFont& other) const;

private:
    // The description the next handle is made from: the properties, over the adopted font's when there
    // is one.
    LOGFONTW Description() const;
    // A property changed: the kept description follows it, then the owner hears.
    void PropertyChanged();

    std::optional<LOGFONTW> FAdopted;
    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TFontStyles FStyle;
    TColor FColor = clWindowText;
    TFontCharset FCharset = static_cast<TFontCharset>(DEFAULT_CHARSET);
    TFontPitch FPitch = fpDefault;
};

class TPen : public TGraphicsObject {
    MQ_CLASS(TPen, TGraphicsObject)
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    int Width() const { return FWidth; }
    void SetWidth(int width);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle style);
    HPEN Handle();
    void Assign(const TPersistent* source) override;

private:
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
};

class TBrush : public TGraphicsObject {
    MQ_CLASS(TBrush, TGraphicsObject)
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle style);
    HBRUSH Handle();
    void Assign(const TPersistent* source) override;

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

class TGraphic;

// Drawing on a device context. The canvas does not own the DC unless a derived class says so; it selects
// its tools on demand and restores the DC's originals in ReleaseHandle / SetHandle(nullptr).
class TCanvas : public TPersistent {
    MQ_CLASS(TCanvas, TPersistent)
public:
    TCanvas();
    ~TCanvas() override;

    HDC Handle();
    // The DC with the canvas's font selected and its colour set: for measuring or drawing text with system
    // calls on the DC (the canvas itself selects its tools only when one of its own calls needs them).
    HDC HandleWithFont();
    void SetHandle(HDC dc);
    bool HandleAllocated() const { return FDC != nullptr; }

    TFont* Font() const { return FFont.get(); }
    TPen* Pen() const { return FPen.get(); }
    TBrush* Brush() const { return FBrush.get(); }

    void FillRect(const TRect& rect);
    void FrameRect(const TRect& rect);
    void Rectangle(const TRect& rect);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void TextOut(int x, int y, const std::string& text);
    void TextRect(const TRect& rect, int x, int y, const std::string& text);
    // DrawTextW with the given DT_xxx flags; returns the height drawn. DT_HIDEPREFIX is honoured here
    // (the marks dropped, the text drawn literally) on systems whose DrawText ignores it.
    int DrawText(const std::string& text, TRect& rect, UINT format);
    TPoint TextExtent(const std::string& text);
    int TextWidth(const std::string& text) { return TextExtent(text).X; }
    int TextHeight(const std::string& text) { return TextExtent(text).Y; }
    TColor Pixel(int x, int y);
    void SetPixel(int x, int y, TColor color);
    void Draw(int x, int y, TGraphic* graphic);
    void StretchDraw(const TRect& rect, TGraphic* graphic);
    // Shapes with the pen (outline) and the brush (inside).
    void Polygon(const std::vector<TPoint>& points);
    void Polyline(const std::vector<TPoint>& points);
    void RoundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight);
    // Copies `source` of the bitmap to `dest`, with the pixels of `color` replaced by the brush.
    void BrushCopy(const TRect& dest, class TBitmap* bitmap, const TRect& source, TColor color);

    // Told after every drawing operation (a bitmap announces its own change through it).
    TNotifyEvent OnChange;

protected:
    // A canvas that makes its DC on demand (a control's, a bitmap's) overrides this.
    virtual void CreateHandle() {}
    void DeselectTools();
    void Changed();

private:
    enum TToolState { tsFont = 1, tsPen = 2, tsBrush = 4 };
    void Require(int tools);
    void ToolChanged(TObject* sender);

    HDC FDC = nullptr;
    int FSelected = 0;
    HGDIOBJ FOldFont = nullptr, FOldPen = nullptr, FOldBrush = nullptr;
    TOwned<TFont> FFont;
    TOwned<TPen> FPen;
    TOwned<TBrush> FBrush;
};

// A picture that can draw itself.
class TGraphic : public TPersistent {
    MQ_CLASS(TGraphic, TPersistent)
public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const = 0;
    virtual void Draw(TCanvas* canvas, const TRect& rect) = 0;
    // Loads the file format of the class (a .bmp for TBitmap, a .jpg for TJPEGImage); EInvalidGraphic when
    // the bytes are not such a file.
    virtual void LoadFromBytes(const std::vector<std::uint8_t>& bytes) = 0;
    void LoadFromFile(const std::string& fileName);

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent) { FTransparent = transparent; Changed(); }
    TNotifyEvent OnChange;

protected:
    void Changed() { if (OnChange) OnChange(this); }

private:
    bool FTransparent = false;
};

MQ_ENUM(TBitmapHandleType, bmDIB, bmDDB)

// A bitmap with its own memory DC and canvas: a 32-bit top-down DIB section (bmDIB, pixel access through
// ScanLine), or a device-compatible bitmap (bmDDB), or a monochrome one. Changing the kind keeps the
// picture; every change (size, kind, content, drawing on its canvas) is announced through OnChange.
class TBitmap : public TGraphic {
    MQ_CLASS(TBitmap, TGraphic)
public:
    TBitmap();
    ~TBitmap() override;

    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    bool Empty() const override { return FWidth == 0 || FHeight == 0; }
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, FHeight); }
    void SetHeight(int height) { SetSize(FWidth, height); }

    HBITMAP Handle() const { return static_cast<HBITMAP>(FBitmap.Get()); }
    TCanvas* Canvas();
    // Lets go of the canvas's memory DC, so that the bitmap can be selected elsewhere (image lists, menus).
    void ReleaseCanvasHandle();
    // Pixel row y as 0x00RRGGBB (or premultiplied ARGB) words.
    std::uint32_t* ScanLine(int y);
    // The colour treated as see-through when Transparent: the bottom-left pixel.
    TColor TransparentColor();

    void Draw(TCanvas* canvas, const TRect& rect) override;
    void LoadFromBytes(const std::vector<std::uint8_t>& bytes) override;
    // Fills the bitmap from packed 24-bit BGR rows (the decoder's output).
    void SetPixelsBGR(int width, int height, const std::uint8_t* rows, int stride);
    bool Monochrome() const { return FMonochrome; }
    void SetMonochrome(bool value);
    TBitmapHandleType HandleType() const { return FHandleType; }
    void SetHandleType(TBitmapHandleType type);
    // Takes a bitmap handle as its own (its size and kind with it); the previous one is deleted.
    void SetHandle(HBITMAP bitmap);
    void CanvasChanged(TObject*) { Changed(); }
    void Assign(const TPersistent* source) override;
    // A form file's `Glyph.Data = {...}`: the bytes of a .bmp file.
    std::vector<std::uint8_t> Data() const { return FData; }
    void SetData(const std::vector<std::uint8_t>& data);

private:
    class TBitmapCanvas;
    std::vector<std::uint8_t> FData;
    void Allocate(int width, int height);
    void AllocateDevice(int width, int height);
    void CopyPixels(HBITMAP from);
    void ChangeKind(bool monochrome, TBitmapHandleType type);
    bool FMonochrome = false;
    TBitmapHandleType FHandleType = bmDIB;

    int FWidth = 0;
    int FHeight = 0;
    TGdiObject FBitmap;
    std::uint32_t* FBits = nullptr;
    TOwned<TBitmapCanvas> FCanvas;
};

// A JPEG file, decoded with libjpeg into a bitmap when loaded.
class TJPEGImage : public TGraphic {
    MQ_CLASS(TJPEGImage, TGraphic)
public:
    TJPEGImage();
    int Width() const override { return FBitmap->Width(); }
    int Height() const override { return FBitmap->Height(); }
    bool Empty() const override { return FBitmap->Empty(); }
    void Draw(TCanvas* canvas, const TRect& rect) override;
    void LoadFromBytes(const std::vector<std::uint8_t>& bytes) override;
    TBitmap* Bitmap() const { return FBitmap.get(); }

private:
    TOwned<TBitmap> FBitmap;
};

// Holds one graphic of any class. In a form file: `Picture.Data = {...}`, the bytes being a length-prefixed
// class name ("TBitmap", "TJPEGImage") followed by the file of that format.
class TPicture : public TPersistent {
    MQ_CLASS(TPicture, TPersistent)
public:
    TPicture() = default;
    ~TPicture() override;

    TGraphic* Graphic() const { return FGraphic; }
    void SetGraphic(TGraphic* graphic);  // copies nothing: takes ownership
    // The graphic as a bitmap, making an empty one when there is none or another class.
    TBitmap* Bitmap();
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }
    // By extension: .bmp or .jpg/.jpeg.
    void LoadFromFile(const std::string& fileName);

    std::vector<std::uint8_t> Data() const { return FData; }
    void SetData(const std::vector<std::uint8_t>& data);
    void Assign(const TPersistent* source) override;

    TNotifyEvent OnChange;

private:
    void GraphicChanged(TObject* sender);
    TGraphic* FGraphic = nullptr;
    std::vector<std::uint8_t> FData;  // the form-file bytes, kept for writing
};

// Screen device facts the font sizes need.
int ScreenPixelsPerInch();

// A cached 8x8 bitmap of two colours in a checker: the pixels whose x + y is even take `foreground`, the
// others `background`. One bitmap per pair of colours as they resolve at the call (a system colour by its
// value of the moment), kept until FreePatternBitmaps (a change of the system colours, the platform scope's
// end); callers use it at once and neither keep nor free it.
TBitmap* AllocPatternBitmap(TColor background, TColor foreground);
void FreePatternBitmaps();
