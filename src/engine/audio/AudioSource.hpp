#pragma once

#include "engine/Component.hpp"
#include "engine/audio/AudioClip.hpp"

namespace voxtrench::engine {

// Plays one clip from its start, at a pitch (1 as recorded, above 1 faster and higher). A
// disabled source is silent.
class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;
    bool loop = false;
    float volume = 1.0f;

    void Play();
    void Stop();
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on);

    void OnDestroy() override;

private:
    float pitch_ = 1.0f;
};

}  // namespace voxtrench::engine
