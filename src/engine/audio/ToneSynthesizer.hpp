#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace voxtrench::engine {

// One note: when it sounds, for how long, at which pitch (gliding to endFrequency when that is
// set) and how loud relative to the others.
struct Tone {
    float start = 0.0f;
    float duration = 0.0f;
    float frequency = 440.0f;
    float gain = 1.0f;
    float endFrequency = 0.0f;
};

// The colour of a voice: its partials' amplitudes (fundamental first), how fast a note speaks
// and the time constant of its fall.
struct Timbre {
    std::vector<float> harmonics{1.0f};
    float attack = 0.005f;
    float decay = 0.3f;
};

struct Voice {
    Timbre timbre;
    std::vector<Tone> tones;
};

// Renders notes into a clip, so that a game can ship its sounds as code instead of files.
class ToneSynthesizer {
  public:
    static constexpr int kSampleRate = 44100;
    // Loud enough to hear, with head room for sources that overlap.
    static constexpr float kPeak = 0.8f;

    // Notes past `length` seconds are cut off; every note fades out within its own duration,
    // so a clip that loops has no click at the seam.
    static AudioClip Render(std::string name, float length, std::span<const Voice> voices);

  private:
    static void AddTone(std::vector<float>& samples, const Timbre& timbre, const Tone& tone);
    static void Normalize(std::vector<float>& samples);
};

}  // namespace voxtrench::engine
