#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "app/HeadlessSession.hpp"
#include "core/Holders.hpp"
#include "field/CurrentCursorManager.hpp"
#include "field/CurrentMineFieldManager.hpp"
#include "field/MinesPositionManager.hpp"

namespace voxtrench::testing {

// The real main scene, headless, as a player drives it: presses land where the buttons are on
// screen and every press runs one frame. Nothing is kept on disk unless `options.dataDir` is set.
class GameSession : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override { Start(); }

    void Start(SessionOptions options = {}, const Settings& settings = Settings()) {
        if (!options.seed) options.seed = 11;
        session.reset();
        session = std::make_unique<HeadlessSession>(options, settings);
        session->Frame(kFrame);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) session->Frame(kFrame);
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
            while (Cursor()[axis] != target[axis]) ASSERT_TRUE(Press(up[axis]));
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
