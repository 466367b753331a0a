#include "engine/audio/ToneSynthesizer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace voxtrench::engine {
namespace {

// Long enough to avoid a click, short enough not to blur quick notes.
constexpr float kRelease = 0.01f;

// How loud a note is as it sounds: it rises over the attack, then falls by the same factor each
// sample (a product, where an exponential a sample cost as much as the partials), and is let go
// just before its end.
class Envelope {
public:
    Envelope(const Timbre& timbre, float duration)
        : timbre_(timbre), duration_(duration), fallStep_(std::exp(-1.0 / (timbre.decay * kSampleRate))) {}

    // The next sample's level, `t` seconds into the note.
    float Next(float t) {
        const float rise = timbre_.attack > 0.0f ? std::min(1.0f, t / timbre_.attack) : 1.0f;
        if (t > timbre_.attack) fall_ *= fallStep_;
        const float release = std::clamp((duration_ - t) / kRelease, 0.0f, 1.0f);
        return rise * static_cast<float>(fall_) * release;
    }

private:
    static constexpr double kSampleRate = ToneSynthesizer::kSampleRate;
    const Timbre& timbre_;
    float duration_;
    double fallStep_;
    double fall_ = 1.0;
};

// A point on the unit circle. Multiplied out by hand: std::complex's product also recovers
// infinities, which no phasor reaches and which cost more than the product itself.
struct Phasor {
    double re;
    double im;

    Phasor operator*(const Phasor& other) const {
        return {re * other.re - im * other.im, re * other.im + im * other.re};
    }
};

// One sample's turn at this frequency.
Phasor TurnFor(float frequency) {
    const double angle = 2.0 * std::numbers::pi * static_cast<double>(frequency) / ToneSynthesizer::kSampleRate;
    return {std::cos(angle), std::sin(angle)};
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
    // The fundamental is a unit phasor turned once a sample, and each partial is a power of it: a
    // sample costs a few multiplications instead of a sine per partial, which made start-up slow.
    Phasor phasor{1.0, 0.0};
    Phasor turn = TurnFor(tone.frequency);
    Envelope envelope(timbre, tone.duration);
    for (std::size_t i = first; i < last; ++i) {
        const float t = static_cast<float>(i - first) / kSampleRate;
        float value = 0.0f;
        Phasor partial = phasor;
        for (const float amplitude : timbre.harmonics) {
            value += amplitude * static_cast<float>(partial.im);
            partial = partial * phasor;
        }
        samples[i] += tone.gain * envelope.Next(t) * value;
        if (endFrequency != tone.frequency)
            turn = TurnFor(tone.frequency + (endFrequency - tone.frequency) * (t / tone.duration));
        phasor = phasor * turn;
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
