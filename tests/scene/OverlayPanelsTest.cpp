/*
 * Drives the game through button presses and checks how the overlay panels open, fade and close,
 * and which outside pages their buttons lead to. The tests are parameterised over two tables, one
 * of panels and one of page buttons, so a row added to either goes through the checks written for
 * that table. Time moves on in explicit waits, and most checks sit just before or just after the
 * end of a one-second fade. Sounds are collected with TakePlays, which also empties the list, so a
 * test calls it before the press whose sounds it wants to count.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.hpp"
#include "records/GameRecordCanvas/GameRecordCanvasNames.hpp"
#include "support/GameSession.hpp"
#include "ui/GameReviewCanvas/GameReviewCanvasNames.hpp"
#include "ui/InformationCanvas/InformationCanvasNames.hpp"
#include "ui/PanelFade.hpp"
#include "ui/ShowRuleCanvas/ShowRuleCanvasNames.hpp"

namespace voxtrench::testing {
namespace {

constexpr const char* kSettingIn = "se_setting_in";
constexpr const char* kSettingOut = "se_setting_out";

int Count(const std::vector<std::string>& plays, const char* clip) {
    return static_cast<int>(std::count(plays.begin(), plays.end(), clip));
}

struct PanelCase {
    const char* label;
    GameUIButton opener;
    // As the session's panel presses name it, and the panel's node.
    const char* panel;
    const char* node;
    // A pointer to a member of the animation flags, so one test body can read a different flag for
    // each row. Information and Rules share the same flag.
    AnimationFlag flag;
    // Whether a touch on its background during a fade closes it.
    bool closesDuringFade;
};

// GoogleTest finds this overload through the argument's namespace and prints the label in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const PanelCase& panel, std::ostream* out) {
    *out << panel.label;
}

const PanelCase kPanels[] = {
    {"Information", GameUIButton::INFORMATION, "Information", InformationCanvas::kPanelName,
     &AnimatingStateManager::EnterInformationCanvasAnimating, true},
    {"Rules", GameUIButton::SHOW_RULE, "ShowRule", ShowRuleCanvas::kPanelName,
     &AnimatingStateManager::EnterInformationCanvasAnimating, true},
    {"Records", GameUIButton::GAME_RECORD, "GameRecord", GameRecordCanvas::kPanelName,
     &AnimatingStateManager::EnterGameRecordCanvasAnimating, false},
    {"Review", GameUIButton::REVIEW, "GameReview", GameReviewCanvas::kPanelName,
     &AnimatingStateManager::EnterGameReviewCanvasAnimating, false},
};

class OverlayPanelTest : public GameSession, public ::testing::WithParamInterface<PanelCase> {
protected:
    void SetUp() override {
        GameSession::SetUp();
        Wait(2.0);  // the launch shutter refuses the overlay buttons
        // Drops the sounds of the launch, so that later counts hold only what the test itself set
        // off.
        TakePlays();
    }
    // Applies the row's member pointer to the current flags, so each call reads the live value.
    bool FlagSet() const { return Flags().*GetParam().flag; }
    bool Shown() const { return FindNode(GetParam().node)->ActiveSelf(); }
    float PanelAlpha() const { return Alpha(GetParam().node); }

    // A member rather than a local, so it exists before SetUp runs and lasts until the fixture is
    // destroyed.
    engine::LogCapture quietLog;
};

TEST_P(OverlayPanelTest, FadesInAndOutOverOneSecondWithItsFlagHeld) {
    const PanelCase& panel = GetParam();
    ASSERT_FALSE(Shown());
    ASSERT_TRUE(Press(panel.opener));
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(FlagSet());
    // A small upper bound instead of exactly zero leaves room for the fade to have moved a little
    // by the time the press returns.
    EXPECT_LT(PanelAlpha(), 0.2f);
    EXPECT_EQ(Count(TakePlays(), kSettingIn), 1);

    Wait(0.5);
    EXPECT_GT(PanelAlpha(), 0.5f);
    EXPECT_LT(PanelAlpha(), 1.0f);
    EXPECT_TRUE(FlagSet());
    // This makes 0.95 s since the press, just inside the fade. The next wait brings it to 1.05 s,
    // just past the end, so the two checks together pin the length to about one second.
    Wait(0.45);
    EXPECT_TRUE(FlagSet()) << "the flag is held for the whole fade";
    Wait(0.1);
    EXPECT_FALSE(FlagSet());
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
    EXPECT_TRUE(Shown());

    ASSERT_TRUE(session->PressPanel(panel.panel, "BACKGROUND"));
    EXPECT_EQ(Count(TakePlays(), kSettingOut), 1);
    EXPECT_TRUE(FlagSet());
    Wait(0.5);
    EXPECT_TRUE(Shown()) << "the panel stays until its fade is over";
    EXPECT_LT(PanelAlpha(), 0.5f);
    EXPECT_GT(PanelAlpha(), 0.0f);
    // Adds up to 1.05 s of fading out, past the end, when the node must be switched off as well as
    // transparent.
    Wait(0.55);
    EXPECT_FALSE(FlagSet());
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
}

// The touch comes 0.3 s into the opening fade. The closing sound must stay away in both outcomes,
// whether the row's panel closes or refuses the touch.
TEST_P(OverlayPanelTest, ABackgroundTouchDuringTheFadeIsSilent) {
    const PanelCase& panel = GetParam();
    ASSERT_TRUE(Press(panel.opener));
    Wait(0.3);
    TakePlays();
    ASSERT_TRUE(session->PressPanel(panel.panel, "BACKGROUND"));
    EXPECT_EQ(Count(TakePlays(), kSettingOut), 0);

    // Longer than a whole fade, so whichever one is running after the touch, the opening or a
    // closing, has ended before the checks.
    Wait(1.2);
    EXPECT_FALSE(FlagSet());
    if (panel.closesDuringFade) {
        EXPECT_FALSE(Shown());
        EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
    } else {
        EXPECT_TRUE(Shown()) << "the touch was refused";
        EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
    }
}

// Each wait of 1.1 s outlasts a fade. The low alpha after the second opening shows that the fade
// starts over rather than keeping the value of the first round.
TEST_P(OverlayPanelTest, OpensAgainFromNothingAfterClosing) {
    const PanelCase& panel = GetParam();
    ASSERT_TRUE(Press(panel.opener));
    Wait(1.1);
    ASSERT_TRUE(session->PressPanel(panel.panel, "BACKGROUND"));
    Wait(1.1);
    ASSERT_FALSE(Shown());
    TakePlays();

    ASSERT_TRUE(Press(panel.opener));
    EXPECT_EQ(Count(TakePlays(), kSettingIn), 1);
    EXPECT_LT(PanelAlpha(), 0.2f);
    Wait(1.1);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
}

TEST_P(OverlayPanelTest, IsRefusedWhileTheShutterMoves) {
    ASSERT_TRUE(Press(GameUIButton::BACKGROUND));
    // Makes sure the shutter is really moving, otherwise a panel that stays closed would prove
    // nothing.
    ASSERT_TRUE(Flags().EnterStageAnimating);
    // The result of the press is left unchecked on purpose of the test's subject: only the hidden
    // panel and the missing sound count as refusal.
    Press(GetParam().opener);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Count(TakePlays(), kSettingIn), 0);
}

// The label becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EachPanel, OverlayPanelTest, ::testing::ValuesIn(kPanels),
                         [](const auto& info) { return std::string(info.param.label); });

// Pages the panels open outside the game, with their addresses configured.
struct AddressCase {
    const char* label;
    GameUIButton opener;
    const char* panel;
    const char* button;
    const char* address;
    // Whether the button already works while its panel fades in. Of the rows below, this holds for
    // the bug report alone.
    bool actsDuringFade;
};

void PrintTo(const AddressCase& page, std::ostream* out) {
    *out << page.label;
}

// The addresses must agree with the settings text in PanelAddressTest::SetUp. For RateApp the
// configured value is the package name, which appears after "id=" in the expected address.
const AddressCase kAddresses[] = {
    {"PrivacyPolicy", GameUIButton::INFORMATION, "Information", "PRIVACY_POLICY", "https://example.org/privacy", false},
    {"RateApp", GameUIButton::REVIEW, "GameReview", "RATE_APP", "market://details?id=org.example.voxtrench", false},
    {"ReportBug", GameUIButton::REVIEW, "GameReview", "REPORT_BUG", "https://example.org/bugs", true},
};

class PanelAddressTest : public GameSession, public ::testing::WithParamInterface<AddressCase> {
protected:
    void SetUp() override {
        // Starts the session with its own settings in place of GameSession::SetUp, since the pages
        // need their addresses from the start.
        Start({}, SettingsFrom("PrivacyPolicyUrl = https://example.org/privacy\n"
                               "PackageName = org.example.voxtrench\n"
                               "BugReportUrl = https://example.org/bugs\n"));
        Wait(2.0);
    }
    // Returns a reference to the opener's own list, so a result held across a press would show the
    // new entry too.
    const std::vector<std::string>& Opened() { return session->Platform().Opener().Addresses(); }

    engine::LogCapture quietLog;
};

TEST_P(PanelAddressTest, OpensItsPageOnceTheFadeAllows) {
    const AddressCase& page = GetParam();
    ASSERT_TRUE(Press(page.opener));
    Wait(0.3);
    ASSERT_TRUE(session->PressPanel(page.panel, page.button));
    if (page.actsDuringFade) {
        EXPECT_EQ(Opened(), std::vector<std::string>{page.address});
    } else {
        EXPECT_TRUE(Opened().empty()) << "refused during the fade";
    }

    Wait(1.0);
    // The count is copied before the second press because the list behind Opened grows. For
    // ReportBug it goes from 1 to 2, for the other rows from 0 to 1.
    const std::size_t before = Opened().size();
    ASSERT_TRUE(session->PressPanel(page.panel, page.button));
    ASSERT_EQ(Opened().size(), before + 1);
    EXPECT_EQ(Opened().back(), page.address);
}

// A page whose address is not configured is switched off.
class UnconfiguredPageTest : public PanelAddressTest {
protected:
    // Leaves out the parent's SetUp, which would configure the addresses. The parameter and the
    // Opened helper are still inherited.
    void SetUp() override {
        Start();
        Wait(2.0);
    }
};

TEST_P(UnconfiguredPageTest, OpensNothing) {
    ASSERT_TRUE(Press(GetParam().opener));
    // Waits out the fade, so that a refusal during it cannot be the reason why nothing opens.
    Wait(1.1);
    ASSERT_TRUE(session->PressPanel(GetParam().panel, GetParam().button));
    EXPECT_TRUE(Opened().empty());
}

INSTANTIATE_TEST_SUITE_P(EachPage, UnconfiguredPageTest, ::testing::ValuesIn(kAddresses),
                         [](const auto& info) { return std::string(info.param.label); });

INSTANTIATE_TEST_SUITE_P(EachPage, PanelAddressTest, ::testing::ValuesIn(kAddresses),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace voxtrench::testing
