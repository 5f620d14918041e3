// What the file and dialog tests share: a temporary working folder that is also the current directory,
// the main window put back as it was, and a responder that answers the file dialogs and message boxes.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/Unit1.h"
#include "config/model/ChannelPages.h"
#include "config/model/Pll.h"
#include "forms/Dialogs.h"
#include "rtl/SysUtils.h"

namespace files_test {

namespace fs = std::filesystem;

inline std::vector<mq::Byte> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::vector<mq::Byte>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const fs::path& path, const std::string& text) {
    WriteBytes(path, std::vector<mq::Byte>(text.begin(), text.end()));
}

inline bool SameSettings(const mq::SettingsRecord& a, const mq::SettingsRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline bool SameCapcodes(const mq::CapcodeTable& a, const mq::CapcodeTable& b) {
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

// Every channel's RX and TX on `hz` with the 12.5 kHz step.
inline void TuneAllChannels(mq::SettingsRecord& settings, std::int64_t hz) {
    const mq::PllSetting pll{mq::kReferenceWord12k5, mq::NWordOf(hz / 12500)};
    for (int ch = 0; ch < mq::kChannelCount; ++ch) {
        mq::SetChannelPll(settings, mq::ChannelSide::Rx, ch, pll);
        mq::SetChannelPll(settings, mq::ChannelSide::Tx, ch, pll);
    }
}

// Answers the program's file dialogs with `Choose` (empty: cancel) and every message box with OK, and keeps
// what was asked.
class TDialogAnswers {
public:
    std::string Choose;
    std::vector<TSystemDialog> Boxes;
    std::vector<TSystemDialog> FileDialogs;

private:
    TSystemDialogResponderScope FScope{[this](TSystemDialog& d) {
        if (d.Kind == TSystemDialogKind::MessageBox) {
            Boxes.push_back(d);
            return IDOK;
        }
        FileDialogs.push_back(d);
        if (Choose.empty()) return 0;
        d.FileName = Choose;
        return 1;
    }};
};

// A fresh temporary folder as the current directory, and the main window's image, names and captions put
// back afterwards so that the other tests find the window as it was.
class MainWindowFilesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TForm1& f = *_Form1;
        FSavedImage = f.Image;
        FSavedBandWords = f.BandWords;
        FSavedCaption = f.Caption();
        FSavedFileLabel = f.lblFilename->Caption();
        FSavedSaveName = f.SaveDialog1->FileName();
        FSavedBand = f.cboFreq->ItemIndex();
        FRangeInFront = GetWindow(f.edtFreqRange->Handle(), GW_HWNDFIRST) == f.edtFreqRange->Handle();
        FSavedDir = GetCurrentDir();
        static int serial = 0;
        Folder = fs::temp_directory_path() /
                 ("mq-files-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial));
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        ASSERT_TRUE(SetCurrentDir(mq::Utf8FromPath(Folder)));
    }

    void TearDown() override {
        TForm1& f = *_Form1;
        SetCurrentDir(FSavedDir);
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
        f.Image = FSavedImage;
        f.BandWords = FSavedBandWords;
        f.SetCaption(FSavedCaption);
        f.lblFilename->SetCaption(FSavedFileLabel);
        f.SaveDialog1->SetFileName(FSavedSaveName);
        f.cboFreq->SetItemIndex(FSavedBand);
        (FRangeInFront ? static_cast<TControl*>(f.edtFreqRange) : f.cboFreq)->BringToFront();
        f.InitTables();
        f.Image.capcodes = FSavedImage.capcodes;
        f.ShowCapcodeAddresses();
    }

    std::string PathOf(const std::string& name) const { return mq::Utf8FromPath(Folder / name); }

    fs::path Folder;

private:
    mq::DataImage FSavedImage;
    mq::BandDefaultWords FSavedBandWords;
    std::string FSavedCaption, FSavedFileLabel, FSavedSaveName, FSavedDir;
    int FSavedBand = -1;
    bool FRangeInFront = false;
};

}  // namespace files_test
