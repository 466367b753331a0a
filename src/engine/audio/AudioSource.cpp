/*
 * Passes each call on to the run's audio device; without a run or a device only the source's own
 * state changes.
 */
#include "engine/audio/AudioSource.hpp"

#include "engine/Runtime.hpp"
#include "engine/audio/AudioDevice.hpp"

namespace voxtrench::engine {
namespace {

// The run's device; a source outside any run sounds nowhere.
AudioDevice* Device() {
    return Runtime::Exists() ? Runtime::Current().Audio() : nullptr;
}

}  // namespace

void AudioSource::Play() {
    if (!enabled) return;
    if (AudioDevice* device = Device()) device->Play(*this);
}

void AudioSource::Stop() {
    if (AudioDevice* device = Device()) device->Stop(*this);
}

void AudioSource::SetPitch(float pitch) {
    // Kept even when no device exists, so Pitch() still reports it.
    pitch_ = pitch;
    if (AudioDevice* device = Device()) device->SetPitch(*this, pitch);
}

void AudioSource::SetEnabled(bool on) {
    // Switching on again does not restart the clip.
    if (enabled && !on) Stop();
    enabled = on;
}

void AudioSource::OnDestroy() {
    if (AudioDevice* device = Device()) device->Forget(*this);
}

}  // namespace voxtrench::engine
