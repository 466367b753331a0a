/*
 * Checks the play time from three sides: its text on screen, the score taken from it, and how it
 * runs against a real clock. GameTimeTest adds a label and its observer to the holders, so a test
 * can set passedTime, run a frame and read the text. PlayClockTest replaces the runtime's real
 * clock with a number it moves itself, which lets stalls and long games be played without waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>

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
        // The observer has its label by now, so it is complete when it awakes.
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
    // 65.042f is stored slightly below 65.042, so cutting gives 041. Minutes are not carried into
    // hours: 6000 s shows as 100:00:000.
    const Case cases[] = {{0.0f, "00:00:000"},   {59.9999f, "00:59:999"}, {60.0f, "01:00:000"},
                          {65.25f, "01:05:250"}, {65.042f, "01:05:041"},  {6000.0f, "100:00:000"}};
    for (const Case& c : cases) {
        timer->passedTime = c.seconds;
        runtime.Frame(0.016f);
        EXPECT_EQ(label->text, c.text) << c.seconds;
        EXPECT_EQ(GameConverter::ConvertToString(timer->GetTimeScore()), c.text) << "score and screen agree";
    }
}

TEST_F(GameTimeTest, ScoreIsCutNotRounded) {
    // Rounding would give 12,346 ms.
    timer->passedTime = 12.3456f;
    EXPECT_EQ(timer->GetTimeScore(), TimeSpan::FromMilliseconds(12'345));
}

// The sessions hand the frames a step cut to a tenth of a second, for the animations; the play
// time reads the real clock, which here the test moves.
class PlayClockTest : public GameTimeTest {
protected:
    void SetUp() override {
        GameTimeTest::SetUp();
        // The clock reads the member at each call, so moving now is enough to move real time.
        runtime.SetRealClock([this] { return now; });
    }
    void FrameAfter(double seconds) {
        now += seconds;
        // The clock moves by the full time but the frame's step stops at 0.1 s, so a timer that
        // summed steps would fall behind.
        runtime.Frame(std::min(static_cast<float>(seconds), 0.1f));
    }
    void Frames(int count, double each) {
        for (int i = 0; i < count; ++i)
            FrameAfter(each);
    }

    double now = 100.0;
};

TEST_F(PlayClockTest, RunsOnlyWhileOnAndContinuesAfterAStop) {
    FrameAfter(0.5);
    EXPECT_EQ(timer->passedTime, 0.0f);
    timer->StartTimer();
    // The two steps handed over add up to only 0.2 s, while the clock moves 0.5 s.
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(timer->passedTime, 0.5f);
    timer->StopTimer();
    FrameAfter(1.0);
    EXPECT_FLOAT_EQ(timer->passedTime, 0.5f) << "a stopped timer keeps its time";
    timer->StartTimer();
    FrameAfter(0.25);
    EXPECT_FLOAT_EQ(timer->passedTime, 0.75f) << "a restart without a reset continues";
    timer->ResetTime();
    EXPECT_FALSE(timer->isOn);
    EXPECT_EQ(timer->passedTime, 0.0f);
}

TEST_F(PlayClockTest, MeasuresTheRealTimeWhateverTheFramesDo) {
    struct Case {
        const char* name;
        double stall;  // seconds without a frame, right after the one of the first dig
        int frames;    // then frames of `each` seconds
        double each;
        float expected;
    };
    // The frame that starts the timer adds nothing, so the expected time is stall + frames * each:
    // 3 + 60/60 = 4 s for the first case. At five frames a second the capped steps would sum to 5
    // s instead of 10.
    const Case cases[] = {
        {"a suspended program", 3.0, 60, 1.0 / 60.0, 4.0f},
        {"a hidden page for a minute", 60.0, 30, 1.0 / 30.0, 61.0f},
        {"five frames a second", 0.0, 50, 0.2, 10.0f},
        {"an hour at sixty frames a second", 0.0, 216'000, 1.0 / 60.0, 3600.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stops the timer and clears its time, so the cases do not add up.
        timer->ResetTime();
        // Posted rather than called, so that the timer starts inside the next frame, as in the
        // test of the first dig below.
        runtime.Post([this] { timer->StartTimer(); });
        FrameAfter(1.0 / 60.0);
        FrameAfter(c.stall);
        Frames(c.frames, c.each);
        EXPECT_NEAR(timer->passedTime, c.expected, 0.001f);
    }
}

TEST_F(PlayClockTest, TheFrameOfTheFirstDigStartsAtZero) {
    runtime.Post([this] { timer->StartTimer(); });
    FrameAfter(5.0);
    EXPECT_EQ(timer->passedTime, 0.0f) << "the time before the dig is not play time";
    FrameAfter(0.5);
    EXPECT_FLOAT_EQ(timer->passedTime, 0.5f);
}

}  // namespace
}  // namespace voxtrench
