#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/headless/HeadlessSession.hpp"
#include "app/headless/SessionDump.hpp"
#include "presentation/MineFieldsAutomaticallyRotator.hpp"
#include "presentation/SpotLightRandomMover.hpp"
#include "services/RankingSceneManager.hpp"
#include "support/GameSession.hpp"
#include "ui/LevelButtonImageFlasher.hpp"
#include "ui/ShareButtonFlasher.hpp"
#include "ui/TextFlasher.hpp"

namespace voxtrench {
namespace {

struct PanelCase {
    GameUIButton opener;
    const char* panel;
    const char* shownName;
};

void PrintTo(const PanelCase& scenario, std::ostream* out) {
    *out << scenario.panel;
}

class HeadlessSessionPanelTest : public testing::GameSession, public ::testing::WithParamInterface<PanelCase> {
protected:
    bool Shown(const std::string& name) {
        const auto shown = SessionDump().Take(*session)["ui"]["shown"];
        return std::find(shown.begin(), shown.end(), name) != shown.end();
    }
};

// A panel's background lies under its window, right where the middle of the background is: the
// press must land where the background shows, or it would take the window and do nothing.
TEST_P(HeadlessSessionPanelTest, APressOnTheBackgroundReachesItAroundTheWindow) {
    Wait(2.0);
    ASSERT_TRUE(Press(GetParam().opener));
    Wait(1.2);
    ASSERT_TRUE(Shown(GetParam().shownName));

    EXPECT_TRUE(session->PressPanel(GetParam().panel, "BACKGROUND"));
    Wait(1.2);
    EXPECT_FALSE(Shown(GetParam().shownName));
}

INSTANTIATE_TEST_SUITE_P(Panels, HeadlessSessionPanelTest,
                         ::testing::Values(PanelCase{GameUIButton::GAME_RECORD, "GameRecord", "gameRecordCanvas"},
                                           PanelCase{GameUIButton::INFORMATION, "Information", "informationCanvas"},
                                           PanelCase{GameUIButton::SHOW_RULE, "ShowRule", "showRuleCanvas"},
                                           PanelCase{GameUIButton::REVIEW, "GameReview", "gameReviewCanvas"}),
                         [](const auto& info) { return std::string(info.param.panel); });

using HeadlessSessionTest = testing::GameSession;

TEST_F(HeadlessSessionTest, APressOnAButtonHiddenUnderAPanelIsRefused) {
    Wait(2.0);
    ASSERT_TRUE(Press(GameUIButton::GAME_RECORD));
    Wait(1.2);
    // The title's arrow is still active beneath the records panel, but no finger can reach it.
    EXPECT_FALSE(Press(GameUIButton::FOLLOWING_LEVEL));
    EXPECT_EQ(CurrentLevelManager::Instance()->CurrentLevel, GameLevel::EASY);
}

// The ranking screen appears at the end of a frame; a tap in the next one comes before the
// screen has started and has nothing to send yet. It must do nothing, and a later tap sends.
TEST_F(HeadlessSessionTest, SendInTheFrameTheRankingAppearsWaitsForTheScreen) {
    EnterStage();
    ASSERT_TRUE(Press(GameUIButton::DIG));
    DigEverySafeCell();
    ASSERT_EQ(Scene(), GameScene::CLEAR_BEFORE_RANKING);
    while (session->Runtime().FindComponent<RankingSceneManager>() == nullptr)
        Frames(1);

    session->PressRankingSend();
    Wait(0.5);
    EXPECT_TRUE(session->PressRankingSend());
    Wait(1.0);
    const auto ranking = SessionDump().Take(*session)["ranking"];
    EXPECT_EQ(ranking["rows"].size(), 1u) << ranking.dump();
}

std::vector<const engine::Node*> FlashingLabels(const engine::Runtime& runtime) {
    std::vector<const engine::Node*> labels;
    for (const auto& scene : runtime.Scenes()) {
        for (const GameUI::TextFlasher* flasher : scene->FindComponents<GameUI::TextFlasher>()) {
            for (const engine::TextLabel* label : {flasher->textLabel, flasher->textComponent})
                if (label) labels.push_back(&label->GetNode());
        }
        for (const GameUI::ShareButtonFlasher* flasher : scene->FindComponents<GameUI::ShareButtonFlasher>())
            labels.push_back(&flasher->textLabel->GetNode());
    }
    return labels;
}

// The frames a window would draw, counted on the session's own clock: every other one while only
// the title's spin, wandering light and flashing arrows move, every one of a transition, and none
// while nothing moves, when the loop may sleep until the player acts.
TEST_F(HeadlessSessionTest, DrawsOnlyTheFramesThatShowAChange) {
    const auto drawnOver = [this](int frames) {
        const long before = session->FramesDrawn();
        Frames(frames);
        return session->FramesDrawn() - before;
    };
    Wait(2.0);
    EXPECT_EQ(drawnOver(120), 60) << "ambient motion, at half the display's rate";
    EXPECT_FALSE(session->IdleFor()) << "ambient motion is stepped every frame";

    engine::Runtime& runtime = session->Runtime();
    runtime.FindComponent<MineFieldsAutomaticallyRotator>()->StopRotate();
    for (const engine::Node* flashing : FlashingLabels(runtime))
        runtime.Tweens().KillLinked(flashing);
    runtime.FindComponent<SpotLight::SpotLightRandomMover>()->enabled = false;
    runtime.FindComponent<GameUI::LevelButtonImageFlasher>()->enabled = false;
    Frames(1);
    const long stepped = session->FramesStepped();
    const long drawn = session->FramesDrawn();
    Frames(600);
    EXPECT_EQ(session->FramesStepped() - stepped, 600);
    EXPECT_EQ(session->FramesDrawn() - drawn, 0) << "nothing moves";
    EXPECT_EQ(session->IdleFor(), std::numeric_limits<double>::infinity()) << "only the player can wake it";

    ASSERT_TRUE(Press(GameUIButton::FOLLOWING_LEVEL));
    EXPECT_EQ(session->FramesDrawn() - drawn, 1) << "the press is drawn at once";
    EXPECT_EQ(drawnOver(10), 10) << "and the change of level it starts, at the display's rate";
}

// A panel whose window covers what moves by itself beneath it lets the loop sleep, as reduced
// motion does everywhere: what moves then is only what the player sets off.
TEST_F(HeadlessSessionTest, RestsWhereNothingThatMovesByItselfCanBeSeen) {
    const auto drawnOver = [this](int frames) {
        const long before = session->FramesDrawn();
        Frames(frames);
        return session->FramesDrawn() - before;
    };
    const auto rests = [&](const char* where) {
        Wait(1.0);
        EXPECT_EQ(drawnOver(300), 0) << where;
        EXPECT_TRUE(session->IdleFor()) << where << ": the loop may sleep";
    };
    Wait(2.0);
    for (const auto& [opener, panel] :
         {std::pair{GameUIButton::SHOW_RULE, "ShowRule"}, std::pair{GameUIButton::GAME_RECORD, "GameRecord"}}) {
        ASSERT_TRUE(Press(opener));
        rests(panel);
        ASSERT_TRUE(session->PressPanel(panel, "BACKGROUND"));
        Wait(1.0);
        EXPECT_GT(drawnOver(60), 20) << "the title's motion is drawn again once the panel is closed";
    }
    ASSERT_TRUE(Press(GameUIButton::REVIEW));
    Wait(1.0);
    EXPECT_GT(drawnOver(60), 20) << "beside the review's window the light's wander shows";

    Start({}, SettingsFrom("Motion = reduced\n"));
    Wait(2.0);
    rests("the title, reduced");
    ASSERT_TRUE(Press(GameUIButton::FOLLOWING_LEVEL));
    EXPECT_EQ(drawnOver(10), 10) << "the game's own animations stay";
    rests("the next level, reduced");
    EnterAgain();
    PlayToClear();
    Wait(3.0);
    rests("the clear, reduced");
}

}  // namespace
}  // namespace voxtrench
