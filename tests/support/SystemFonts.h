// The system's non-client metrics (the fonts of menus and captions) for tests that change them, and a
// comparison of two font descriptions by everything that decides how text looks.
//
// Under Wine the metrics stay changed for every later program of the same wineserver, so a test changes
// them only inside a scope that puts them back.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace mq::testing {

inline NONCLIENTMETRICSW NonClientMetrics() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    return metrics;
}

class TNonClientMetricsScope {
public:
    TNonClientMetricsScope() : FSaved(NonClientMetrics()) {}
    ~TNonClientMetricsScope() { SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(FSaved), &FSaved, 0); }
    TNonClientMetricsScope(const TNonClientMetricsScope&) = delete;
    TNonClientMetricsScope& operator=(const TNonClientMetricsScope&) = delete;

    const NONCLIENTMETRICSW& Saved() const { return FSaved; }
    // For this session only; the scope's end puts back what it saved.
    bool Set(NONCLIENTMETRICSW changed) {
        return SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(changed), &changed, 0) != FALSE;
    }

private:
    NONCLIENTMETRICSW FSaved;
};

inline LOGFONTW DescriptionOf(HFONT font) {
    LOGFONTW description{};
    GetObjectW(font, sizeof(description), &description);
    return description;
}

// Names every field that differs, so that a failure shows which part of the font was lost.
inline ::testing::AssertionResult SameFontDescription(const LOGFONTW& got, const LOGFONTW& want) {
    std::string differences;
    auto compare = [&](const char* field, long gotValue, long wantValue) {
        if (gotValue != wantValue)
            differences += std::string(" ") + field + " " + std::to_string(gotValue) + " (expected " +
                           std::to_string(wantValue) + ")";
    };
    if (std::wstring(got.lfFaceName) != want.lfFaceName) differences += " face name";
    compare("height", got.lfHeight, want.lfHeight);
    compare("width", got.lfWidth, want.lfWidth);
    compare("weight", got.lfWeight, want.lfWeight);
    compare("italic", got.lfItalic, want.lfItalic);
    compare("character set", got.lfCharSet, want.lfCharSet);
    compare("pitch and family", got.lfPitchAndFamily, want.lfPitchAndFamily);
    compare("quality", got.lfQuality, want.lfQuality);
    compare("output precision", got.lfOutPrecision, want.lfOutPrecision);
    compare("clipping precision", got.lfClipPrecision, want.lfClipPrecision);
    if (differences.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the fonts differ in:" << differences;
}

}  // namespace mq::testing
