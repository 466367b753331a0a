/*
 * Turns each play, stop and pitch change into an event appended to one list, from which Plays
 * picks the clip names.
 */
#include "backends/recording/HeadlessAudioDevice.hpp"

#include "engine/audio/AudioSource.hpp"

namespace voxtrench {

void HeadlessAudioDevice::Play(const engine::AudioSource& source) {
    Record(Kind::Play, source, source.Pitch());
}

void HeadlessAudioDevice::Stop(const engine::AudioSource& source) {
    Record(Kind::Stop, source, source.Pitch());
}

void HeadlessAudioDevice::SetPitch(const engine::AudioSource& source, float pitch) {
    Record(Kind::Pitch, source, pitch);
}

// Nothing is held per source, so there is nothing to let go of.
void HeadlessAudioDevice::Forget(const engine::AudioSource& /*source*/) {}

// A source played without a clip appears here as an empty name, where a device with sound would
// skip it.
std::vector<std::string> HeadlessAudioDevice::Plays() const {
    std::vector<std::string> clips;
    for (const Event& event : events_) {
        if (event.kind == Kind::Play) clips.push_back(event.clip);
    }
    return clips;
}

// The clip's name is copied, so an event stays readable after the clip is gone. The pitch is kept
// as given, without clamping.
void HeadlessAudioDevice::Record(Kind kind, const engine::AudioSource& source, float pitch) {
    events_.push_back({kind, &source, source.clip ? source.clip->name : std::string(), pitch});
}

}  // namespace voxtrench
