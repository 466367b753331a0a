#include <gtest/gtest.h>

#include <string>

#include "scene/PanelStack.hpp"
#include "support/GameSession.hpp"

namespace voxtrench {
namespace {

struct PanelCase {
    const char* name;
    GameUIButton opener;
    AnnouncedPanel words;
    // A button it shows as soon as it opens, by the name scripts give it.
    const char* button;
};

void PrintTo(const PanelCase& panel, std::ostream* out) {
    *out << panel.name;
}

// What the shells know of a panel they learn from the stack: the one opened is the top-most open,
// scripts reach its buttons by name, and its way out closes it.
class PanelStackTest : public testing::GameSession, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelStackTest, TheOpenedPanelIsTheTopMostAndItsWayOutClosesIt) {
    const Panel* panel = FindPanel(GetParam().name);
    ASSERT_NE(panel, nullptr);
    Wait(2.0);
    EXPECT_EQ(TopPanel(session->Runtime()), nullptr);
    EXPECT_EQ(panel->Button(session->Runtime(), GetParam().button), nullptr);
    ASSERT_TRUE(Press(GetParam().opener));
    Wait(1.2);
    EXPECT_EQ(TopPanel(session->Runtime()), panel);
    EXPECT_EQ(panel->Words(), GetParam().words);
    EXPECT_TRUE(panel->HasButton(GetParam().button));
    EXPECT_FALSE(panel->HasButton("JUMP"));
    const engine::Node* button = panel->Button(session->Runtime(), GetParam().button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(panel->ButtonName(session->Runtime(), *button), GetParam().button);
    ASSERT_TRUE(session->PressNode(panel->Closer(session->Runtime())));
    Wait(1.2);
    EXPECT_FALSE(panel->Open(session->Runtime()));
    EXPECT_EQ(TopPanel(session->Runtime()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PanelStackTest,
    ::testing::Values(PanelCase{"Information", GameUIButton::INFORMATION, AnnouncedPanel::INFORMATION,
                                "PRIVACY_POLICY"},
                      PanelCase{"ShowRule", GameUIButton::SHOW_RULE, AnnouncedPanel::RULES, "BACKGROUND"},
                      PanelCase{"GameReview", GameUIButton::REVIEW, AnnouncedPanel::REVIEW, "RATE_APP"},
                      PanelCase{"GameRecord", GameUIButton::GAME_RECORD, AnnouncedPanel::RECORDS, "DELETE_RECORD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PanelStackNamesTest, EachPanelIsFoundByItsOwnName) {
    for (const Panel* panel : PanelStack()) {
        SCOPED_TRACE(std::string(panel->Name()));
        EXPECT_EQ(FindPanel(panel->Name()), panel);
    }
    EXPECT_EQ(FindPanel("Settings"), nullptr);
}

}  // namespace
}  // namespace voxtrench
