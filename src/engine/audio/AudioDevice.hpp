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

    static void SetCurrent(AudioDevice* device) { current_ = device; }
    static AudioDevice* Current() { return current_; }

private:
    inline static AudioDevice* current_ = nullptr;
};

// The current device for as long as this lives; a session declares it before the scenes whose
// sources sound on the device, so the sources go first.
class CurrentAudioDevice {
public:
    explicit CurrentAudioDevice(AudioDevice& device) : device_(device) { AudioDevice::SetCurrent(&device); }
    ~CurrentAudioDevice() {
        if (AudioDevice::Current() == &device_) AudioDevice::SetCurrent(nullptr);
    }
    CurrentAudioDevice(const CurrentAudioDevice&) = delete;
    CurrentAudioDevice& operator=(const CurrentAudioDevice&) = delete;

private:
    AudioDevice& device_;
};

}  // namespace voxtrench::engine
