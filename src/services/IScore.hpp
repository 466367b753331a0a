#pragma once

#include <cstdint>
#include <string>

namespace voxtrench {

enum class ScoreType : std::int32_t { Number, Time };

// A score as a ranking board holds it: how it reads on screen, how it travels to the store, and
// the number the store orders by.
class IScore {
  public:
    virtual ~IScore() = default;
    virtual ScoreType Type() const = 0;
    virtual std::string TextForDisplay() const = 0;
    virtual std::string TextForSave() const = 0;
    virtual double Value() const = 0;
};

}  // namespace voxtrench
