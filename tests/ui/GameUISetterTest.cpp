/*
 * Checks what the screen shows for each combination of game state and level. The tests put their
 * input into the singletons (configuration, mine field, dig count, last result, music setting),
 * rebuild the screen with ShowScreen, and then read the nodes back. Input has to be in place
 * before the rebuild, since that is when texts and pictures are expected to follow it. Visibility
 * and acceptance of touches are tracked separately, because some buttons stay in sight without
 * taking presses.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/CurrentBgmSettingManager.hpp"
#include "core/EnumNames.hpp"
#include "core/GameConfig.hpp"
#include "core/GameSprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "field/CurrentMineFieldManager.hpp"
#include "ui/UISceneFixture.hpp"

namespace voxtrench::testing {
namespace {

// The fourteen nodes the screen hides before it shows what the state asks for.
const std::array<std::string, 14> kSwitchedNodes{
    "PreviousLevelButton", "FollowingLevelButton", "TitleSceneUI_Up",    "TitleSceneUI_Down", "PlaySceneUI_Easy",
    "PlaySceneUI_Normal",  "PlaySceneUI_Hard",     "PlaySceneUI_Expert", "PlaySceneUI_Up",    "PlaySceneUI_Down",
    "GameResultText",      "ShareButton",          "DigButton",          "FlagButton"};

// These are not switched off one by one: they are in sight with the play panels, and what changes
// for them is whether their image accepts touches.
const std::array<std::string, 9> kPlayingOnlyButtons{"BackToTitleButton", "UpXButton",    "DownXButton",
                                                     "UpYButton",         "DownYButton",  "UpZButton",
                                                     "DownZButton",       "RotateButton", "RotateReverseButton"};

class GameUISetterTest : public UISceneFixture {
protected:
    // Returned as a set so that a comparison catches missing and surplus nodes alike, whatever
    // their order.
    std::set<std::string> ShownSwitchedNodes() const {
        std::set<std::string> shown;
        for (const std::string& name : kSwitchedNodes) {
            if (Shown(name)) shown.insert(name);
        }
        return shown;
    }

    // Looks at the touch setting alone, whether or not the button is visible. The names keep the
    // order of the array, so two results can be compared directly.
    std::vector<std::string> TouchablePlayingOnly() const {
        std::vector<std::string> touchable;
        for (const std::string& name : kPlayingOnlyButtons) {
            if (UINode(name).GetComponent<engine::Image>()->acceptsTouches) {
                touchable.push_back(name);
            }
        }
        return touchable;
    }

    std::string Text(std::string_view name) const { return UINode(name).GetComponent<engine::TextLabel>()->text; }

    // Puts `count` flags on different cells, counting through x, then y, then z in a 2 x 2 block:
    // flag number 5 lands on (1, 0, 1). Up to eight fit the 2x2x2 field of the EASY level; a ninth
    // would go to z = 2, outside it.
    void PlantFlags(int count) {
        auto& board = *CurrentMineFieldManager::Instance();
        // Flags from an earlier call have to go first, or a smaller count would leave some of them
        // standing.
        board.Reset();
        for (int i = 0; i < count; ++i) {
            board.mineFieldCurrentStatesMap(i % 2, i / 2 % 2, i / 4) = MineFieldCurrentState::FLAG;
        }
    }
};

// `shown` lists every switched node expected to be visible; the ones left out must be hidden.
struct StateCase {
    GameScene scene;
    GameLevel level;
    std::set<std::string> shown;
    bool playingOnlyTouchable;
};

TEST_F(GameUISetterTest, EachStateShowsItsNodesWhateverWasShownBefore) {
    const std::vector<StateCase> cases{
        {GameScene::TITLE,
         GameLevel::NORMAL,
         {"TitleSceneUI_Up", "TitleSceneUI_Down", "PreviousLevelButton", "FollowingLevelButton"},
         false},
        {GameScene::START_GAME,
         GameLevel::EASY,
         {"PlaySceneUI_Up", "PlaySceneUI_Down", "PlaySceneUI_Easy", "DigButton", "FlagButton"},
         true},
        {GameScene::PLAYING_GAME,
         GameLevel::EXPERT,
         {"PlaySceneUI_Up", "PlaySceneUI_Down", "PlaySceneUI_Expert", "DigButton", "FlagButton"},
         true},
        {GameScene::CLEAR_BEFORE_RANKING,
         GameLevel::HARD,
         {"PlaySceneUI_Up", "PlaySceneUI_Down", "PlaySceneUI_Hard", "GameResultText", "ShareButton"},
         false},
        {GameScene::CLEAR_SHOW_RANKING,
         GameLevel::NORMAL,
         {"PlaySceneUI_Up", "PlaySceneUI_Down", "PlaySceneUI_Normal", "GameResultText", "ShareButton"},
         false},
        {GameScene::GAME_OVER,
         GameLevel::EASY,
         {"PlaySceneUI_Up", "PlaySceneUI_Down", "PlaySceneUI_Easy", "GameResultText"},
         false},
    };
    // Each state is entered from each other one, so nothing a former state showed may linger.
    for (const StateCase& before : cases) {
        // Six states against six give 36 transitions, including each state followed by itself.
        for (const StateCase& expected : cases) {
            ShowScreen(before.scene, before.level);
            ShowScreen(expected.scene, expected.level);
            SCOPED_TRACE(std::string(EnumName(before.scene)) + " -> " + std::string(EnumName(expected.scene)));
            EXPECT_EQ(ShownSwitchedNodes(), expected.shown);
            // All nine or none: a single button left in the wrong setting changes the count and
            // fails.
            EXPECT_EQ(TouchablePlayingOnly().size(), expected.playingOnlyTouchable ? kPlayingOnlyButtons.size() : 0u);
        }
    }
}

TEST_F(GameUISetterTest, TitleArrowsStopAtBothEndsOfTheLevels) {
    // The pair holds the previous arrow first and the following arrow second. EASY has nothing
    // before it and EXPERT nothing after it.
    const std::map<GameLevel, std::pair<bool, bool>> arrows{
        {GameLevel::EASY, {false, true}},
        {GameLevel::NORMAL, {true, true}},
        {GameLevel::HARD, {true, true}},
        {GameLevel::EXPERT, {true, false}},
    };
    for (const auto& [level, shown] : arrows) {
        ShowScreen(GameScene::TITLE, level);
        EXPECT_EQ(Shown("PreviousLevelButton"), shown.first) << EnumName(level);
        EXPECT_EQ(Shown("FollowingLevelButton"), shown.second) << EnumName(level);
    }
}

TEST_F(GameUISetterTest, TitleAndPlayTextsFollowTheLevel) {
    struct TextCase {
        GameLevel level;
        const char* name;
        const char* field;
        const char* mines;
    };
    const std::array cases{
        TextCase{GameLevel::EASY, "EASY", "2x2x2", "3"},
        TextCase{GameLevel::NORMAL, "NORMAL", "3x3x3", "6"},
        TextCase{GameLevel::HARD, "HARD", "4x4x4", "12"},
        TextCase{GameLevel::EXPERT, "EXPERT", "5x5x5", "24"},
    };
    // The levels are walked in one scene, title and then play for each, so a text left over from
    // the level before would be caught.
    for (const TextCase& c : cases) {
        ShowScreen(GameScene::TITLE, c.level);
        EXPECT_EQ(Text("LevelText"), c.name);
        EXPECT_EQ(Text("FieldText"), c.field);
        EXPECT_EQ(Text("MinesText"), c.mines);
        ShowScreen(GameScene::PLAYING_GAME, c.level);
        EXPECT_EQ(Text("GameLevelText"), c.name);
        EXPECT_EQ(Text("GameMinesText"), c.mines);
    }
}

TEST_F(GameUISetterTest, MineCounterReadsTheConfiguration) {
    // Differs from the 12 mines HARD has otherwise, so a fixed number in the display would fail.
    GameConfig::Instance()->MinesSum_Hard = 17;
    ShowScreen(GameScene::PLAYING_GAME, GameLevel::HARD);
    EXPECT_EQ(Text("GameMinesText"), "17");
}

TEST_F(GameUISetterTest, CountersStayAfterAGameIsLost) {
    ShowScreen(GameScene::PLAYING_GAME, GameLevel::EASY);
    // Planted after the play screen was built, so the 2 read below can only come from the rebuild
    // for the lost game.
    PlantFlags(2);
    ShowScreen(GameScene::GAME_OVER, GameLevel::EASY);
    EXPECT_EQ(Text("FlagsText"), "2");
    EXPECT_EQ(Text("GameMinesText"), "3");
    EXPECT_EQ(Text("GameResultText"), "GAME OVER...");
}

TEST_F(GameUISetterTest, FlagCounterFollowsEveryRebuild) {
    // Goes up and then back to 0, which would catch a counter that only adds or that skips an
    // empty field.
    for (int flags : {0, 1, 5, 0}) {
        PlantFlags(flags);
        ShowScreen(GameScene::PLAYING_GAME, GameLevel::EASY);
        EXPECT_EQ(Text("FlagsText"), std::to_string(flags));
    }
}

TEST_F(GameUISetterTest, ClearLineTellsLuckFromRecordFromPlainClear) {
    struct ClearCase {
        int digSum;
        bool isNewRecord;
        const char* line;
    };
    // The order of precedence: a single dig wins even over a new record, a record comes next, and
    // the plain line is what remains. The last case has two digs and no record, so it sits just
    // past the limit for luck.
    const std::array cases{
        ClearCase{1, false, "SUPER LUCKY!!!"},     ClearCase{1, true, "SUPER LUCKY!!!"},
        ClearCase{2, true, "BREAK YOUR RECORD!!"}, ClearCase{9, false, "GAME CLEAR!"},
        ClearCase{2, false, "GAME CLEAR!"},
    };
    for (GameScene clear : {GameScene::CLEAR_BEFORE_RANKING, GameScene::CLEAR_SHOW_RANKING}) {
        for (const ClearCase& c : cases) {
            // Both values are set before the rebuild, which chooses the line from them. They are
            // set for every case, so none inherits from the one before.
            GameDigSumManager::Instance()->DigSum = c.digSum;
            LastGameResultManager::Instance()->isNewRecord = c.isNewRecord;
            ShowScreen(clear, GameLevel::NORMAL);
            EXPECT_EQ(Text("GameResultText"), c.line) << c.digSum << " " << c.isNewRecord;
        }
    }
}

TEST_F(GameUISetterTest, MusicButtonPictureAndLogFollowTheSwitchOnEveryScreen) {
    const auto* sprites = GameSprite::Instance();
    // Both checks are fatal, as comparing pictures proves nothing if the sprites are missing or
    // the same.
    ASSERT_NE(sprites->bgmOnSprite, nullptr);
    ASSERT_NE(sprites->bgmOffSprite, sprites->bgmOnSprite);
    auto& setting = *CurrentBgmSettingManager::Instance();
    const auto* picture = UINode("BgmButton").GetComponent<engine::Image>();
    for (GameScene gameScene :
         {GameScene::TITLE, GameScene::PLAYING_GAME, GameScene::GAME_OVER, GameScene::CLEAR_SHOW_RANKING}) {
        // Off comes before on, so going round the screens the setting changes before every rebuild
        // after the first, and a picture that is not refreshed would be wrong.
        for (bool on : {false, true}) {
            setting.isBgmOn = on;
            // Opened anew for each rebuild, so the line for the other setting cannot satisfy the
            // check.
            engine::LogCapture log;
            ShowScreen(gameScene);
            EXPECT_EQ(picture->sprite, on ? sprites->bgmOnSprite : sprites->bgmOffSprite);
            EXPECT_TRUE(log.Contains(on ? "BGM : True" : "BGM : False"));
            EXPECT_TRUE(Shown("BgmButton"));
        }
    }
}

TEST_F(GameUISetterTest, RebuildingTwiceGivesTheSameScreen) {
    PlantFlags(3);
    ShowScreen(GameScene::PLAYING_GAME, GameLevel::NORMAL);
    const auto shown = ShownSwitchedNodes();
    const auto touchable = TouchablePlayingOnly();
    const std::string flags = Text("FlagsText");
    // Called directly, with no change of state or level, so any difference would come from the
    // rebuild itself, such as flags being added to the former count.
    gameUIFacade->SetGameUI();
    EXPECT_EQ(ShownSwitchedNodes(), shown);
    EXPECT_EQ(TouchablePlayingOnly(), touchable);
    EXPECT_EQ(Text("FlagsText"), flags);
}

}  // namespace
}  // namespace voxtrench::testing
