/*
 * Checks the game's sound through a headless audio device that keeps a record of plays and stops.
 * Two tests press the one sound button and follow the music source, the button's picture and the
 * effects; the parameterized one steps through the levels and compares the music's pitch. Plays
 * are taken from the record before a step that is to be judged, so that earlier clips are not
 * counted with it.
 */
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/GameSprite.hpp"
#include "engine/Log.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/ui/Image.hpp"
#include "support/GameSession.hpp"

namespace voxtrench::testing {
namespace {

class SoundSceneTest : public GameSession {
protected:
    const engine::AudioSource& Music() const { return *FindNode("BGM")->GetComponent<engine::AudioSource>(); }
    const engine::Sprite* BgmButtonPicture() const {
        return FindNode("BgmButton")->GetComponent<engine::Image>()->sprite;
    }
    const GameSprite& Sprites() const { return *GameSprite::Instance(); }
    static int Count(const std::vector<std::string>& plays, const char* clip) {
        return static_cast<int>(std::count(plays.begin(), plays.end(), clip));
    }
    // Whether the music was stopped since the last look.
    bool MusicStopped() const {
        const auto& events = session->Audio().Events();
        return std::any_of(events.begin(), events.end(), [this](const HeadlessAudioDevice::Event& event) {
            // The source is compared by its address, so the stop of another source does not count
            // as the music's.
            return event.kind == HeadlessAudioDevice::Kind::Stop && event.source == &Music();
        });
    }

    engine::LogCapture quietLog;
};

TEST_F(SoundSceneTest, OneSwitchSilencesTheMusicAndEveryEffect) {
    Wait(2.0);
    ASSERT_EQ(BgmButtonPicture(), Sprites().bgmOnSprite);
    TakePlays();

    ASSERT_TRUE(Press(GameUIButton::BGM));
    EXPECT_TRUE(MusicStopped());
    EXPECT_FALSE(Music().IsEnabled());
    EXPECT_EQ(BgmButtonPicture(), Sprites().bgmOffSprite);
    // The level is changed from Easy to Normal while the sound is off, which the pitch check
    // further down relies on.
    ASSERT_TRUE(Press(GameUIButton::FOLLOWING_LEVEL));
    Wait(0.7);
    ASSERT_TRUE(Press(GameUIButton::INFORMATION));
    EXPECT_TRUE(TakePlays().empty()) << "no effect while the sound is off";
    Wait(1.1);
    ASSERT_TRUE(session->PressPanel("Information", "BACKGROUND"));
    Wait(1.1);

    ASSERT_TRUE(Press(GameUIButton::BGM));
    EXPECT_TRUE(Music().IsEnabled());
    EXPECT_EQ(BgmButtonPicture(), Sprites().bgmOnSprite);
    const auto plays = TakePlays();
    // The whole list is compared: effects held back while the sound was off must not be played
    // late.
    EXPECT_EQ(plays, std::vector<std::string>{"bgm"}) << "the music starts over";
    // Normal's pitch, not the 0.9 of Easy at which the music was switched off.
    EXPECT_FLOAT_EQ(Music().Pitch(), 1.0f) << "at the pitch of the level now chosen";
    ASSERT_TRUE(Press(GameUIButton::FOLLOWING_LEVEL));
    // Counted by clip, so anything else played with the press does not matter.
    EXPECT_EQ(Count(TakePlays(), "se_stage_select"), 1);
}

TEST_F(SoundSceneTest, TheSwitchActsAtOnceDuringAShutter) {
    Wait(2.0);
    ASSERT_TRUE(Press(GameUIButton::BACKGROUND));
    ASSERT_TRUE(Flags().EnterStageAnimating);
    ASSERT_TRUE(Press(GameUIButton::BGM));
    EXPECT_FALSE(Music().IsEnabled());
    EXPECT_EQ(BgmButtonPicture(), Sprites().bgmOffSprite);
    // Lets the shutter finish and drops its plays, so that the silence below is that of the arrow
    // press in the stage: the switch made in mid-shutter still holds there.
    Wait(2.0);
    TakePlays();
    ASSERT_TRUE(Press(GameUIButton::UP_X));
    EXPECT_TRUE(TakePlays().empty());
}

struct PitchCase {
    const char* label;
    std::vector<GameUIButton> arrows;
    float pitch;
};

void PrintTo(const PitchCase& pitch, std::ostream* out) {
    *out << pitch.label;
}

class MusicPitchTest : public SoundSceneTest, public ::testing::WithParamInterface<PitchCase> {};

constexpr GameUIButton kNext = GameUIButton::FOLLOWING_LEVEL;
constexpr GameUIButton kBack = GameUIButton::PREVIOUS_LEVEL;

// Each test starts at Easy with 0.9, and each level up adds 0.1. Three steps on and one back are
// two levels up: 0.9 + 0.2 = 1.1 for "HardFromExpert".
const PitchCase kPitches[] = {
    {"Easy", {}, 0.9f},
    {"Normal", {kNext}, 1.0f},
    {"Hard", {kNext, kNext}, 1.1f},
    {"Expert", {kNext, kNext, kNext}, 1.2f},
    {"ExpertAndBackToEasy", {kNext, kNext, kNext, kBack, kBack, kBack}, 0.9f},
    {"HardFromExpert", {kNext, kNext, kNext, kBack}, 1.1f},
};

TEST_P(MusicPitchTest, FollowsTheLevelChosenAndStaysThroughAGame) {
    Wait(2.0);
    for (GameUIButton arrow : GetParam().arrows) {
        ASSERT_TRUE(Press(arrow));
        Wait(0.7);
    }
    EXPECT_FLOAT_EQ(Music().Pitch(), GetParam().pitch);
    EXPECT_FALSE(MusicStopped()) << "only the pitch changes";

    // A lost game and the way back to the title must not reset the pitch to that of Easy.
    EnterAgain();
    PlayToLoss();
    BackToTitle();
    EXPECT_FLOAT_EQ(Music().Pitch(), GetParam().pitch);
}

INSTANTIATE_TEST_SUITE_P(EachLevel, MusicPitchTest, ::testing::ValuesIn(kPitches),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace voxtrench::testing
