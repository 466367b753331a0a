#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless/HeadlessSession.hpp"
#include "core/Holders.hpp"
#include "engine/Node.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/TextLabel.hpp"
#include "field/CurrentCursorManager.hpp"
#include "field/CurrentMineFieldManager.hpp"
#include "field/MinesPositionManager.hpp"
#include "ui/DebugLogSetting.hpp"

namespace voxtrench::testing {

// The real main scene, headless, as a player drives it: presses land where the buttons are on
// screen and every press runs one frame. Nothing is kept on disk unless `options.dataDir` is set.
class GameSession : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override { Start(); }

    // With the debug log on, whose lines the tests read.
    void Start(SessionOptions options = {}, Settings settings = Settings()) {
        if (!options.seed) options.seed = 11;
        settings.Set(kLogSetting, "on", "the tests");
        session.reset();
        session = std::make_unique<HeadlessSession>(options, settings);
        session->Frame(kFrame);
    }

    // Settings as a settings file with these lines would give them.
    static Settings SettingsFrom(std::string_view lines) {
        Settings settings;
        settings.ReadText(lines, "settings.ini");
        return settings;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            session->Frame(kFrame);
    }
    void Wait(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.999)); }

    bool Press(GameUIButton button) { return session->Press(button); }

    // From the launch to a stage of `level`, ready for the first dig.
    void EnterStage(GameLevel level = GameLevel::EASY) {
        Wait(2.0);
        for (int i = 0; i < static_cast<int>(level); ++i) {
            EXPECT_TRUE(Press(GameUIButton::FOLLOWING_LEVEL));
            Wait(0.7);
        }
        EXPECT_TRUE(Press(GameUIButton::BACKGROUND));
        Wait(2.0);
        ASSERT_EQ(Scene(), GameScene::START_GAME);
    }

    // Walks the cursor with the X, Y and Z buttons of an unturned cube.
    void MoveCursorTo(int x, int y, int z) {
        const std::array<int, 3> target{x, y, z};
        const GameUIButton up[] = {GameUIButton::UP_X, GameUIButton::UP_Y, GameUIButton::UP_Z};
        for (int axis = 0; axis < 3; ++axis) {
            while (Cursor()[axis] != target[axis])
                ASSERT_TRUE(Press(up[axis]));
        }
    }

    // Digs every safe cell after the first dig; the last one clears the cube.
    void DigEverySafeCell() {
        const int edge = Edge();
        for (int x = 0; x < edge; ++x)
            for (int y = 0; y < edge; ++y)
                for (int z = 0; z < edge; ++z) {
                    if (IsMine(x, y, z) || State(x, y, z) == MineFieldCurrentState::DIGGED) continue;
                    MoveCursorTo(x, y, z);
                    Press(GameUIButton::DIG);
                }
    }

    // From the title, whatever its level, to a fresh stage.
    void EnterAgain() {
        ASSERT_EQ(Scene(), GameScene::TITLE);
        ASSERT_TRUE(Press(GameUIButton::BACKGROUND));
        Wait(2.0);
        ASSERT_EQ(Scene(), GameScene::START_GAME);
    }

    // From a fresh stage: the first dig, then every safe cell.
    void PlayToClear() {
        ASSERT_TRUE(Press(GameUIButton::DIG));
        DigEverySafeCell();
        ASSERT_EQ(Scene(), GameScene::CLEAR_BEFORE_RANKING);
    }

    // From a fresh stage: the first dig, then a mine.
    void PlayToLoss() {
        ASSERT_TRUE(Press(GameUIButton::DIG));
        const auto [x, y, z] = FirstMine();
        MoveCursorTo(x, y, z);
        ASSERT_TRUE(Press(GameUIButton::DIG));
        ASSERT_EQ(Scene(), GameScene::GAME_OVER);
    }

    // From a result to the title, the ranking screen closed on the way; the shutter has opened
    // again when it returns.
    void BackToTitle() {
        if (Scene() == GameScene::CLEAR_BEFORE_RANKING) Wait(1.1);
        if (session->PressRankingClose()) Frames(2);
        ASSERT_TRUE(Press(GameUIButton::BACKGROUND));
        Wait(1.7);
        ASSERT_EQ(Scene(), GameScene::TITLE);
        ASSERT_FALSE(Flags().EnterStageAnimating);
    }

    engine::Node* FindNode(std::string_view name) const { return session->Runtime().FindNode(name); }
    float Alpha(std::string_view panel) const { return FindNode(panel)->GetComponent<engine::PanelGroup>()->alpha; }
    std::string Text(std::string_view label) const { return FindNode(label)->GetComponent<engine::TextLabel>()->text; }
    // The clips started since the last call, in order.
    std::vector<std::string> TakePlays() {
        auto plays = session->Audio().Plays();
        session->Audio().Clear();
        return plays;
    }

    // Every object of a class of the ranking's store, shortest score first, as the store answers.
    std::vector<CloudObject> StoredObjects(const std::string& className) {
        CloudQuery query;
        query.className = className;
        query.orderBy = "score";
        const auto found = session->Platform().Get().objectStore.Find(query);
        for (int i = 0; i < 10 && !found->done; ++i)
            session->Frame(kFrame);
        EXPECT_TRUE(found->done && !found->Failed()) << found->error;
        return found->value;
    }

    std::array<int, 3> FirstMine() const {
        const int edge = Edge();
        for (int x = 0; x < edge; ++x)
            for (int y = 0; y < edge; ++y)
                for (int z = 0; z < edge; ++z)
                    if (IsMine(x, y, z)) return {x, y, z};
        return {-1, -1, -1};
    }

    GameScene Scene() const { return CurrentSceneManager::Instance()->CurrentScene; }
    AnimatingStateManager& Flags() const { return *AnimatingStateManager::Instance(); }
    std::array<int, 3> Cursor() const {
        const auto& cursor = *CurrentCursorManager::Instance();
        return {cursor.pointX, cursor.pointY, cursor.pointZ};
    }
    int Edge() const { return CurrentMineFieldManager::Instance()->mineFieldCurrentStatesMap.GetLength(0); }
    bool IsMine(int x, int y, int z) const { return MinesPositionManager::Instance()->answerMinesMap(x, y, z); }
    MineFieldCurrentState State(int x, int y, int z) const {
        return CurrentMineFieldManager::Instance()->mineFieldCurrentStatesMap(x, y, z);
    }

    std::unique_ptr<HeadlessSession> session;
};

}  // namespace voxtrench::testing
