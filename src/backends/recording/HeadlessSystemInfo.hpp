/*
 * Answers questions about the system from values handed over at construction. The language flag
 * can be switched later and the next query sees it, while no setter changes the version or the
 * data path.
 */
#pragma once

#include <string>

#include "platform/SystemInfo.hpp"

namespace voxtrench {

// The system as a test or a script says it is.
class HeadlessSystemInfo final : public SystemInfo {
public:
    HeadlessSystemInfo(bool japanese, std::string version, std::string dataPath)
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
