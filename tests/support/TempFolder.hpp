#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace voxtrench::testing {

// A fresh, empty folder for one test, removed with everything in it afterwards. It lives under
// VOXTRENCH_TEST_TMP when ctest provides one, so stray files stay inside the build tree.
class TempFolder {
public:
    TempFolder() : path_(Base() / ("voxtrench-" + std::to_string(getpid()) + "-" + std::to_string(NextId()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    static std::filesystem::path Base() {
        const char* base = std::getenv("VOXTRENCH_TEST_TMP");
        return base != nullptr && *base != '\0' ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    }
    static int NextId() {
        static int next = 0;
        return next++;
    }

    std::filesystem::path path_;
};

}  // namespace voxtrench::testing
