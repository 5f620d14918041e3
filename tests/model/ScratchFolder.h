// A fresh folder under the system's temporary folder for tests that write real files; removed with
// everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "config/model/FileIo.h"

namespace mq::testing {

class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device random;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string test = info ? info->name() : "test";
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::filesystem::path candidate = std::filesystem::temp_directory_path() /
                ("mq-files-" + std::to_string(random()) + "-" + std::to_string(attempt));
            if (std::filesystem::create_directory(candidate)) {
                root_ = candidate;
                return;
            }
        }
        ADD_FAILURE() << "no scratch folder for " << test;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }

    // UTF-8 path of a name (which may hold sub-folders) inside the folder.
    std::string Path(const std::string& utf8Name) const { return Utf8FromPath(root_ / PathFromUtf8(utf8Name)); }

    std::string MakeFolder(const std::string& utf8Name) const {
        std::filesystem::create_directories(root_ / PathFromUtf8(utf8Name));
        return Path(utf8Name);
    }

    // File names directly inside a folder of the scratch folder ("" for the root).
    std::set<std::string> Names(const std::string& utf8Folder = "") const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root_ / PathFromUtf8(utf8Folder))) {
            names.insert(Utf8FromPath(entry.path().filename()));
        }
        return names;
    }

private:
    std::filesystem::path root_;
};

inline std::vector<Byte> ReadAll(const std::string& utf8Path) {
    std::ifstream in(PathFromUtf8(utf8Path), std::ios::binary);
    return std::vector<Byte>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& utf8Path, const std::vector<Byte>& bytes) {
    std::ofstream out(PathFromUtf8(utf8Path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::string& utf8Path, const std::string& text) {
    WriteAll(utf8Path, std::vector<Byte>(text.begin(), text.end()));
}

}  // namespace mq::testing
