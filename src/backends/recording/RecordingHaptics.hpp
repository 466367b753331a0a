#pragma once

#include <vector>

#include "platform/Haptics.hpp"

namespace voxtrench {

// Buzzes nothing; remembers the length of every pulse asked for, in order.
class RecordingHaptics final : public Haptics {
public:
    void Pulse(int milliseconds) override { pulses_.push_back(milliseconds); }
    const std::vector<int>& Pulses() const { return pulses_; }
    void Clear() { pulses_.clear(); }

private:
    std::vector<int> pulses_;
};

}  // namespace voxtrench
