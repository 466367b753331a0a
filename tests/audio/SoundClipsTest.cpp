/*
 * Checks the built-in sound clips purely as sample data, without an audio device. The clips come
 * from SoundClips as a list of effects, a single music clip and a lookup by SE. The tests hold
 * them to limits on loudness, length, silent ends and unique names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "scene/SoundClips.hpp"

namespace voxtrench {
namespace {

// Starts from zero, so an empty clip gives 0. A NaN sample loses the comparison in std::max and
// goes unnoticed here, which is why finiteness is tested separately.
float Peak(const engine::AudioClip& clip) {
    float peak = 0.0f;
    for (float s : clip.samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

TEST(SoundClipsTest, EveryClipIsAudibleUnclippedAndNamedOnce) {
    std::set<std::string> names;
    // A failed ASSERT inside this lambda leaves only the lambda, so the remaining clips are still
    // checked.
    auto check = [&](const engine::AudioClip& clip) {
        SCOPED_TRACE(clip.name);
        EXPECT_TRUE(names.insert(clip.name).second);
        ASSERT_FALSE(clip.samples.empty());
        EXPECT_GT(Peak(clip), 0.5f);
        EXPECT_LE(Peak(clip), 1.0f);
        EXPECT_TRUE(std::all_of(clip.samples.begin(), clip.samples.end(),
                                [](float s) { return std::isfinite(s); }));
    };
    ASSERT_EQ(SoundClips::Effects().size(), 11u);
    for (const auto& clip : SoundClips::Effects())
        check(clip);
    check(SoundClips::Music());
}

TEST(SoundClipsTest, EffectsAreShortAndTheMusicIsALongLoop) {
    for (const auto& clip : SoundClips::Effects()) {
        // The limit scales with the clip's own rate: at 44100 samples per second it would be 88200
        // samples.
        EXPECT_LE(clip.samples.size(), static_cast<std::size_t>(2 * clip.sampleRate)) << clip.name;
    }
    const auto& music = SoundClips::Music();
    EXPECT_GE(music.samples.size(), static_cast<std::size_t>(4 * music.sampleRate));
}

TEST(SoundClipsTest, EveryClipEndsInSilenceSoThatRestartsAndLoopsDoNotClick) {
    auto ends = [](const engine::AudioClip& clip) {
        return std::abs(clip.samples.front()) < 0.01f && std::abs(clip.samples.back()) < 0.01f;
    };
    for (const auto& clip : SoundClips::Effects())
        EXPECT_TRUE(ends(clip)) << clip.name;
    EXPECT_TRUE(ends(SoundClips::Music()));
}

TEST(SoundClipsTest, EffectIsLookedUpBySE) {
    EXPECT_EQ(SoundClips::Effect(SE::STAGE_SELECT).name, "se_stage_select");
    EXPECT_EQ(SoundClips::Effect(SE::SETTING_OUT).name, "se_setting_out");
}

}  // namespace
}  // namespace voxtrench
