#pragma once

namespace voxtrench {

// A short buzz the player feels in the hand, where the device has a motor and allows it.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Pulse(int milliseconds) = 0;
};

// A device without a motor to buzz.
class StillHaptics final : public Haptics {
public:
    void Pulse(int /*milliseconds*/) override {}
};

}  // namespace voxtrench
