/*
 * Runs the sound part of the scene on a recording device and checks which clips play, at what
 * pitch and from which source. Launch builds the audio objects and runs their first frame; it must
 * come before a test uses bgm, se or music, which are null until then. The helpers for the switch
 * and the level write the shared holder first and then tell the music facade, while effects are
 * asked for directly. The device keeps what reaches it as a list of events, so tests clear it
 * before the action whose events they want to see.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/headless/HeadlessPlatform.hpp"
#include "audio/BgmFacade.hpp"
#include "audio/SEFacade.hpp"
#include "backends/memory/MemoryObjectStore.hpp"
#include "backends/recording/HeadlessAudioDevice.hpp"
#include "scene/Builders.hpp"
#include "support/HolderFixture.hpp"

namespace voxtrench {
namespace {

using Kind = HeadlessAudioDevice::Kind;

class SoundTest : public testing::HolderFixture {
protected:
    void SetUp() override {
        HolderFixture::SetUp();
        // Set before a test launches anything, so the events of the launch are recorded too.
        runtime.SetAudioDevice(&device);
    }
    // The device goes before the fixture's runtime, whose sources would still reach it.
    void TearDown() override { runtime.SetAudioDevice(nullptr); }

    // Builds the audio part of the scene and runs the frame in which it starts.
    void Launch(bool soundOn = true) {
        // Written before the scene is built, so the first frame already finds the switch in this
        // position.
        CurrentBgmSettingManager::Instance()->isBgmOn = soundOn;
        SceneContext context{.scene = *scene, .platform = platform.Get(), .director = nullptr};
        BuildAudio(context);
        bgm = context.facades.bgmFacade;
        se = context.facades.seFacade;
        music = scene->Find("Audio")->Find("BGM")->GetComponent<engine::AudioSource>();
        scene->AwakePending();
        // A frame of zero seconds starts the components without letting time pass.
        runtime.Frame(0.0f);
    }

    // The order matters: SetIsOn takes no argument, so the holder must have the new value by then.
    void SetSound(bool on) {
        CurrentBgmSettingManager::Instance()->isBgmOn = on;
        bgm->SetIsOn();
    }

    void SelectLevel(GameLevel level) {
        CurrentLevelManager::Instance()->CurrentLevel = level;
        bgm->ChangeBgmPitch();
    }

    // Told apart by source, so events of the effects' sources do not count as music.
    std::vector<HeadlessAudioDevice::Event> MusicEvents() const {
        std::vector<HeadlessAudioDevice::Event> found;
        for (const auto& event : device.Events()) {
            if (event.source == music) found.push_back(event);
        }
        return found;
    }

    HeadlessAudioDevice device;
    // Keeps the sound facades' log lines out of the test output.
    engine::LogCapture quietLog;
    // Declared before the platform, which is constructed with it.
    MemoryObjectStore objectStore{1};
    HeadlessPlatform platform{std::filesystem::temp_directory_path(), PreferencesKind::Memory, objectStore};
    BgmFacade* bgm = nullptr;
    SEFacade* se = nullptr;
    engine::AudioSource* music = nullptr;
};

TEST_F(SoundTest, MusicStartsAtLaunchAtTheEasyPitchWhateverTheSwitch) {
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn);
        // Each pass gets a new scene, so the second launch does not find the objects of the first.
        scene = &runtime.CreateScene(soundOn ? "On" : "Off");
        device.Clear();
        Launch(soundOn);
        const auto events = MusicEvents();
        // Exactly two events in this order: the pitch is set before the music plays, so no moment
        // of it sounds at another pitch. The same holds with the sound off.
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].kind, Kind::Pitch);
        EXPECT_FLOAT_EQ(events[0].pitch, 0.9f);
        EXPECT_EQ(events[1].kind, Kind::Play);
        EXPECT_EQ(events[1].clip, "bgm");
        EXPECT_TRUE(music->loop);
    }
}

TEST_F(SoundTest, PitchFollowsTheLevelWithoutRestartingTheMusic) {
    Launch();
    struct Case {
        GameLevel level;
        float pitch;
    };
    // A level outside the four leaves the pitch of the one before.
    const Case cases[] = {{GameLevel::EXPERT, 1.2f},
                          {GameLevel::NORMAL, 1.0f},
                          {GameLevel::HARD, 1.1f},
                          {static_cast<GameLevel>(7), 1.1f},
                          {GameLevel::EASY, 0.9f}};
    device.Clear();
    for (const Case& c : cases) {
        SelectLevel(c.level);
        EXPECT_FLOAT_EQ(music->Pitch(), c.pitch) << static_cast<int>(c.level);
    }
    // No Play or Stop among the events means the music ran on through all five changes.
    for (const auto& event : device.Events())
        EXPECT_EQ(event.kind, Kind::Pitch);
}

// The levels are walked one by one, 0.9, 1.0, 1.1, 1.2 and back, so a pitch that depended on the
// way there would show at the ends.
TEST_F(SoundTest, ThreeArrowsUpAndBackGiveTheEndPitches) {
    Launch();
    for (GameLevel level : {GameLevel::NORMAL, GameLevel::HARD, GameLevel::EXPERT})
        SelectLevel(level);
    EXPECT_FLOAT_EQ(music->Pitch(), 1.2f);
    for (GameLevel level : {GameLevel::HARD, GameLevel::NORMAL, GameLevel::EASY})
        SelectLevel(level);
    EXPECT_FLOAT_EQ(music->Pitch(), 0.9f);
}

TEST_F(SoundTest, EachEffectPlaysItsOwnClipOnItsOwnSource) {
    Launch();
    // In the order of the SE values, because the loop turns its index into the effect.
    const char* const names[] = {"se_stage_select",         "se_enter_stage", "se_dig",
                                 "se_move_cursor",          "se_set_flag",    "se_rotate_field",
                                 "se_rotate_field_reverse", "se_game_clear",  "se_game_over",
                                 "se_setting_in",           "se_setting_out"};
    std::vector<const engine::AudioSource*> sources;
    for (int i = 0; i < 11; ++i) {
        device.Clear();
        se->PlaySE(static_cast<SE>(i));
        ASSERT_EQ(device.Events().size(), 1u) << i;
        EXPECT_EQ(device.Events()[0].kind, Kind::Play);
        EXPECT_EQ(device.Events()[0].clip, names[i]);
        // Compared with every source seen so far, so no two of the eleven effects may share one.
        for (const auto* other : sources)
            EXPECT_NE(device.Events()[0].source, other) << names[i];
        sources.push_back(device.Events()[0].source);
    }
    device.Clear();
    // The values just past either end of the eleven are ignored without an event.
    se->PlaySE(static_cast<SE>(11));
    se->PlaySE(static_cast<SE>(-1));
    EXPECT_TRUE(device.Events().empty());
}

TEST_F(SoundTest, EffectsSoundInTheOrderAskedAndRestartTheirOwnClipOnly) {
    Launch();
    device.Clear();
    se->PlaySE(SE::DIG);
    se->PlaySE(SE::MOVE_CURSOR);
    se->PlaySE(SE::DIG);
    EXPECT_EQ(device.Plays(), (std::vector<std::string>{"se_dig", "se_move_cursor", "se_dig"}));
    // Overlapping is the device's business: nothing is stopped to make room.
    for (const auto& event : device.Events())
        EXPECT_NE(event.kind, Kind::Stop);
    // The first and third events are both DIG: a repeat uses the same source again.
    EXPECT_EQ(device.Events()[0].source, device.Events()[2].source);
}

TEST_F(SoundTest, TheSwitchSilencesMusicAndEffectsAndRestartsTheMusicAtItsPitch) {
    Launch();
    SelectLevel(GameLevel::HARD);
    device.Clear();
    SetSound(false);
    se->PlaySE(SE::DIG);
    se->PlaySE(SE::GAME_CLEAR);
    // The one event is the music's stop; the two effects asked for while the switch is off never
    // reach the device.
    ASSERT_EQ(device.Events().size(), 1u);
    EXPECT_EQ(device.Events()[0].kind, Kind::Stop);
    EXPECT_EQ(device.Events()[0].source, music);
    EXPECT_FALSE(music->IsEnabled());

    device.Clear();
    SetSound(true);
    se->PlaySE(SE::DIG);
    ASSERT_EQ(device.Events().size(), 2u);
    EXPECT_EQ(device.Events()[0].source, music);
    EXPECT_EQ(device.Events()[0].kind, Kind::Play);
    // The HARD pitch chosen before the switch went off comes with the Play event itself. There is
    // no separate pitch event, as the count of two shows.
    EXPECT_FLOAT_EQ(device.Events()[0].pitch, 1.1f);
    EXPECT_EQ(device.Events()[1].clip, "se_dig");
}

TEST_F(SoundTest, EffectsStaySilentUntilTheSwitchIsOn) {
    Launch(false);
    device.Clear();
    se->PlaySE(SE::SETTING_IN);
    EXPECT_TRUE(device.Plays().empty());
    // Only the holder changes here and no facade is told, so PlaySE must read the switch at each
    // call.
    CurrentBgmSettingManager::Instance()->isBgmOn = true;
    se->PlaySE(SE::SETTING_IN);
    EXPECT_EQ(device.Plays(), std::vector<std::string>{"se_setting_in"});
}

}  // namespace
}  // namespace voxtrench
