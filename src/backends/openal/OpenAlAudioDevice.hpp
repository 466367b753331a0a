#pragma once

#include <cstdint>
#include <map>

#include "engine/audio/AudioDevice.hpp"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace voxtrench {

namespace engine {
struct AudioClip;
}

// The speakers through OpenAL Soft: one OpenAL source per audio source of the game, one buffer
// per clip, both made on first use. Without a device every call does nothing, and that is logged
// once, so that the game plays on silent.
class OpenAlAudioDevice final : public engine::AudioDevice {
public:
    // Room for `sources` audio sources playing at once, all of them mono.
    explicit OpenAlAudioDevice(int sources);
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    bool IsOpen() const { return context_ != nullptr; }

    void Play(const engine::AudioSource& source) override;
    void Stop(const engine::AudioSource& source) override;
    void SetPitch(const engine::AudioSource& source, float pitch) override;
    void Forget(const engine::AudioSource& source) override;

private:
    unsigned BufferFor(const engine::AudioClip& clip);
    unsigned SourceFor(const engine::AudioSource& source);

    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    std::map<const engine::AudioClip*, unsigned> buffers_;
    std::map<const engine::AudioSource*, unsigned> sources_;
};

}  // namespace voxtrench
