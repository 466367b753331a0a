#include "engine/audio/ToneSynthesizer.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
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
    const auto turnAt = [](float frequency) {
        return std::polar(1.0, 2.0 * std::numbers::pi * static_cast<double>(frequency) / kSampleRate);
    };
    // The fundamental is a unit phasor turned once a sample, and each partial is a power of it: a
    // sample costs a few multiplications instead of a sine per partial, which made start-up slow.
    std::complex<double> phasor(1.0, 0.0);
    std::complex<double> turn = turnAt(tone.frequency);
    for (std::size_t i = first; i < last; ++i) {
        const float t = static_cast<float>(i - first) / kSampleRate;
        float value = 0.0f;
        std::complex<double> partial = phasor;
        for (const float amplitude : timbre.harmonics) {
            value += amplitude * static_cast<float>(partial.imag());
            partial *= phasor;
        }
        samples[i] += tone.gain * Envelope(timbre, t, tone.duration) * value;
        if (endFrequency != tone.frequency)
            turn = turnAt(tone.frequency + (endFrequency - tone.frequency) * (t / tone.duration));
        phasor *= turn;
    }
}

void ToneSynthesizer::Normalize(std::vector<float>& samples) {
    float loudest = 0.0f;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0.0f) return;
    for (float& s : samples)
        s *= kPeak / loudest;
}

}  // namespace voxtrench::engine
