#include "backends/openal/OpenAlAudioDevice.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/efx.h>)
#include <AL/efx.h>
#endif

#ifndef __EMSCRIPTEN__
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/Log.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"

namespace voxtrench {
namespace {

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples.size());
    for (const float sample : samples) {
        const float clamped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
        pcm.push_back(static_cast<std::int16_t>(std::lround(clamped * 32767.0f)));
    }
    return pcm;
}

#ifndef __EMSCRIPTEN__
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// Opening the default device on a machine without a sound card makes ALSA and OpenAL Soft write
// ten lines of their own to stderr; the one line below says all a player needs. A player who asks
// for OpenAL Soft's log by its own variable still gets it.
ALCdevice* OpenDefaultDeviceQuietly() {
#ifndef __EMSCRIPTEN__
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    snd_lib_error_set_handler(IgnoreAlsaError);
#endif
    ALCdevice* device = alcOpenDevice(nullptr);
#ifndef __EMSCRIPTEN__
    snd_lib_error_set_handler(nullptr);
#endif
    return device;
}

}  // namespace

OpenAlAudioDevice::OpenAlAudioDevice(int sources) {
    // Every clip is mono. The voices are made with the context, 256 of them unless asked.
    std::vector<ALCint> attributes{ALC_MONO_SOURCES, sources, ALC_STEREO_SOURCES, 0};
#ifdef ALC_MAX_AUXILIARY_SENDS
    // The game sends nothing to effects; without the sends every voice is smaller. (The
    // browser's OpenAL has no effects to do without.)
    attributes.insert(attributes.end(), {ALC_MAX_AUXILIARY_SENDS, 0});
#endif
    attributes.push_back(0);
    device_ = OpenDefaultDeviceQuietly();
    if (device_ != nullptr) context_ = alcCreateContext(device_, attributes.data());
    if (context_ == nullptr || alcMakeContextCurrent(context_) == ALC_FALSE) {
        // The log may still be off this early; a player without sound should still learn why.
        engine::Log::PlayerWarning("OpenAlAudioDevice: no audio device could be opened; the game plays silent");
        if (context_ != nullptr) alcDestroyContext(context_);
        if (device_ != nullptr) alcCloseDevice(device_);
        context_ = nullptr;
        device_ = nullptr;
    }
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    if (!IsOpen()) return;
    // Sources go first, because OpenAL refuses to delete a buffer that a source still uses. Both
    // need the context, which is released only afterwards.
    for (const auto& [source, id] : sources_)
        alDeleteSources(1, &id);
    for (const auto& [clip, id] : buffers_)
        alDeleteBuffers(1, &id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// Samples are converted and copied into OpenAL on a clip's first use; later changes to the clip
// are not uploaded.
unsigned OpenAlAudioDevice::BufferFor(const engine::AudioClip& clip) {
    const auto known = buffers_.find(&clip);
    if (known != buffers_.end()) return known->second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const std::vector<std::int16_t> pcm = ToPcm16(clip.samples);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 clip.sampleRate);
    return buffers_[&clip] = buffer;
}

unsigned OpenAlAudioDevice::SourceFor(const engine::AudioSource& source) {
    const auto known = sources_.find(&source);
    if (known != sources_.end()) return known->second;
    ALuint id = 0;
    alGenSources(1, &id);
    return sources_[&source] = id;
}

void OpenAlAudioDevice::Play(const engine::AudioSource& source) {
    if (!IsOpen() || source.clip == nullptr || source.clip->samples.empty()) return;
    const ALuint id = SourceFor(source);
    // OpenAL does not let the buffer of a playing or paused source be changed, so it is stopped
    // first. Playing a source again thus restarts it from the beginning.
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, static_cast<ALint>(BufferFor(*source.clip)));
    alSourcei(id, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
    // Volume is read only here, so a change to it is heard from the next Play on.
    alSourcef(id, AL_GAIN, std::clamp(source.volume, 0.0f, 1.0f));
    alSourcef(id, AL_PITCH, std::clamp(source.Pitch(), 0.5f, 2.0f));
    alSourcePlay(id);
}

void OpenAlAudioDevice::Stop(const engine::AudioSource& source) {
    const auto known = sources_.find(&source);
    if (IsOpen() && known != sources_.end()) alSourceStop(known->second);
}

// A source not yet played has no OpenAL source and is passed over; Play reads the pitch from the
// source itself. The range matches the one in Play: 3 becomes 2.
void OpenAlAudioDevice::SetPitch(const engine::AudioSource& source, float pitch) {
    const auto known = sources_.find(&source);
    if (IsOpen() && known != sources_.end()) alSourcef(known->second, AL_PITCH, std::clamp(pitch, 0.5f, 2.0f));
}

// Entries are keyed by address, so this must come before another source can take the same address.
// The clip's buffer stays for other sources.
void OpenAlAudioDevice::Forget(const engine::AudioSource& source) {
    const auto known = sources_.find(&source);
    if (known == sources_.end()) return;
    if (IsOpen()) alDeleteSources(1, &known->second);
    sources_.erase(known);
}

}  // namespace voxtrench
