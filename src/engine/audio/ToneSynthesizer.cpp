#include "engine/audio/ToneSynthesizer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace voxtrench::engine {
namespace {

// Long enough to avoid a click, short enough not to blur quick notes.
constexpr float kRelease = 0.01f;

float Envelope(const Timbre& timbre, float t, float duration) {
    const float rise = timbre.attack > 0.0f ? std::min(1.0f, t / timbre.attack) : 1.0f;
    const float fall = std::exp(-std::max(0.0f, t - timbre.attack) / timbre.decay);
    const float release = std::clamp((duration - t) / kRelease, 0.0f, 1.0f);
    return rise * fall * release;
}

}  // namespace

AudioClip ToneSynthesizer::Render(std::string name, float length, std::span<const Voice> voices) {
    AudioClip clip{std::move(name), kSampleRate, {}};
    clip.samples.assign(static_cast<std::size_t>(std::ceil(length * kSampleRate)), 0.0f);
    for (const Voice& voice : voices) {
        for (const Tone& tone : voice.tones)
            AddTone(clip.samples, voice.timbre, tone);
    }
    Normalize(clip.samples);
    return clip;
}

void ToneSynthesizer::AddTone(std::vector<float>& samples, const Timbre& timbre, const Tone& tone) {
    const auto first = static_cast<std::size_t>(std::max(0.0f, tone.start) * kSampleRate);
    const auto count = static_cast<std::size_t>(std::max(0.0f, tone.duration) * kSampleRate);
    const std::size_t last = std::min(samples.size(), first + count);
    const float endFrequency = tone.endFrequency > 0.0f ? tone.endFrequency : tone.frequency;
    double phase = 0.0;
    for (std::size_t i = first; i < last; ++i) {
        const float t = static_cast<float>(i - first) / kSampleRate;
        const float frequency =
            tone.frequency + (endFrequency - tone.frequency) * (t / tone.duration);
        float value = 0.0f;
        for (std::size_t h = 0; h < timbre.harmonics.size(); ++h) {
            value += timbre.harmonics[h] *
                     static_cast<float>(std::sin(phase * static_cast<double>(h + 1)));
        }
        samples[i] += tone.gain * Envelope(timbre, t, tone.duration) * value;
        phase += 2.0 * std::numbers::pi * frequency / kSampleRate;
    }
}

void ToneSynthesizer::Normalize(std::vector<float>& samples) {
    float loudest = 0.0f;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0.0f)
        return;
    for (float& s : samples)
        s *= kPeak / loudest;
}

}  // namespace voxtrench::engine
