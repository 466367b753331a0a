#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/HeadlessSession.hpp"
#include "app/SessionDump.hpp"
#include "support/GameSession.hpp"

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

}  // namespace
}  // namespace voxtrench
