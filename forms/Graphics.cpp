/*
 * Wraps GDI fonts, pens and brushes as property objects that create their handles lazily and
 * discard them whenever a property changes, and a canvas that selects those handles into a device
 * context only when a drawing call needs them, restoring the original objects afterwards. TBitmap
 * owns a 32-bit top-down DIB section (or a device bitmap) plus a private memory-DC canvas,
 * TJPEGImage decodes through libjpeg into such a bitmap, and TPicture holds one graphic and
 * streams it as bytes prefixed by its class name. Change notifications run upward: tool to canvas,
 * canvas to bitmap, graphic to picture.
 */
#include "forms/Graphics.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "rtl/SysUtils.h"
#include "rtl/Text.h"

COLORREF ColorToRGB(TColor color) {
    // System colours resolve through GetSysColor using their low byte as the index; clNone and
    // clDefault become black; any other colour keeps only its low 24 bits.
    if (IsSystemColor(color)) return GetSysColor(static_cast<int>(static_cast<std::uint32_t>(color) & 0xFF));
    if (color == clNone || color == clDefault) return 0;
    return static_cast<COLORREF>(color) & 0xFFFFFF;
}

int ScreenPixelsPerInch() {
    // Measured once per process through the function-local static; a non-positive answer from
    // GetDeviceCaps falls back to 96.
    static const int ppi = [] {
        HDC dc = GetDC(nullptr);
        const int value = GetDeviceCaps(dc, LOGPIXELSY);
        ReleaseDC(nullptr, dc);
        return value > 0 ? value : 96;
    }();
    return ppi;
}

// ---- TGraphicsObject, TFont, TPen, TBrush ----

MQ_DEFINE_CLASS(TGraphicsObject)

void TGraphicsObject::Changed() {
    // Dropping the cached handle makes the next Handle() call build a new one from the current
    // properties.
    FHandle.Reset();
    if (OnChange) OnChange(this);
}

const TMetaClass& TFont::StaticClass() {
    // Default Height -11 is the height that Size reports as 8 points at 96 pixels per inch (see
    // Size below).
    static const TMetaClass info = TClassDef<TFont>("TFont")
        .Prop("Charset", &TFont::Charset, &TFont::SetCharset, static_cast<TFontCharset>(DEFAULT_CHARSET))
        .Prop("Color", &TFont::Color, &TFont::SetColor, clWindowText)
        .Prop("Height", &TFont::Height, &TFont::SetHeight, -11)
        .Prop("Name", &TFont::Name, &TFont::SetName, std::string("MS Sans Serif"))
        .Prop("Pitch", &TFont::Pitch, &TFont::SetPitch, fpDefault)
        .Prop("Size", &TFont::Size, &TFont::SetSize)
        .Prop("Style", &TFont::Style, &TFont::SetStyle, TFontStyles{});
    return info;
}

TFont::TFont() = default;

void TFont::SetName(const std::string& name) {
    // An empty name is ignored, so the font always keeps some face name.
    if (name.empty() || name == FName) return;
    FName = name;
    PropertyChanged();
}

void TFont::SetHeight(int height) {
    if (height == FHeight) return;
    FHeight = height;
    PropertyChanged();
}

// MulDiv rounds to nearest, e.g. height -11 at 96 ppi gives MulDiv(-11, 72, 96) = -8, negated to 8
// points; negative heights mean character height rather than cell height.
int TFont::Size() const { return -MulDiv(FHeight, 72, ScreenPixelsPerInch()); }

// Example: 8 points at 96 ppi gives MulDiv(8, 96, 72) = 11, stored as -11; the point-to-height
// round trip can drift by a pixel at other resolutions.
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, ScreenPixelsPerInch(), 72)); }

void TFont::SetStyle(TFontStyles style) {
    if (style == FStyle) return;
    FStyle = style;
    PropertyChanged();
}

void TFont::SetColor(TColor color) {
    if (color == FColor) return;
    FColor = color;
    // The colour is not part of the font handle, but the owner must repaint.
    if (OnChange) OnChange(this);
}

namespace {
struct TCharsetName {
    int Value;
    const char* Name;
};
// Maps Windows charset constants to the identifier spelling used in form text, searched in both
// directions by the two functions below.
constexpr TCharsetName kCharsets[] = {
    {ANSI_CHARSET, "ANSI_CHARSET"}, {DEFAULT_CHARSET, "DEFAULT_CHARSET"}, {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {MAC_CHARSET, "MAC_CHARSET"}, {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"}, {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
    {JOHAB_CHARSET, "JOHAB_CHARSET"}, {GB2312_CHARSET, "GB2312_CHARSET"}, {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
    {GREEK_CHARSET, "GREEK_CHARSET"}, {TURKISH_CHARSET, "TURKISH_CHARSET"}, {VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET"},
    {HEBREW_CHARSET, "HEBREW_CHARSET"}, {ARABIC_CHARSET, "ARABIC_CHARSET"}, {BALTIC_CHARSET, "BALTIC_CHARSET"},
    {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"}, {THAI_CHARSET, "THAI_CHARSET"}, {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
    {OEM_CHARSET, "OEM_CHARSET"},
};
}  // namespace

// Accepts either a number from 0 to 255 or one of the identifiers above, compared without regard
// to case; anything else throws with the form line number. The unnamed pointer argument is never
// read and only distinguishes this overload by type.
TFontCharset DfmToValue(const TDfmValue& value, TFontCharset*) {
    if (value.Type == TDfmValue::Kind::Integer && value.Int >= 0 && value.Int <= 255) return static_cast<TFontCharset>(value.Int);
    if (value.Type == TDfmValue::Kind::Ident)
        for (const TCharsetName& c : kCharsets)
            if (SameText(c.Name, value.Text)) return static_cast<TFontCharset>(c.Value);
    throw EReadError("Form text line " + std::to_string(value.Line) + ": invalid character set " + value.Describe());
}

// Known charsets are written back as identifiers; any other value is written as a plain number in
// Int without changing Type.
TDfmValue ValueToDfm(TFontCharset charset) {
    TDfmValue v;
    for (const TCharsetName& c : kCharsets)
        if (c.Value == charset) {
            v.Type = TDfmValue::Kind::Ident;
            v.Text = c.Name;
            return v;
        }
    v.Int = charset;
    return v;
}

void TFont::SetCharset(TFontCharset charset) {
    if (charset == FCharset) return;
    FCharset = charset;
    PropertyChanged();
}

void TFont::SetPitch(TFontPitch pitch) {
    if (pitch == FPitch) return;
    FPitch = pitch;
    PropertyChanged();
}

namespace {

// Field-by-field rather than a byte compare, so padding and any characters after the face name's
// terminator do not count.
bool SameLogFont(const LOGFONTW& a, const LOGFONTW& b) {
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           wcsncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

BYTE PitchBits(TFontPitch pitch) {
    // Only the low two bits of lfPitchAndFamily hold the pitch; Description keeps the family bits
    // above them.
    return pitch == fpFixed ? FIXED_PITCH : pitch == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
}

}  // namespace

LOGFONTW TFont::Description() const {
    LOGFONTW lf{};
    // An adopted LOGFONT keeps its width, escapement, quality and other fields that this class has
    // no property for; the properties are then laid over it.
    if (FAdopted) {
        lf = *FAdopted;
    } else {
        lf.lfWeight = FW_NORMAL;
        lf.lfQuality = DEFAULT_QUALITY;
    }
    lf.lfHeight = FHeight;
    // A weight between the two that the style can say stays as long as the bold style does not change.
    if (FStyle.Contains(fsBold) != (lf.lfWeight >= FW_BOLD)) lf.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = FStyle.Contains(fsItalic);
    lf.lfUnderline = FStyle.Contains(fsUnderline);
    lf.lfStrikeOut = FStyle.Contains(fsStrikeOut);
    lf.lfCharSet = static_cast<BYTE>(FCharset);
    // Example: FF_SWISS | VARIABLE_PITCH (0x22) with fpFixed becomes 0x20 | FIXED_PITCH = 0x21.
    lf.lfPitchAndFamily = static_cast<BYTE>((lf.lfPitchAndFamily & ~3) | PitchBits(FPitch));
    const std::wstring face = Utf8ToWide(FName);
    // Zero-filling first and copying at most LF_FACESIZE - 1 wide characters leaves the array
    // null-terminated; longer names are cut short.
    std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), L'\0');
    wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return lf;
}

void TFont::PropertyChanged() {
    // Keeps the adopted description in step with the properties, so later Description and SameAs
    // calls see the new values.
    if (FAdopted) FAdopted = Description();
    Changed();
}

HFONT TFont::Handle() {
    // Built only on first use after a change; the handle is owned by FHandle and discarded by
    // Changed.
    if (!FHandle) {
        const LOGFONTW lf = Description();
        FHandle.Reset(CreateFontIndirectW(&lf));
    }
    return static_cast<HFONT>(FHandle.Get());
}

bool TFont::SameAs(const TFont& o) const {
    // Colour is compared too, although it is not part of the handle, so Assign still copies a
    // colour-only difference.
    return FName == o.FName && FHeight == o.FHeight && FStyle == o.FStyle && FColor == o.FColor &&
           FCharset == o.FCharset && FPitch == o.FPitch && FAdopted.has_value() == o.FAdopted.has_value() &&
           (!FAdopted || SameLogFont(*FAdopted, *o.FAdopted));
}

void TFont::Assign(const TPersistent* source) {
    if (const auto* f = dynamic_cast<const TFont*>(source)) {
        // Returning early when nothing differs spares listeners a change notification.
        if (SameAs(*f)) return;
        // Fields are copied directly rather than through the setters so listeners see one
        // notification instead of one per property.
        FName = f->FName;
        FHeight = f->FHeight;
        FStyle = f->FStyle;
        FColor = f->FColor;
        FCharset = f->FCharset;
        FPitch = f->FPitch;
        FAdopted = f->FAdopted;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

const TMetaClass& TPen::StaticClass() {
    static const TMetaClass info = TClassDef<TPen>("TPen")
        .Prop("Color", &TPen::Color, &TPen::SetColor, clBlack)
        .Prop("Style", &TPen::Style, &TPen::SetStyle, psSolid)
        .Prop("Width", &TPen::Width, &TPen::SetWidth, 1);
    return info;
}

void TPen::SetColor(TColor color) {
    if (color != FColor) { FColor = color; Changed(); }
}
void TPen::SetWidth(int width) {
    if (width != FWidth) { FWidth = width; Changed(); }
}
void TPen::SetStyle(TPenStyle style) {
    if (style != FStyle) { FStyle = style; Changed(); }
}

HPEN TPen::Handle() {
    if (!FHandle) {
        // Indexed by FStyle, so the order of TPenStyle must line up with these seven entries.
        static constexpr int kStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
        FHandle.Reset(CreatePen(kStyles[FStyle], FWidth, ColorToRGB(FColor)));
    }
    return static_cast<HPEN>(FHandle.Get());
}

void TPen::Assign(const TPersistent* source) {
    if (const auto* p = dynamic_cast<const TPen*>(source)) {
        // Unlike TFont::Assign this always notifies, even when the source holds the same values.
        FColor = p->FColor;
        FWidth = p->FWidth;
        FStyle = p->FStyle;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

const TMetaClass& TBrush::StaticClass() {
    static const TMetaClass info = TClassDef<TBrush>("TBrush")
        .Prop("Color", &TBrush::Color, &TBrush::SetColor, clWhite)
        .Prop("Style", &TBrush::Style, &TBrush::SetStyle, bsSolid);
    return info;
}

void TBrush::SetColor(TColor color) {
    if (color == FColor) return;
    FColor = color;
    // Giving a clear brush a colour makes it solid, so the colour is actually painted.
    if (FStyle == bsClear) FStyle = bsSolid;
    Changed();
}
void TBrush::SetStyle(TBrushStyle style) {
    if (style != FStyle) { FStyle = style; Changed(); }
}

HBRUSH TBrush::Handle() {
    if (!FHandle) {
        // A clear brush uses the stock null brush and caches nothing, so FHandle stays empty and
        // the stock object is never owned here.
        if (FStyle == bsClear) return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        if (FStyle == bsSolid) {
            FHandle.Reset(CreateSolidBrush(ColorToRGB(FColor)));
        } else {
            // Indexed by FStyle, so the hatch styles' positions in TBrushStyle must match these
            // entries.
            static constexpr int kHatches[] = {0, 0, HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS};
            FHandle.Reset(CreateHatchBrush(kHatches[FStyle], ColorToRGB(FColor)));
        }
    }
    return static_cast<HBRUSH>(FHandle.Get());
}

void TBrush::Assign(const TPersistent* source) {
    if (const auto* b = dynamic_cast<const TBrush*>(source)) {
        FColor = b->FColor;
        FStyle = b->FStyle;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

// ---- TCanvas ----

MQ_DEFINE_CLASS(TCanvas)

TCanvas::TCanvas() : FFont(MakeOwned<TFont>()), FPen(MakeOwned<TPen>()), FBrush(MakeOwned<TBrush>()) {
    // Each tool reports its changes here so the canvas can take a stale handle back out of the DC
    // before reselecting.
    FFont->OnChange = TNotifyEvent(this, &TCanvas::ToolChanged);
    FPen->OnChange = TNotifyEvent(this, &TCanvas::ToolChanged);
    FBrush->OnChange = TNotifyEvent(this, &TCanvas::ToolChanged);
}

// Puts the DC's original objects back before the canvas goes away.
TCanvas::~TCanvas() { DeselectTools(); }

HDC TCanvas::Handle() {
    // CreateHandle is the hook for subclasses that make their own DC; if it still leaves none,
    // drawing is refused.
    if (!FDC) CreateHandle();
    if (!FDC) throw EInvalidOperation("Canvas does not allow drawing");
    return FDC;
}

HDC TCanvas::HandleWithFont() {
    // Gives callers a DC with the font selected and the text colour set, for GDI text calls made
    // outside this class.
    Require(tsFont);
    return FDC;
}

void TCanvas::SetHandle(HDC dc) {
    if (dc == FDC) return;
    // The old DC gets its original objects back; the new DC starts with none of this canvas's
    // tools selected.
    DeselectTools();
    FDC = dc;
}

void TCanvas::DeselectTools() {
    if (!FDC) return;
    // FSelected is a bit mask of tools currently in the DC; each set bit has its original object
    // saved by Require.
    if (FSelected & tsFont) SelectObject(FDC, FOldFont);
    if (FSelected & tsPen) SelectObject(FDC, FOldPen);
    if (FSelected & tsBrush) SelectObject(FDC, FOldBrush);
    FSelected = 0;
}

void TCanvas::ToolChanged(TObject* sender) {
    // A changed tool has a new handle: select it again next time (the DC still holds the old one, which is
    // about to be deleted, so put the original back first).
    if (!FDC) return;
    if (sender == FFont.get() && (FSelected & tsFont)) { SelectObject(FDC, FOldFont); FSelected &= ~tsFont; }
    if (sender == FPen.get() && (FSelected & tsPen)) { SelectObject(FDC, FOldPen); FSelected &= ~tsPen; }
    if (sender == FBrush.get() && (FSelected & tsBrush)) { SelectObject(FDC, FOldBrush); FSelected &= ~tsBrush; }
}

// Each requested tool is selected at most once until it changes, remembering the object it
// replaced, which DeselectTools and ToolChanged restore.
void TCanvas::Require(int tools) {
    HDC dc = Handle();
    if ((tools & tsFont) && !(FSelected & tsFont)) {
        FOldFont = SelectObject(dc, FFont->Handle());
        FSelected |= tsFont;
    }
    // The text colour is set on every call, selected or not, so the DC always shows the font's
    // current colour.
    if (tools & tsFont) SetTextColor(dc, ColorToRGB(FFont->Color()));
    if ((tools & tsPen) && !(FSelected & tsPen)) {
        FOldPen = SelectObject(dc, FPen->Handle());
        FSelected |= tsPen;
    }
    if ((tools & tsBrush) && !(FSelected & tsBrush)) {
        FOldBrush = SelectObject(dc, FBrush->Handle());
        FSelected |= tsBrush;
    }
    if (tools & tsBrush) {
        SetBkColor(dc, ColorToRGB(FBrush->Color()));
        // A clear brush makes text backgrounds transparent; otherwise text cells are filled with
        // the brush colour.
        SetBkMode(dc, FBrush->Style() == bsClear ? TRANSPARENT : OPAQUE);
    }
}

void TCanvas::FillRect(const TRect& rect) {
    Require(tsBrush);
    const RECT r = ToRECT(rect);
    ::FillRect(FDC, &r, FBrush->Handle());
    // Every drawing call ends by notifying the canvas listener, such as the owning bitmap.
    Changed();
}

void TCanvas::FrameRect(const TRect& rect) {
    Require(tsBrush);
    const RECT r = ToRECT(rect);
    ::FrameRect(FDC, &r, FBrush->Handle());
    Changed();
}

void TCanvas::Rectangle(const TRect& rect) {
    Require(tsPen | tsBrush);
    ::Rectangle(FDC, rect.Left, rect.Top, rect.Right, rect.Bottom);
    Changed();
}

// Only moves the current position, so nothing is selected and no change is reported.
void TCanvas::MoveTo(int x, int y) { MoveToEx(Handle(), x, y, nullptr); }

void TCanvas::LineTo(int x, int y) {
    Require(tsPen);
    ::LineTo(FDC, x, y);
    Changed();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    Require(tsFont | tsBrush);
    const std::wstring w = Utf8ToWide(text);
    // No clipping rectangle and no options: the text is drawn at its natural extent.
    ExtTextOutW(FDC, x, y, 0, nullptr, w.c_str(), static_cast<UINT>(w.size()), nullptr);
    Changed();
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text) {
    Require(tsFont | tsBrush);
    const std::wstring w = Utf8ToWide(text);
    const RECT r = ToRECT(rect);
    // ETO_OPAQUE fills the whole clipping rectangle with the background colour set by Require,
    // unless the brush is clear.
    const UINT options = ETO_CLIPPED | (FBrush->Style() != bsClear ? ETO_OPAQUE : 0);
    ExtTextOutW(FDC, x, y, options, &r, w.c_str(), static_cast<UINT>(w.size()), nullptr);
    Changed();
}

namespace {

// The text as prefix processing shows it: each single "&" goes and the character after it stays, so "&&"
// gives "&". A "&" never is half of a surrogate pair.
std::wstring WithoutPrefixMarks(const std::wstring& text) {
    // Example: "a&&b&c" gives "a&bc", and a trailing lone "&" as in "ab&" is dropped because the
    // loop stops once the incremented index reaches the end.
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && ++i == text.size()) break;
        out += text[i];
    }
    return out;
}

}  // namespace

int TCanvas::DrawText(const std::string& text, TRect& rect, UINT format) {
    Require(tsFont | tsBrush);
    std::wstring w = Utf8ToWide(text);
    // Not every system's DrawText honours DT_HIDEPREFIX (this Wine's draws the underline all the same):
    // without the marks and drawn literally, the text is measured and placed exactly as hidden prefixes
    // would leave it.
    if ((format & DT_HIDEPREFIX) && !(format & DT_NOPREFIX)) {
        w = WithoutPrefixMarks(w);
        // The marks are already gone, so DT_NOPREFIX stops any remaining "&" from being read as a
        // mark again.
        format = (format & ~static_cast<UINT>(DT_HIDEPREFIX)) | DT_NOPREFIX;
    }
    RECT r = ToRECT(rect);
    // DrawTextW may change r (always so with DT_CALCRECT), and the caller's rect receives it back
    // on the next line.
    const int height = ::DrawTextW(FDC, w.c_str(), static_cast<int>(w.size()), &r, format);
    rect = FromRECT(r);
    // A DT_CALCRECT call only measures, so no change is reported.
    if (!(format & DT_CALCRECT)) Changed();
    return height;
}

TPoint TCanvas::TextExtent(const std::string& text) {
    Require(tsFont);
    const std::wstring w = Utf8ToWide(text);
    // Zero-initialised, so a failed measurement yields a zero size.
    SIZE size{};
    GetTextExtentPoint32W(FDC, w.c_str(), static_cast<int>(w.size()), &size);
    return TPoint{size.cx, size.cy};
}

// The DC's COLORREF is returned as a TColor unchanged, which matches ColorToRGB's layout for
// non-system colours.
TColor TCanvas::Pixel(int x, int y) { return static_cast<TColor>(GetPixel(Handle(), x, y)); }

void TCanvas::SetPixel(int x, int y, TColor color) {
    ::SetPixel(Handle(), x, y, ColorToRGB(color));
    Changed();
}

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
    // A null or empty graphic is skipped and reports no change.
    if (!graphic || graphic->Empty()) return;
    // Drawn at the graphic's own size; StretchDraw below scales it to the given rectangle instead.
    graphic->Draw(this, Bounds(x, y, graphic->Width(), graphic->Height()));
    Changed();
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic* graphic) {
    if (!graphic || graphic->Empty()) return;
    graphic->Draw(this, rect);
    Changed();
}

void TCanvas::Changed() {
    if (OnChange) OnChange(this);
}

// ---- TGraphic, TBitmap ----

const TMetaClass& TGraphic::StaticClass() {
    static const TMetaClass info = TClassDef<TGraphic>("TGraphic");
    return info;
}

void TGraphic::LoadFromFile(const std::string& fileName) {
    // The path is built from the wide form of the UTF-8 name so non-ASCII file names open; the
    // whole file is read and handed to the subclass's LoadFromBytes.
    std::ifstream in(std::filesystem::path(Utf8ToWide(fileName)), std::ios::binary);
    if (!in) throw EInvalidGraphic("Cannot open file \"" + fileName + "\"");
    LoadFromBytes(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

// The bitmap's own memory DC; the bitmap stays selected into it for the bitmap's life.
class TBitmap::TBitmapCanvas : public TCanvas {
public:
    // Drawing on this canvas is reported to the owning bitmap through CanvasChanged.
    explicit TBitmapCanvas(TBitmap* owner) : FOwner(owner) { OnChange = TNotifyEvent(owner, &TBitmap::CanvasChanged); }
    ~TBitmapCanvas() override { Drop(); }
    // Order matters: tools come out first, then the original bitmap goes back, leaving the owner's
    // bitmap in no DC; only then is the DC deleted. Afterwards Handle() builds a fresh DC on
    // demand.
    void Drop() {
        if (!FMemDC) return;
        DeselectTools();
        SelectObject(FMemDC, FOldBitmap);
        SetHandle(nullptr);
        DeleteDC(FMemDC);
        FMemDC = nullptr;
    }

protected:
    void CreateHandle() override {
        // A bitmap with no handle yet gets a 1x1 one so the memory DC has something to draw on.
        if (!FOwner->Handle()) FOwner->Allocate(1, 1);
        FMemDC = CreateCompatibleDC(nullptr);
        FOldBitmap = SelectObject(FMemDC, FOwner->Handle());
        SetHandle(FMemDC);
    }

private:
    TBitmap* FOwner;
    HDC FMemDC = nullptr;
    HGDIOBJ FOldBitmap = nullptr;
};

const TMetaClass& TBitmap::StaticClass() {
    static const TMetaClass info = TClassDef<TBitmap>("TBitmap")
        .Prop("Data", &TBitmap::Data, &TBitmap::SetData, std::vector<std::uint8_t>{});
    return info;
}

void TBitmap::SetData(const std::vector<std::uint8_t>& data) {
    if (data.empty()) {
        SetSize(0, 0);
    } else {
        LoadFromBytes(data);
    }
    // Stored last because Allocate, reached through SetSize or LoadFromBytes, clears FData.
    FData = data;
}

void TBitmap::ReleaseCanvasHandle() {
    // Frees the memory DC so the bitmap is no longer selected into it; the next Canvas()->Handle()
    // makes a new one.
    if (FCanvas) FCanvas->Drop();
}

TBitmap::TBitmap() = default;

// Resets the canvas explicitly so its memory DC lets go of the bitmap before the bitmap's own
// members are destroyed.
TBitmap::~TBitmap() { FCanvas.reset(); }

TCanvas* TBitmap::Canvas() {
    // Created on first use and owned by the bitmap.
    if (!FCanvas) FCanvas.reset(New<TBitmapCanvas>(this));
    return FCanvas.get();
}

void TBitmap::Allocate(int width, int height) {
    // The old bitmap is about to be released, so it must not stay selected in the canvas DC.
    if (FCanvas) FCanvas->Drop();
    // Stored file bytes no longer describe the pixels once the bitmap is reallocated.
    FData.clear();
    FBitmap.Reset();
    FBits = nullptr;
    FWidth = width;
    FHeight = height;
    // A zero or negative side leaves no bitmap, while the requested size is still recorded.
    if (width <= 0 || height <= 0) return;
    if (FMonochrome || FHandleType == bmDDB) {
        AllocateDevice(width, height);
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes row 0 the top row, so ScanLine(y) counts from the top and rows lie
    // width * 4 bytes apart with no padding.
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) throw EOutOfResources("Out of system resources");
    FBitmap.Reset(bitmap);
    FBits = static_cast<std::uint32_t*>(bits);
    // Example: 100 x 50 clears 20,000 bytes; every pixel becomes 0xFFFFFFFF.
    std::memset(FBits, 0xFF, static_cast<size_t>(width) * height * 4);  // white, as a new bitmap is
}

void TBitmap::SetSize(int width, int height) {
    // Any real size change reallocates, which discards the current pixels and stored data.
    if (width == FWidth && height == FHeight) return;
    Allocate(width, height);
    Changed();
}

std::uint32_t* TBitmap::ScanLine(int y) {
    // Only DIB sections have directly addressable bits; device bitmaps always throw here.
    if (!FBits || y < 0 || y >= FHeight) throw EInvalidGraphic("Scan line index out of range");
    // GdiFlush makes pending GDI drawing land in memory before the caller reads or writes the
    // bits.
    GdiFlush();
    return FBits + static_cast<size_t>(y) * FWidth;
}

TColor TBitmap::TransparentColor() {
    if (Empty()) return clNone;
    // The bottom-left pixel decides the transparent colour; device bitmaps read it through their
    // canvas.
    if (!FBits) return Canvas()->Pixel(0, FHeight - 1);
    const std::uint32_t p = ScanLine(FHeight - 1)[0];
    // DIB pixels hold blue in the low byte, e.g. 0x00FF0080 gives red 0xFF, green 0x00, blue 0x80.
    return MakeColor(static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p));
}

void TBitmap::Draw(TCanvas* canvas, const TRect& rect) {
    if (Empty()) return;
    HDC dest = canvas->Handle();
    HDC src = Canvas()->Handle();
    if (Transparent()) {
        TransparentBlt(dest, rect.Left, rect.Top, rect.Width(), rect.Height(), src, 0, 0, FWidth, FHeight,
                       ColorToRGB(TransparentColor()));
    } else if (rect.Width() == FWidth && rect.Height() == FHeight) {
        BitBlt(dest, rect.Left, rect.Top, FWidth, FHeight, src, 0, 0, SRCCOPY);
    } else {
        const int oldMode = SetStretchBltMode(dest, HALFTONE);
        // The brush origin is reset after switching to HALFTONE, as GDI requires for that mode.
        SetBrushOrgEx(dest, 0, 0, nullptr);
        StretchBlt(dest, rect.Left, rect.Top, rect.Width(), rect.Height(), src, 0, 0, FWidth, FHeight, SRCCOPY);
        // The destination DC's previous stretch mode is restored.
        SetStretchBltMode(dest, oldMode);
    }
}

void TBitmap::LoadFromBytes(const std::vector<std::uint8_t>& bytes) {
    // The buffer must hold both headers and start with the "BM" signature.
    if (bytes.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) || bytes[0] != 'B' || bytes[1] != 'M')
        throw EInvalidGraphic("Bitmap image is not valid");
    BITMAPFILEHEADER file;
    std::memcpy(&file, bytes.data(), sizeof(file));
    const auto* info = reinterpret_cast<const BITMAPINFO*>(bytes.data() + sizeof(BITMAPFILEHEADER));
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const int width = header.biWidth;
    const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    if (width <= 0 || height <= 0 || file.bfOffBits >= bytes.size() || header.biSize < sizeof(BITMAPINFOHEADER))
        throw EInvalidGraphic("Bitmap image is not valid");
    // Rows are padded to 4 bytes: width 10 at 24 bits gives (240 + 31) / 32 * 4 = 32 bytes per
    // row.
    const size_t stride = ((static_cast<size_t>(width) * header.biBitCount + 31) / 32) * 4;
    // Only uncompressed data is length-checked; compressed data is left for SetDIBits to judge.
    if (header.biCompression == BI_RGB && file.bfOffBits + stride * height > bytes.size())
        throw EInvalidGraphic("Bitmap image is not valid");
    // Allocate keeps the current monochrome and handle-type settings, so the file is converted
    // into whatever kind of bitmap this object makes.
    Allocate(width, height);
    HDC dc = GetDC(nullptr);
    // SetDIBits converts the file's format and row order into the bitmap; zero lines written means
    // the data was rejected.
    const int lines = SetDIBits(dc, Handle(), 0, static_cast<UINT>(height), bytes.data() + file.bfOffBits, info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    if (lines == 0) throw EInvalidGraphic("Bitmap image is not valid");
    Changed();
}

void TBitmap::SetPixelsBGR(int width, int height, const std::uint8_t* rows, int stride) {
    // Forces a 32-bit DIB so FBits is valid for the copy loop below.
    FMonochrome = false;
    FHandleType = bmDIB;
    Allocate(width, height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = rows + static_cast<size_t>(y) * stride;
        std::uint32_t* dst = FBits + static_cast<size_t>(y) * width;
        // Each 3-byte pixel becomes one 32-bit value with a zero top byte, e.g. bytes 10 20 30
        // give 0x00302010; stride lets source rows carry padding.
        for (int x = 0; x < width; ++x, src += 3) dst[x] = src[0] | (src[1] << 8) | (src[2] << 16);
    }
    Changed();
}

void TBitmap::Assign(const TPersistent* source) {
    if (const auto* b = dynamic_cast<const TBitmap*>(source)) {
        // The format is copied before Allocate so the new bitmap is the same kind as the source.
        FMonochrome = b->FMonochrome;
        FHandleType = b->FHandleType;
        Allocate(b->FWidth, b->FHeight);
        // Two DIB sections copy their bits directly after flushing GDI; otherwise the pixels go
        // through the source handle.
        if (FBits && b->FBits) {
            GdiFlush();
            std::memcpy(FBits, b->FBits, static_cast<size_t>(FWidth) * FHeight * 4);
        } else if (b->Handle()) {
            CopyPixels(b->Handle());
        }
        SetTransparent(b->Transparent());
        Changed();
        return;
    }
    TGraphic::Assign(source);
}

// ---- TJPEGImage ----

extern "C" {
#include <jpeglib.h>
}
#include <csetjmp>

namespace {

// Manager comes first so the jpeg_error_mgr pointer libjpeg holds can be cast back to the whole
// struct.
struct TJpegError {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

// Formats libjpeg's message into the struct, then jumps back to the setjmp in DecodeJpeg instead
// of returning to libjpeg.
void JpegErrorExit(j_common_ptr info) {
    auto* error = reinterpret_cast<TJpegError*>(info->err);
    info->err->format_message(info, error->Message);
    std::longjmp(error->Jump, 1);
}

// Warnings and trace messages are discarded.
void JpegSilence(j_common_ptr, int) {}

// Decodes into packed BGR rows. Kept free of C++ objects with destructors between setjmp and longjmp.
bool DecodeJpeg(const std::uint8_t* data, size_t size, std::uint8_t*& pixels, int& width, int& height, char* message) {
    jpeg_decompress_struct info;
    TJpegError error;
    info.err = jpeg_std_error(&error.Manager);
    error.Manager.error_exit = JpegErrorExit;
    error.Manager.emit_message = JpegSilence;
    // Cleared before setjmp so the error path frees either nothing or the buffer already
    // allocated.
    pixels = nullptr;
    if (setjmp(error.Jump)) {
        std::strcpy(message, error.Message);
        jpeg_destroy_decompress(&info);
        std::free(pixels);
        pixels = nullptr;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // The extended BGR colour space gives 3 bytes per pixel in the order SetPixelsBGR expects.
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    const size_t stride = static_cast<size_t>(width) * 3;
    // Caller receives this malloc buffer on success and must release it with free.
    pixels = static_cast<std::uint8_t*>(std::malloc(stride * height));
    if (!pixels) {
        std::strcpy(message, "out of memory");
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        // Each scan line is decoded straight into its place in the packed buffer.
        JSAMPROW row = pixels + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

MQ_DEFINE_CLASS(TJPEGImage)

TJPEGImage::TJPEGImage() : FBitmap(MakeOwned<TBitmap>()) {}

// Drawing always goes through the decoded bitmap.
void TJPEGImage::Draw(TCanvas* canvas, const TRect& rect) { FBitmap->Draw(canvas, rect); }

void TJPEGImage::LoadFromBytes(const std::vector<std::uint8_t>& bytes) {
    std::uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    char message[JMSG_LENGTH_MAX] = {};
    // Empty input reports "no data" without calling the decoder; otherwise the decoder's message
    // is used.
    if (bytes.empty() || !DecodeJpeg(bytes.data(), bytes.size(), pixels, width, height, message))
        throw EInvalidGraphic(std::string("JPEG error: ") + (bytes.empty() ? "no data" : message));
    // Takes ownership so the buffer is freed even if SetPixelsBGR throws.
    std::unique_ptr<std::uint8_t, decltype(&std::free)> owned(pixels, &std::free);
    FBitmap->SetPixelsBGR(width, height, pixels, width * 3);
    Changed();
}

// ---- TPicture ----

const TMetaClass& TPicture::StaticClass() {
    static const TMetaClass info = TClassDef<TPicture>("TPicture")
        .Prop("Data", &TPicture::Data, &TPicture::SetData, std::vector<std::uint8_t>{});
    return info;
}

// The picture owns its graphic and frees it with itself.
TPicture::~TPicture() { FreeAndNil(FGraphic); }

void TPicture::SetGraphic(TGraphic* graphic) {
    // Passing the current graphic does nothing; any other pointer is taken over and the previous
    // graphic is freed.
    if (graphic == FGraphic) return;
    FreeAndNil(FGraphic);
    FGraphic = graphic;
    // Stored bytes described the previous graphic, so they are dropped.
    FData.clear();
    if (FGraphic) FGraphic->OnChange = TNotifyEvent(this, &TPicture::GraphicChanged);
    GraphicChanged(this);
}

TBitmap* TPicture::Bitmap() {
    auto* bitmap = dynamic_cast<TBitmap*>(FGraphic);
    // A missing graphic or one of another class, such as a JPEG image, is replaced by a new empty
    // bitmap.
    if (!bitmap) {
        bitmap = New<TBitmap>();
        SetGraphic(bitmap);
    }
    return bitmap;
}

void TPicture::GraphicChanged(TObject*) {
    if (OnChange) OnChange(this);
}

void TPicture::LoadFromFile(const std::string& fileName) {
    // Chosen by lower-cased extension; only .bmp, .jpg and .jpeg are accepted.
    const std::string ext = LowerCase(ExtractFileExt(fileName));
    TOwned<TGraphic> graphic;
    if (ext == ".bmp") graphic.reset(New<TBitmap>());
    else if (ext == ".jpg" || ext == ".jpeg") graphic.reset(New<TJPEGImage>());
    else throw EInvalidGraphic("Unknown picture file extension (" + ext + ")");
    graphic->LoadFromFile(fileName);
    // The new graphic is installed only after it loads, so a failed load leaves the current
    // graphic in place.
    SetGraphic(graphic.release());
}

void TPicture::SetData(const std::vector<std::uint8_t>& data) {
    if (data.empty()) {
        SetGraphic(nullptr);
        return;
    }
    // Layout: one length byte, then that many bytes of class name, then the graphic's own bytes;
    // e.g. 7, "TBitmap", then a BMP file.
    const size_t nameLength = data[0];
    if (data.size() < 1 + nameLength) throw EInvalidGraphic("Picture data is not valid");
    const std::string className(data.begin() + 1, data.begin() + 1 + static_cast<std::ptrdiff_t>(nameLength));
    TOwned<TGraphic> graphic;
    if (SameText(className, "TBitmap")) graphic.reset(New<TBitmap>());
    else if (SameText(className, "TJPEGImage")) graphic.reset(New<TJPEGImage>());
    else throw EInvalidGraphic("Unknown picture class " + className);
    graphic->LoadFromBytes(std::vector<std::uint8_t>(data.begin() + 1 + static_cast<std::ptrdiff_t>(nameLength), data.end()));
    SetGraphic(graphic.release());
    // Stored after SetGraphic because SetGraphic clears FData.
    FData = data;
}

void TPicture::Assign(const TPersistent* source) {
    if (const auto* p = dynamic_cast<const TPicture*>(source)) {
        // Stored bytes are preferred; without them only a bitmap can be copied, and any other
        // graphic leaves this picture empty.
        if (!p->FData.empty()) {
            SetData(p->FData);
        } else if (auto* b = dynamic_cast<TBitmap*>(p->FGraphic)) {
            Bitmap()->Assign(b);
        } else {
            SetGraphic(nullptr);
        }
        return;
    }
    TPersistent::Assign(source);
}
