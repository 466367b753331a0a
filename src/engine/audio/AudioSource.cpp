/*
 * Passes a source's commands to the current audio device and does nothing audible when there is
 * none.
 */
#include "engine/audio/AudioSource.hpp"

#include "engine/audio/AudioDevice.hpp"

namespace voxtrench::engine {

void AudioSource::Play() {
    if (!enabled) return;
    if (AudioDevice* device = AudioDevice::Current()) device->Play(*this);
}

void AudioSource::Stop() {
    if (AudioDevice* device = AudioDevice::Current()) device->Stop(*this);
}

// The pitch is kept even without a device, so Pitch() still reports it.
void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    if (AudioDevice* device = AudioDevice::Current()) device->SetPitch(*this, pitch);
}

// Enabling does not resume the sound; Play must be called again.
void AudioSource::SetEnabled(bool on) {
    if (enabled && !on) Stop();
    enabled = on;
}

void AudioSource::OnDestroy() {
    if (AudioDevice* device = AudioDevice::Current()) device->Forget(*this);
}

}  // namespace voxtrench::engine
