/*
 * Renders clips with ToneSynthesizer::Render and measures the samples instead of comparing them
 * with stored audio. Each test builds voices from a timbre and a list of notes, then counts zero
 * crossings for pitch, takes peaks for loudness or looks for exact zeros. Windows are given as
 * sample indices at 44100 samples per second, so 11025 is a quarter of a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/ToneSynthesizer.hpp"

namespace voxtrench::engine {
namespace {

// Upward zero crossings per second: the pitch of a pure tone.
float Frequency(const AudioClip& clip, std::size_t from, std::size_t to) {
    // A crossing needs a sample below zero followed by one at or above it, so zeros count none.
    // For 440 Hz over 22050 samples, 220 crossings * 44100 / 22050 gives 440; one crossing more or
    // less shifts that by 2 Hz.
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        crossings += clip.samples[i - 1] < 0.0f && clip.samples[i] >= 0.0f;
    }
    return static_cast<float>(crossings) * clip.sampleRate / static_cast<float>(to - from);
}

// Rises in a millisecond and falls with a time constant of 100 s, so loudness hardly changes
// within a one-second clip.
const Timbre kPure{{1.0f}, 0.001f, 100.0f};

TEST(ToneSynthesizerTest, ToneSoundsAtItsPitchOnlyWhileItLasts) {
    const Voice voices[] = {{kPure, {{0.25f, 0.5f, 440.0f}}}};
    const AudioClip clip = ToneSynthesizer::Render("a", 1.0f, voices);
    ASSERT_EQ(clip.samples.size(), 44100u);
    EXPECT_NEAR(Frequency(clip, 11025, 33075), 440.0f, 5.0f);
    auto silent = [&](std::size_t from, std::size_t to) {
        return std::all_of(clip.samples.begin() + from, clip.samples.begin() + to, [](float s) { return s == 0.0f; });
    };
    EXPECT_TRUE(silent(0, 11025));
    // Starts one sample after the note's end at 33075, which leaves room for rounding there.
    EXPECT_TRUE(silent(33076, 44100));
    EXPECT_NEAR(*std::max_element(clip.samples.begin(), clip.samples.end()), ToneSynthesizer::kPeak, 1e-3f);
}

TEST(ToneSynthesizerTest, GlideMovesThePitchAndNotesPastTheEndAreCut) {
    const Voice voices[] = {{kPure, {{0.0f, 1.0f, 200.0f, 1.0f, 800.0f}, {0.9f, 5.0f, 300.0f}}}};
    const AudioClip clip = ToneSynthesizer::Render("glide", 1.0f, voices);
    ASSERT_EQ(clip.samples.size(), 44100u);
    // The glide runs from 200 to 800 Hz. The bounds are loose, and the late window stops at 39690,
    // where the second note begins at 0.9 s.
    EXPECT_LT(Frequency(clip, 0, 8820), 320.0f);
    EXPECT_GT(Frequency(clip, 30870, 39690), 550.0f);
}

struct PartialCase {
    const char* name;
    std::vector<float> harmonics;
    float fundamental;
    float heard;
};

class PartialsTest : public ::testing::TestWithParam<PartialCase> {};

// A timbre of a single overtone sounds at that multiple of the note's pitch, for as long as it lasts.
TEST_P(PartialsTest, EachPartialSoundsAtItsMultipleOfThePitch) {
    const PartialCase& c = GetParam();
    const Voice voices[] = {{{c.harmonics, 0.001f, 100.0f}, {{0.0f, 8.0f, c.fundamental}}}};
    const AudioClip clip = ToneSynthesizer::Render(c.name, 8.0f, voices);
    // The window is 44100 samples, exactly one second, so the crossing count is the frequency.
    EXPECT_NEAR(Frequency(clip, 4410, 48510), c.heard, 5.0f);
    EXPECT_NEAR(Frequency(clip, 300000, 344100), c.heard, 5.0f) << "still in tune late in a long note";
}

INSTANTIATE_TEST_SUITE_P(Timbres, PartialsTest,
                         ::testing::Values(PartialCase{"Fundamental", {1.0f}, 330.0f, 330.0f},
                                           PartialCase{"Second", {0.0f, 1.0f}, 220.0f, 440.0f},
                                           PartialCase{"Fifth", {0.0f, 0.0f, 0.0f, 0.0f, 1.0f}, 130.0f, 650.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The loudest sample within [from, to) seconds.
float Peak(const AudioClip& clip, float from, float to) {
    const auto at = [&](float seconds) {
        return clip.samples.begin() + static_cast<std::ptrdiff_t>(seconds * clip.sampleRate);
    };
    float peak = 0.0f;
    for (auto sample = at(from); sample != at(to); ++sample)
        peak = std::max(peak, std::abs(*sample));
    return peak;
}

TEST(ToneSynthesizerTest, ANoteFallsByItsTimeConstantOnceItHasRisen) {
    const Voice voices[] = {{{{1.0f}, 0.05f, 0.2f}, {{0.0f, 1.0f, 100.0f}}}};
    const AudioClip clip = ToneSynthesizer::Render("fall", 1.0f, voices);
    // Each window lasts 10 ms, one period of 100 Hz, so it holds a full crest. Ratios cancel the
    // clip's overall scaling. From 0.05 to 0.25 s is one time constant of 0.2 s, and to 0.85 s is
    // four.
    EXPECT_LT(Peak(clip, 0.0f, 0.01f), 0.3f * Peak(clip, 0.05f, 0.06f)) << "still rising";
    EXPECT_NEAR(Peak(clip, 0.25f, 0.26f) / Peak(clip, 0.05f, 0.06f), std::exp(-1.0f), 0.02f);
    EXPECT_NEAR(Peak(clip, 0.85f, 0.86f) / Peak(clip, 0.05f, 0.06f), std::exp(-4.0f), 0.005f);
}

TEST(ToneSynthesizerTest, SilenceStaysSilent) {
    const AudioClip clip = ToneSynthesizer::Render("rest", 0.1f, {});
    EXPECT_EQ(clip.samples.size(), 4410u);
    // The exact comparison would also fail on NaN.
    EXPECT_TRUE(std::all_of(clip.samples.begin(), clip.samples.end(), [](float s) { return s == 0.0f; }));
}

}  // namespace
}  // namespace voxtrench::engine
