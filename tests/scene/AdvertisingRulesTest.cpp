/*
 * Checks when the game shows an interstitial and how often it asks for a banner, by playing
 * through GameSession and reading the counters of HouseAdService. Each interstitial case is a list
 * of steps that Play carries out with button presses and clock jumps, with the expected total
 * after each step. The banner cases choose through the settings which requests fail, then count
 * the requests at set moments after the launch.
 */
#include <ostream>
#include <string>
#include <vector>

#include "engine/Log.hpp"
#include "support/GameSession.hpp"

namespace voxtrench::testing {
namespace {

enum class Step { Win, Loss, Quit, NextLevel, FailNextLoad };

struct AdStep {
    Step step;
    // Wall-clock minutes that pass at the result, before the tap that returns to the title.
    double minutesAtResult;
    // The running total since the case began, not the number this step adds.
    int shownAfter;
};

struct InterstitialCase {
    const char* label;
    std::vector<AdStep> steps;
};

// GoogleTest finds this overload through the type's namespace and prints the label instead of the
// struct's raw bytes.
void PrintTo(const InterstitialCase& rule, std::ostream* out) {
    *out << rule.label;
}

// In NotAgainWithinTheInterval the second win shows a card, the loss 1.8 minutes later does not,
// and 0.2 minutes more complete the two minutes, so the next loss does. A quit shows nothing and
// leaves the elapsed time standing, so the loss after it can show a card without more waiting.
const InterstitialCase kInterstitialCases[] = {
    {"OneWinIsNotEnough", {{Step::Win, 0, 0}, {Step::Loss, 0, 0}, {Step::Loss, 3, 0}}},
    {"TheSecondWinShowsOneThenALossCounts", {{Step::Win, 0, 0}, {Step::Win, 0, 1}, {Step::Loss, 2.5, 2}}},
    // A game with its shutters takes a few seconds; the interval is two minutes.
    {"NotAgainWithinTheInterval", {{Step::Win, 0, 0}, {Step::Win, 0, 1}, {Step::Loss, 1.8, 1}, {Step::Loss, 0.2, 2}}},
    {"QuittingNeverShowsOne", {{Step::Win, 0, 0}, {Step::Win, 0, 1}, {Step::Quit, 3, 1}, {Step::Loss, 0, 2}}},
    {"OnlyTheWinsOfTheCurrentLevelCount",
     {{Step::Win, 0, 0},
      {Step::Win, 0, 1},
      {Step::NextLevel, 0, 1},
      {Step::Loss, 3, 1},
      {Step::Win, 3, 1},
      {Step::Win, 3, 2}}},
    {"OneNotLoadedIsSkippedWithoutRecordingTheTime",
     {{Step::Win, 0, 0}, {Step::Win, 0, 1}, {Step::FailNextLoad, 0, 1}, {Step::Loss, 3, 1}, {Step::Loss, 0, 2}}},
};

class InterstitialRuleTest : public GameSession, public ::testing::WithParamInterface<InterstitialCase> {
protected:
    void SetUp() override {
        GameSession::SetUp();
        Wait(2.0);
    }

    HouseAdService& Ads() { return session->Platform().Ads(); }
    // Takes minutes and advances the platform's clock in seconds: 1.8 becomes 108.
    void MinutesPass(double minutes) { session->Platform().Clock().Advance(minutes * 60.0); }

    // A failed ASSERT leaves only this function, so the caller has to wrap the call to stop the
    // test as well.
    void Play(const AdStep& step) {
        switch (step.step) {
            case Step::Win:
            case Step::Loss:
                EnterAgain();
                step.step == Step::Win ? PlayToClear() : PlayToLoss();
                MinutesPass(step.minutesAtResult);
                BackToTitle();
                break;
            case Step::Quit:
                EnterAgain();
                // Digs once so that a game is under way, then leaves from the play screen without
                // reaching a result.
                ASSERT_TRUE(Press(GameUIButton::DIG));
                MinutesPass(step.minutesAtResult);
                ASSERT_TRUE(Press(GameUIButton::BACK_TO_TITLE));
                Wait(1.7);
                ASSERT_EQ(Scene(), GameScene::TITLE);
                break;
            case Step::NextLevel:
                ASSERT_TRUE(Press(GameUIButton::FOLLOWING_LEVEL));
                Wait(0.7);
                break;
            case Step::FailNextLoad:
                // Loading happens on entering a stage, so this step has to come before the game
                // whose card should be missing.
                Ads().InterstitialFailures().FailNext(1, HouseAdService::kNoFill);
                break;
        }
    }

    engine::LogCapture quietLog;
};

TEST_P(InterstitialRuleTest, ShowsOnlyWhatTheRateRuleAllows) {
    const auto& steps = GetParam().steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        ASSERT_NO_FATAL_FAILURE(Play(steps[i]));
        EXPECT_EQ(Ads().InterstitialsShown(), steps[i].shownAfter);
        // Closed only after the count is checked, so that the next step starts with no card
        // showing.
        if (Ads().InterstitialShowing()) {
            ASSERT_TRUE(session->CloseInterstitial());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachRule, InterstitialRuleTest, ::testing::ValuesIn(kInterstitialCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Not driven by the table, so GetParam must not be called here. The second game stays at its
// result, and the way back is pressed by hand to look inside the shutter's movement: still running
// after 1.4 s, over after 1.7 s.
TEST_F(InterstitialRuleTest, TheCardComesOnlyOnceTheShutterHasOpenedAgain) {
    for (int game = 0; game < 2; ++game) {
        EnterAgain();
        PlayToClear();
        if (game == 0) BackToTitle();
    }
    Wait(1.1);
    ASSERT_TRUE(session->PressRankingClose());
    ASSERT_TRUE(Press(GameUIButton::BACKGROUND));
    Wait(1.4);
    EXPECT_TRUE(Flags().EnterStageAnimating);
    EXPECT_EQ(Ads().InterstitialsShown(), 0);
    Wait(0.3);
    EXPECT_FALSE(Flags().EnterStageAnimating);
    EXPECT_EQ(Ads().InterstitialsShown(), 1);
    EXPECT_TRUE(Ads().InterstitialShowing());
    EXPECT_EQ(Ads().InterstitialRequests(), 2) << "one load per stage entered";
}

// The banner is asked for again a minute after each request until one loads.
struct BannerCase {
    const char* label;
    // Either none, all, or how many requests fail before one loads: 2 makes the third succeed.
    const char* failures;
    // Requests made by 0.5, 1.5, 2.5 and 4.5 minutes after the launch.
    std::vector<int> requests;
    int loaded;
};

void PrintTo(const BannerCase& banner, std::ostream* out) {
    *out << banner.label;
}

// With a request at launch and one each minute, a banner that fails every time has been asked for
// at 0, 1, 2, 3 and 4 minutes, hence 5 by minute 4.5. Once one loads the number stands still.
const BannerCase kBannerCases[] = {
    {"LoadsAtOnce", "none", {1, 1, 1, 1}, 1},
    {"NeverLoads", "all", {1, 2, 3, 5}, 0},
    {"LoadsAtTheThirdRequest", "2", {1, 2, 3, 3}, 1},
};

class BannerRetryTest : public GameSession, public ::testing::WithParamInterface<BannerCase> {
protected:
    void SetUp() override {
        // The failures must be in the settings at the start, because the first request goes out at
        // launch.
        Start({}, SettingsFrom(std::string("HouseAdBannerFailures = ") + GetParam().failures + "\n"));
    }
    engine::LogCapture quietLog;
};

TEST_P(BannerRetryTest, AsksAgainOnceAMinuteWhileNoneHasLoaded) {
    const HouseAdService& ads = session->Platform().Ads();
    const double minutes[] = {0.5, 1.5, 2.5, 4.5};
    double elapsed = 0.0;
    for (std::size_t i = 0; i < std::size(minutes); ++i) {
        SCOPED_TRACE(std::to_string(minutes[i]) + " minutes");
        // The moments count from the launch, so only the difference is waited: 0.5, 1, 1 and 2
        // minutes. They fall halfway between two requests, which keeps small timing shifts from
        // changing the count.
        Wait((minutes[i] - elapsed) * 60.0);
        elapsed = minutes[i];
        EXPECT_EQ(ads.BannerRequests(), GetParam().requests[i]);
    }
    EXPECT_EQ(ads.BannersLoaded(), GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(EachLoadOutcome, BannerRetryTest, ::testing::ValuesIn(kBannerCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace voxtrench::testing
