// What the test desktop must provide for windows to look as they do on Windows.
#include <gtest/gtest.h>

#include <windows.h>

#include <cwchar>

namespace {

// Caption buttons (minimise, maximise, close) are glyphs of the Marlett font; without it they show as the
// letters "0", "2" and "r". The Wine environment script installs it into the prefix.
TEST(WineDesktop, TheCaptionButtonFontIsFound) {
    LOGFONTW request{};
    request.lfHeight = -13;
    request.lfCharSet = SYMBOL_CHARSET;
    std::wcscpy(request.lfFaceName, L"Marlett");
    HFONT font = CreateFontIndirectW(&request);
    ASSERT_NE(font, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(font);
    EXPECT_STREQ(face, L"Marlett");
}

}  // namespace
