/*
 * Turns short lists of note numbers into the game's audio clips. Run and Chord lay notes out in
 * time as tones, Effect pairs them with one timbre and has ToneSynthesizer render a clip, and
 * MakeMusic renders two voices together. The public accessors hold the results in function-local
 * statics, so the first caller pays for the rendering and later callers get a reference to the
 * same clip.
 */
#include "scene/SoundClips.hpp"

#include <cmath>

#include "engine/audio/ToneSynthesizer.hpp"

namespace voxtrench {
namespace {

using engine::Timbre;
using engine::Tone;
using engine::ToneSynthesizer;
using engine::Voice;

// Equal temperament from the MIDI note number, A4 = 69 = 440 Hz.
float Hz(int note) {
    // Twelve notes up doubles the frequency: 81 gives 880 Hz, and 60 gives 440 * 2^(-9/12), about
    // 261.6 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

const Timbre kBell{{1.0f, 0.0f, 0.35f, 0.0f, 0.15f}, 0.004f, 0.25f};
const Timbre kPluck{{1.0f, 0.4f, 0.15f}, 0.002f, 0.06f};
const Timbre kSoft{{1.0f, 0.25f, 0.08f}, 0.01f, 0.35f};
const Timbre kReed{{1.0f, 0.6f, 0.45f, 0.3f, 0.2f}, 0.01f, 0.5f};
const Timbre kBass{{1.0f, 0.5f, 0.2f}, 0.01f, 0.6f};

// Notes one after another, each `step` seconds long.
std::vector<Tone> Run(std::initializer_list<int> notes, float step, float gain = 1.0f) {
    std::vector<Tone> tones;
    float start = 0.0f;
    for (int note : notes) {
        // A note of 0 is a rest: it adds no tone, but the start still moves on. With a step of
        // 0.25, {74, 0, 72} sounds at 0 and 0.5 seconds.
        if (note > 0) tones.push_back({start, step, Hz(note), gain});
        start += step;
    }
    return tones;
}

engine::AudioClip Effect(const char* name, float length, Timbre timbre, std::vector<Tone> tones) {
    const Voice voices[] = {{std::move(timbre), std::move(tones)}};
    return ToneSynthesizer::Render(name, length, voices);
}

// Together, so that each chord tone rings for the whole clip.
std::vector<Tone> Chord(std::initializer_list<int> notes, float duration) {
    std::vector<Tone> tones;
    // Unlike in Run, 0 is no rest here; it would become a tone of about 8 Hz.
    for (int note : notes)
        tones.push_back({0.0f, duration, Hz(note), 1.0f});
    return tones;
}

std::vector<engine::AudioClip> MakeEffects() {
    // The order must match the values of SE, since SoundClips::Effect uses the enum value as the
    // index; a clip inserted or moved here alone shifts the sounds after it.
    std::vector<engine::AudioClip> clips;
    clips.push_back(Effect("se_stage_select", 0.14f, kBell, Run({88, 93}, 0.07f)));
    clips.push_back(Effect("se_enter_stage", 0.5f, kSoft, Chord({48, 55, 60, 64}, 0.5f)));
    clips.push_back(Effect("se_dig", 0.12f, kPluck, {{0.0f, 0.12f, Hz(76), 1.0f, Hz(64)}}));
    clips.push_back(Effect("se_move_cursor", 0.05f, kPluck, Run({96}, 0.05f)));
    clips.push_back(Effect("se_set_flag", 0.18f, kBell, Run({79, 86}, 0.09f)));
    clips.push_back(Effect("se_rotate_field", 0.24f, kSoft, Run({72, 76, 79}, 0.08f)));
    clips.push_back(Effect("se_rotate_field_reverse", 0.24f, kSoft, Run({79, 76, 72}, 0.08f)));
    // The last two notes start together at 0.45 and last 0.65, ending exactly at the clip's 1.1
    // seconds.
    clips.push_back(Effect("se_game_clear", 1.1f, kBell,
                           {{0.0f, 0.15f, Hz(72), 1.0f},
                            {0.15f, 0.15f, Hz(76), 1.0f},
                            {0.3f, 0.15f, Hz(79), 1.0f},
                            {0.45f, 0.65f, Hz(84), 1.0f},
                            {0.45f, 0.65f, Hz(76), 0.6f}}));
    clips.push_back(Effect("se_game_over", 0.9f, kReed, Run({67, 63, 60}, 0.3f)));
    clips.push_back(Effect("se_setting_in", 0.3f, kBell, Run({81, 88}, 0.15f)));
    clips.push_back(Effect("se_setting_out", 0.3f, kBell, Run({88, 81}, 0.15f)));
    return clips;
}

engine::AudioClip MakeTapMissed() {
    return Effect("se_tap_missed", 0.14f, kPluck, Run({52, 47}, 0.07f));
}

// Four bars at 120 beats a minute in C major; the last bar leads back to the first, and no note
// crosses the end, so the loop is seamless.
engine::AudioClip MakeMusic() {
    constexpr float kEighth = 0.25f;
    // Both voices must fill the same 8 seconds: 32 melody entries of 0.25, rests included, and 16
    // bass entries of 0.5.
    const Voice voices[] = {
        {kSoft, Run({72, 76, 79, 76, 74, 72, 74, 76, 77, 76, 74, 72, 71, 72, 74, 0,
                     72, 76, 79, 84, 83, 79, 77, 76, 74, 77, 76, 74, 72, 0,  71, 0},
                    kEighth)},
        {kBass, Run({48, 55, 48, 55, 53, 60, 55, 50, 45, 52, 53, 48, 43, 50, 48, 43}, 2 * kEighth, 0.6f)},
    };
    return ToneSynthesizer::Render("bgm", 32 * kEighth, voices);
}

}  // namespace

const engine::AudioClip& SoundClips::Music() {
    static const engine::AudioClip music = MakeMusic();
    return music;
}

const std::vector<engine::AudioClip>& SoundClips::Effects() {
    // The first request for one effect renders them all.
    static const std::vector<engine::AudioClip> effects = MakeEffects();
    return effects;
}

const engine::AudioClip& SoundClips::TapMissed() {
    static const engine::AudioClip missed = MakeTapMissed();
    return missed;
}

const engine::AudioClip& SoundClips::Effect(SE se) {
    // A value beyond the list makes at() throw std::out_of_range.
    return Effects().at(static_cast<std::size_t>(se));
}

}  // namespace voxtrench
