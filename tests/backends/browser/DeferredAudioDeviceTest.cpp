/*
 * Checks an audio device that can take calls before the real one exists. The fixture passes it a
 * factory that counts openings and keeps a pointer to the headless device made, whose recorded
 * events then show which calls got through before and after Open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/browser/DeferredAudioDevice.hpp"
#include "backends/recording/HeadlessAudioDevice.hpp"
#include "engine/audio/AudioSource.hpp"

namespace voxtrench {
namespace {

class DeferredAudioDeviceTest : public ::testing::Test {
protected:
    DeferredAudioDeviceTest() {
        music.clip = &musicClip;
        music.loop = true;
        effect.clip = &effectClip;
        other.clip = &otherClip;
        other.loop = true;
    }

    // The opened device's starts, by clip.
    std::vector<std::string> Plays() const { return opened ? opened->Plays() : std::vector<std::string>{}; }

    engine::AudioClip musicClip{"music", 44100, {0.1f}};
    engine::AudioClip effectClip{"dig", 44100, {0.1f}};
    engine::AudioClip otherClip{"other", 44100, {0.1f}};
    engine::AudioSource music;
    engine::AudioSource effect;
    engine::AudioSource other;
    // Not owned: the factory hands the device over to its caller and keeps only this pointer. It
    // stays null until Open, which is why Plays checks it.
    HeadlessAudioDevice* opened = nullptr;
    int opens = 0;
    // Declared last because the factory writes to opens and opened, which must already be
    // initialised.
    DeferredAudioDevice device{[this] {
        ++opens;
        auto made = std::make_unique<HeadlessAudioDevice>();
        opened = made.get();
        return made;
    }};
};

TEST_F(DeferredAudioDeviceTest, LoopsStillPlayingStartWhenItOpensAndEffectsBeforeAreLetGo) {
    device.Play(effect);
    device.Play(music);
    // Playing the same loop twice while waiting must still give one start after Open.
    device.Play(music);
    music.SetPitch(1.2f);
    device.SetPitch(music, 1.2f);
    EXPECT_EQ(opens, 0) << "nothing is made before it opens";

    device.Open();
    EXPECT_EQ(Plays(), std::vector<std::string>{"music"});
    EXPECT_FLOAT_EQ(opened->Events().back().pitch, 1.2f) << "at the pitch it was given meanwhile";
}

TEST_F(DeferredAudioDeviceTest, LoopsStoppedOrGoneBeforeItOpensStayQuiet) {
    device.Play(music);
    device.Play(other);
    device.Stop(music);
    device.Forget(other);
    device.Open();
    EXPECT_TRUE(Plays().empty());
}

TEST_F(DeferredAudioDeviceTest, OnceOpenEverythingGoesStraightToTheDeviceWhichOpensOnlyOnce) {
    device.Open();
    device.Open();
    EXPECT_EQ(opens, 1);
    device.Play(effect);
    device.Play(music);
    device.SetPitch(music, 0.9f);
    device.Stop(music);
    // The four events are two starts, one pitch change and one stop, in call order, so indexes 2
    // and 3 below are the pitch and the stop.
    ASSERT_EQ(opened->Events().size(), 4u);
    EXPECT_EQ(Plays(), (std::vector<std::string>{"dig", "music"}));
    EXPECT_EQ(opened->Events()[2].kind, HeadlessAudioDevice::Kind::Pitch);
    EXPECT_EQ(opened->Events()[3].kind, HeadlessAudioDevice::Kind::Stop);
}

}  // namespace
}  // namespace voxtrench
