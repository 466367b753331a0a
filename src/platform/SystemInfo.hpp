#pragma once

#include <string>

namespace voxtrench {

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    // Whether the device's language is Japanese.
    virtual bool IsJapanese() const = 0;
    virtual std::string ApplicationVersion() const = 0;
    // The folder where the game keeps its files (screenshots among them).
    virtual std::string PersistentDataPath() const = 0;
};

}  // namespace voxtrench
