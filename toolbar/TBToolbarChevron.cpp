// The chevron button: a flat button that raises when hot and sinks when pushed, with two small chevrons
// pointing the way the toolbar runs.

#include "toolbar/TBToolbar.h"

namespace {

// 8 x 8 monochrome patterns, one row per byte (bit 7 leftmost, set = drawn).
constexpr BYTE kHorizontalGlyph[8] = {0xCC, 0x66, 0x33, 0x66, 0xCC, 0x00, 0x00, 0x00};
constexpr BYTE kVerticalGlyph[8] = {0x88, 0xD8, 0x70, 0x20, 0x88, 0xD8, 0x70, 0x20};
// Where the brush shows: destination where the source is set (white), unchanged elsewhere.
constexpr DWORD kRopPatternWhereSourceSet = 0xE20746;

class TGlyphBitmap {
public:
    explicit TGlyphBitmap(const BYTE (&rows)[8]) {
        WORD words[8];  // monochrome rows are word-aligned
        for (int i = 0; i < 8; ++i) words[i] = static_cast<WORD>(rows[i]);
        FBitmap = CreateBitmap(8, 8, 1, 1, words);
        FDC = CreateCompatibleDC(nullptr);
        FOld = SelectObject(FDC, FBitmap);
    }
    ~TGlyphBitmap() {
        SelectObject(FDC, FOld);
        DeleteDC(FDC);
        DeleteObject(FBitmap);
    }
    TGlyphBitmap(const TGlyphBitmap&) = delete;
    TGlyphBitmap& operator=(const TGlyphBitmap&) = delete;

    // Draws the set bits in a system colour. A monochrome source takes the destination's text colour for
    // 0 and its background colour for 1: black and white keep the bits as they are.
    void Draw(HDC dc, const TRect& box, int sysColor) const {
        const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
        const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
        HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(sysColor));
        BitBlt(dc, box.Left, box.Top, box.Width(), box.Height(), FDC, 0, 0, kRopPatternWhereSourceSet);
        SelectObject(dc, oldBrush);
        SetBkColor(dc, oldBack);
        SetTextColor(dc, oldText);
    }

private:
    HBITMAP FBitmap = nullptr;
    HDC FDC = nullptr;
    HGDIOBJ FOld = nullptr;
};

TRect Offset(TRect r, int dx, int dy) { return TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

}  // namespace

void TTBChevronItemViewer::Paint(TCanvas* canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
                                 bool) {
    HDC dc = canvas->Handle();
    const TRect& r = clientAreaRect;
    const bool enabled = Item()->Enabled();
    RECT edge = ToRECT(r);
    if (enabled) {
        if (isPushed)
            DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
        else if (isSelected && !View()->ComponentState().Contains(csDesigning))
            DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    }
    const bool vertical = View()->Orientation() == tbvoVertical;
    TRect box = vertical ? TRect{r.Right - 9, r.Top + 2, r.Right - 4, r.Top + 10} : TRect{r.Left + 2, 4, r.Left + 10, 9};
    if (isPushed) box = Offset(box, 1, 1);
    const TGlyphBitmap glyph(vertical ? kVerticalGlyph : kHorizontalGlyph);
    if (enabled) {
        glyph.Draw(dc, box, COLOR_BTNTEXT);
    } else {
        glyph.Draw(dc, Offset(box, 0, 1), COLOR_BTNHIGHLIGHT);
        glyph.Draw(dc, box, COLOR_BTNSHADOW);
    }
}
