#pragma once

#include <string>

#include "platform/SystemInfo.hpp"

namespace voxtrench {

// The system as the program that starts the game says it is: the language, the version and the
// data folder it was given.
class GivenSystemInfo final : public SystemInfo {
public:
    GivenSystemInfo(bool japanese, std::string version, std::string dataPath)
        : japanese_(japanese), version_(std::move(version)), dataPath_(std::move(dataPath)) {}

    bool IsJapanese() const override { return japanese_; }
    std::string ApplicationVersion() const override { return version_; }
    std::string PersistentDataPath() const override { return dataPath_; }

    void SetJapanese(bool japanese) { japanese_ = japanese; }

private:
    bool japanese_;
    std::string version_;
    std::string dataPath_;
};

}  // namespace voxtrench
