#pragma once

namespace voxtrench::engine {

class AudioSource;

// Where audio sources sound. The backend mixes; the game only starts, stops and bends pitch.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Play(const AudioSource& source) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    virtual void SetPitch(const AudioSource& source, float pitch) = 0;
    virtual void Forget(const AudioSource& source) = 0;
};

}  // namespace voxtrench::engine
