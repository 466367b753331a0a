/*
 * Stands in front of the real device: once `device_` exists, source calls go straight through, and
 * until then `looping_` records what should be sounding. The list holds bare pointers, so a listed
 * source must be stopped or forgotten before it is destroyed.
 */
#include "backends/browser/DeferredAudioDevice.hpp"

#include <algorithm>

#include "engine/audio/AudioSource.hpp"

namespace voxtrench {

void DeferredAudioDevice::Open() {
    if (device_) return;
    device_ = open_();
    for (const engine::AudioSource* source : looping_)
        device_->Play(*source);
    looping_.clear();
}

void DeferredAudioDevice::Play(const engine::AudioSource& source) {
    if (device_) {
        device_->Play(source);
    } else if (source.loop && std::find(looping_.begin(), looping_.end(), &source) == looping_.end()) {
        // A source is listed once however often it is played, so opening starts it once.
        looping_.push_back(&source);
    }
}

void DeferredAudioDevice::Stop(const engine::AudioSource& source) {
    device_ ? device_->Stop(source) : Drop(source);
}

// A kept source starts at the pitch it has when the device opens.
void DeferredAudioDevice::SetPitch(const engine::AudioSource& source, float pitch) {
    if (device_) device_->SetPitch(source, pitch);
}

void DeferredAudioDevice::Forget(const engine::AudioSource& source) {
    device_ ? device_->Forget(source) : Drop(source);
}

void DeferredAudioDevice::Drop(const engine::AudioSource& source) {
    std::erase(looping_, &source);
}

}  // namespace voxtrench
