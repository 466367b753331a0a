#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.hpp"

namespace voxtrench {

// Sound that opens a little after the game starts: making a browser's audio takes as long as a
// good part of the first frame, and no sound is let out before the player's first touch anyway.
// Until it opens, the looping sources that play are kept and start on the device when it opens;
// a one-shot effect would be over by then and is let go.
class DeferredAudioDevice final : public engine::AudioDevice {
public:
    using Opener = std::function<std::unique_ptr<engine::AudioDevice>()>;

    explicit DeferredAudioDevice(Opener open) : open_(std::move(open)) {}

    // Opens the device once; later calls do nothing.
    void Open();

    void Play(const engine::AudioSource& source) override;
    void Stop(const engine::AudioSource& source) override;
    void SetPitch(const engine::AudioSource& source, float pitch) override;
    void Forget(const engine::AudioSource& source) override;

private:
    void Drop(const engine::AudioSource& source);

    Opener open_;
    std::unique_ptr<engine::AudioDevice> device_;
    std::vector<const engine::AudioSource*> looping_;
};

}  // namespace voxtrench
