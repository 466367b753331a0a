#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.hpp"

namespace voxtrench {

// A device with no speaker: it remembers every start, stop and pitch change, so that tests and
// the headless dump can say what would have sounded.
class HeadlessAudioDevice final : public engine::AudioDevice {
public:
    enum class Kind { Play, Stop, Pitch };

    struct Event {
        Kind kind;
        // Compared, never followed: the source may be gone.
        const engine::AudioSource* source;
        std::string clip;
        float pitch;
    };

    void Play(const engine::AudioSource& source) override;
    void Stop(const engine::AudioSource& source) override;
    void SetPitch(const engine::AudioSource& source, float pitch) override;
    void Forget(const engine::AudioSource& source) override;

    const std::vector<Event>& Events() const { return events_; }
    // The clips started, in order.
    std::vector<std::string> Plays() const;
    void Clear() { events_.clear(); }

private:
    void Record(Kind kind, const engine::AudioSource& source, float pitch);

    std::vector<Event> events_;
};

}  // namespace voxtrench
