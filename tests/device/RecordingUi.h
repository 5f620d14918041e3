// A stand-in for the main window as the device roads see it: it records what the roads ask it to show, in
// order, so tests can check texts, captions and their sequence without a window.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/DeviceRoads.h"

namespace mq::testing {

class RecordingUi : public DeviceRoadUi {
public:
    // Everything but the progress bar, in the order it was asked for: "status: ...", "notice: ...",
    // "serial: ...", "version: ...", "rohs: 0|1", "band", "rf: ...", "refresh", "close window", "link".
    std::vector<std::string> events;
    std::vector<Notice> notices;
    std::vector<std::string> statusTexts;
    std::vector<PageSet> refreshes;
    std::vector<RfLimitsText> rfLimits;
    std::optional<std::string> serialText;
    std::optional<std::string> versionText;
    std::optional<bool> rohsVisible;
    int progressMax = 0;
    int progressPosition = 0;
    int messagePasses = 0;
    int bandChoiceShown = 0;
    int closeMainWindowCalls = 0;
    int linkClicks = 0;
    bool statusBarShown = false;

    // Runs inside ProcessMessages, as a window message handler would (a Cancel click, a closed dialog).
    std::function<void()> onProcessMessages;
    // Runs inside ClickLink, as the connection dialog would.
    std::function<void()> onClickLink;

    void ProcessMessages() override {
        ++messagePasses;
        if (onProcessMessages) onProcessMessages();
    }
    void SetStatusText(const std::string& text) override {
        statusTexts.push_back(text);
        events.push_back("status: " + text);
    }
    void SetProgressMax(int max) override { progressMax = max; }
    void SetProgressPosition(int position) override { progressPosition = position; }
    void AdvanceProgress(int by) override { progressPosition += by; }
    void ShowNotice(const Notice& notice) override {
        notices.push_back(notice);
        events.push_back("notice: " + notice.text);
    }
    void ShowStatusBar() override { statusBarShown = true; }
    void ShowSerialNumber(const std::string& text) override {
        serialText = text;
        events.push_back("serial: " + text);
    }
    void ShowVersion(const std::string& text) override {
        versionText = text;
        events.push_back("version: " + text);
    }
    void ShowRohsMarker(bool visible) override {
        rohsVisible = visible;
        events.push_back(visible ? "rohs: 1" : "rohs: 0");
    }
    void ShowBandChoice() override {
        ++bandChoiceShown;
        events.push_back("band");
    }
    void ShowRfLimits(const RfLimitsText& limits) override {
        rfLimits.push_back(limits);
        events.push_back("rf: " + limits.frequencyRange);
    }
    void RefreshPages(const PageSet& pages) override {
        refreshes.push_back(pages);
        events.push_back("refresh");
    }
    void CloseMainWindow() override {
        ++closeMainWindowCalls;
        events.push_back("close window");
    }
    void ClickLink() override {
        ++linkClicks;
        events.push_back("link");
        if (onClickLink) onClickLink();
    }

    std::vector<std::string> NoticeTexts() const {
        std::vector<std::string> texts;
        for (const Notice& n : notices) texts.push_back(n.text);
        return texts;
    }
    std::string LastStatus() const { return statusTexts.empty() ? std::string() : statusTexts.back(); }
};

}  // namespace mq::testing
