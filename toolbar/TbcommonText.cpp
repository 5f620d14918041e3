// Text measuring and text drawn top to bottom.
#include "toolbar/Tbcommon.h"

#include "rtl/Text.h"

namespace {

// One character of a UTF-16 text: a surrogate pair counts as one.
size_t NextChar(const std::wstring& text, size_t index) {
    // A high surrogate takes its low partner only when one follows. A lone or trailing surrogate
    // is stepped over as a single unit, so the walk never reads past the end.
    if (IS_HIGH_SURROGATE(text[index]) && index + 1 < text.size() && IS_LOW_SURROGATE(text[index + 1]))
        return index + 2;
    return index + 1;
}

size_t CharCount(const std::wstring& text) {
    size_t count = 0;
    // Counts characters, not code units: "a" followed by a surrogate pair gives 2, although size()
    // is 3.
    for (size_t i = 0; i < text.size(); i = NextChar(text, i)) ++count;
    return count;
}

// Drops the last character.
void DropLastChar(std::wstring& text) {
    size_t last = 0;
    // last ends as the start index of the final character, so the resize cuts the whole pair. On
    // empty text it stays 0 and nothing changes.
    for (size_t i = 0; i < text.size(); i = NextChar(text, i)) last = i;
    text.resize(last);
}

int WideWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    // Empty text skips the call. A failed measurement also gives 0.
    if (text.empty() || !GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size)) return 0;
    return size.cx;
}

// The LPARAM carries the address of the caller's bool, and any call at all means a font with that
// face exists.
int CALLBACK FontEnumProc(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one is enough
}

// Removes the single ampersands of `text`; `accelPos` is the index of the last character marked by one
// (npos when none). A marked character is taken whole and not looked at again.
std::wstring StripPrefix(const std::wstring& text, size_t& accelPos) {
    std::wstring out;
    accelPos = std::wstring::npos;
    for (size_t i = 0; i < text.size();) {
        bool marked = false;
        if (text[i] == L'&') {
            ++i;
            if (i >= text.size()) break;
            marked = text[i] != L'&';
        }
        // accelPos indexes `out` in UTF-16 units, which matches the later substr calls. "&File"
        // gives "File" with 0; "A&&B" gives "A&B" and leaves npos.
        if (marked) accelPos = out.size();
        const size_t next = NextChar(text, i);
        out.append(text, i, next - i);
        i = next;
    }
    return out;
}

// Shortens `text` to fit `height` pixels with "..." appended.
void EndEllipsis(HDC dc, std::wstring& text, int height, size_t& accelPos) {
    // With less than 3 pixels only the first character is kept in front of the "...".
    if (height < 3) {
        text.resize(NextChar(text, 0));
    } else {
        // The caller only comes here when the whole text is too long, so one character goes at
        // once. The loop then stops at one character, so at least one always stays.
        DropLastChar(text);
        while (CharCount(text) >= 2 && WideWidth(dc, text + L"...") > height) DropLastChar(text);
    }
    // When the marked character was cut off, no underline is drawn.
    if (accelPos != std::wstring::npos && accelPos >= text.size()) accelPos = std::wstring::npos;
    text += L"...";
}

}  // namespace

int GetTextHeight(HDC dc) {
    TEXTMETRICW metrics{};
    if (!GetTextMetricsW(dc, &metrics)) return 0;
    return metrics.tmHeight;
}

int GetTextWidth(HDC dc, const std::string& text, bool prefix) {
    // The ampersands are removed in UTF-8 before the conversion, so "&&" is measured as one "&".
    return WideWidth(dc, Utf8ToWide(prefix ? StripAccelChars(text) : text));
}

HFONT CreateRotatedFont(HDC dc) {
    LOGFONTW font{};
    HGDIOBJ current = GetCurrentObject(dc, OBJ_FONT);
    if (!current || GetObjectW(current, sizeof(font), &font) == 0) return nullptr;
    // LOGFONT angles are in tenths of a degree, so 2700 is 270 degrees.
    font.lfEscapement = 2700;  // top to bottom
    font.lfOrientation = 2700;
    font.lfOutPrecision = OUT_TT_ONLY_PRECIS;  // a raster font cannot turn
    if (lstrcmpiW(font.lfFaceName, L"MS Sans Serif") == 0 || lstrcmpiW(font.lfFaceName, L"Microsoft Sans Serif") == 0)
        lstrcpynW(font.lfFaceName, L"Arial", LF_FACESIZE);
    const std::wstring face = font.lfFaceName;
    // The "@" adds one character, so a face that already fills LF_FACESIZE - 1 is kept unchanged
    // rather than cut.
    if (face.size() < LF_FACESIZE - 1) {
        // A vertical ("@") face keeps East Asian characters upright in turned text.
        const std::wstring vertical = L"@" + face;
        bool found = false;
        EnumFontsW(dc, vertical.c_str(), &FontEnumProc, reinterpret_cast<LPARAM>(&found));
        if (found) lstrcpynW(font.lfFaceName, vertical.c_str(), LF_FACESIZE);
    }
    // The caller owns the returned font and must delete it. nullptr means that no font was made.
    return CreateFontIndirectW(&font);
}

void DrawRotatedText(HDC dc, const std::string& text, const TRect& rect, UINT format) {
    if (text.empty()) return;
    HFONT rotated = CreateRotatedFont(dc);
    if (!rotated) return;
    HGDIOBJ oldFont = SelectObject(dc, rotated);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // The rotated line's height runs across the rectangle, so it is centred on the width: width 22
    // and tmHeight 16 give x = Left + 3.
    const int x = rect.Left + (rect.Width() - metrics.tmHeight) / 2;
    const int height = rect.Height();

    std::wstring shown = Utf8ToWide(text);
    size_t accelPos = std::wstring::npos;
    // Prefixes are removed before the ellipsis step, so widths are measured on the text as shown
    // and accelPos stays aligned with it.
    if (!(format & DT_NOPREFIX)) shown = StripPrefix(shown, accelPos);
    if ((format & DT_END_ELLIPSIS) && CharCount(shown) > 1 && WideWidth(dc, shown) > height)
        EndEllipsis(dc, shown, height, accelPos);

    int y = rect.Top;
    // Centring uses the final text, "..." included.
    if (format & DT_CENTER) y += (height - WideWidth(dc, shown)) / 2;

    int savedClip = 0;
    if (!(format & DT_NOCLIP)) {
        // SaveDC keeps the old clip region for the RestoreDC below. A return of 0 means failure,
        // and then nothing is restored.
        savedClip = SaveDC(dc);
        IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
    }
    const UINT oldAlign = SetTextAlign(dc, TA_BOTTOM);
    TextOutW(dc, x, y, shown.c_str(), static_cast<int>(shown.size()));
    SetTextAlign(dc, oldAlign);

    if (accelPos != std::wstring::npos && !(format & DT_HIDEPREFIX)) {
        // The underline runs along the text from the width of everything before the marked
        // character, for that character's width, beside the baseline by the font's descent.
        const int start = y + WideWidth(dc, shown.substr(0, accelPos));
        const size_t end = NextChar(shown, accelPos);
        const int length = WideWidth(dc, shown.substr(accelPos, end - accelPos));
        const int lineX = x + metrics.tmDescent - 2;
        HPEN pen = CreatePen(PS_SOLID, 1, GetTextColor(dc));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        MoveToEx(dc, lineX, start, nullptr);
        LineTo(dc, lineX, start + length);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }

    if (savedClip) RestoreDC(dc, savedClip);
    // The rotated font is selected out before it is deleted, because GDI does not free a font that
    // is still selected into a DC.
    SelectObject(dc, oldFont);
    DeleteObject(rotated);
}
