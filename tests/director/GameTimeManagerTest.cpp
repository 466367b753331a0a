/*
 * Checks the play time's text, its score and its starting and stopping, with the time moved by the
 * steps given to runtime.Frame. The fixture hangs a label and its observer on the holders, and the
 * tests either set passedTime directly or let frames add to it.
 */
#include <gtest/gtest.h>

#include "core/GameConverter.hpp"
#include "director/GameTimeManagerObserver_TimeText.hpp"
#include "support/HolderFixture.hpp"

namespace voxtrench {
namespace {

class GameTimeTest : public testing::HolderFixture {
protected:
    void SetUp() override {
        HolderFixture::SetUp();
        engine::Node& node = scene->CreateNode("Time");
        label = &node.AddComponent<engine::TextLabel>();
        node.AddComponent<GameTimeManagerObserver_TimeText>().timeText = label;
        // Awakes the observer only after its label has been set.
        scene->AwakePending();
        timer = GameTimeManager::Instance();
    }

    engine::TextLabel* label = nullptr;
    GameTimeManager* timer = nullptr;
};

TEST_F(GameTimeTest, OnScreenTimeIsCutToTheMillisecond) {
    struct Case {
        float seconds;
        const char* text;
    };
    const Case cases[] = {{0.0f, "00:00:000"},   {59.9999f, "00:59:999"}, {60.0f, "01:00:000"},
                          {65.25f, "01:05:250"}, {65.042f, "01:05:041"}, {6000.0f, "100:00:000"}};
    // The frame lets the observer write the label; the score is converted separately and must give
    // the same text, so 59.9999 s reads 00:59:999 in both.
    for (const Case& c : cases) {
        timer->passedTime = c.seconds;
        runtime.Frame(0.016f);
        EXPECT_EQ(label->text, c.text) << c.seconds;
        EXPECT_EQ(GameConverter::ConvertToString(timer->GetTimeScore()), c.text) << "score and screen agree";
    }
}

TEST_F(GameTimeTest, ScoreIsCutNotRounded) {
    timer->passedTime = 12.3456f;
    // The last digit is dropped: 12.3456 s is 12,345 ms, not 12,346.
    EXPECT_EQ(timer->GetTimeScore(), TimeSpan::FromMilliseconds(12'345));
}

TEST_F(GameTimeTest, RunsOnlyWhileOnAndContinuesAfterAStop) {
    runtime.Frame(0.5f);
    EXPECT_EQ(timer->passedTime, 0.0f);
    timer->StartTimer();
    runtime.Frame(0.25f);
    runtime.Frame(0.25f);
    EXPECT_FLOAT_EQ(timer->passedTime, 0.5f);
    timer->StopTimer();
    // This second passes while the timer is stopped; if it counted, the final time would be 1.75
    // instead of 0.5 + 0.25 = 0.75.
    runtime.Frame(1.0f);
    timer->StartTimer();
    runtime.Frame(0.25f);
    EXPECT_FLOAT_EQ(timer->passedTime, 0.75f) << "a restart without a reset continues";
    // Resetting must also switch the running timer off, not just clear its time.
    timer->ResetTime();
    EXPECT_FALSE(timer->isOn);
    EXPECT_EQ(timer->passedTime, 0.0f);
}

}  // namespace
}  // namespace voxtrench
