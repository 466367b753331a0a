#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "audio/BgmPitchChanger.hpp"
#include "core/CurrentLevelManager.hpp"
#include "core/GameConfig.hpp"
#include "core/GameDigSumManager.hpp"
#include "core/GameTimeManager.hpp"
#include "core/LastGameResultManager.hpp"
#include "engine/Log.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/ui/TextLabel.hpp"
#include "presentation/MineFieldMaterialSetter.hpp"
#include "records/GameResultsManager.hpp"
#include "services/RankingSceneName.hpp"
#include "support/GameSession.hpp"
#include "ui/GameUISetter.hpp"

namespace voxtrench::testing {

using Cell = std::array<int, 3>;

// A whole game as the player sees and hears it: the cells' looks, the statistics and what they
// saved, the sounds since a mark, the result line and the cube's orientation.
class PlaySession : public GameSession {
protected:
    // The cell object of the current level's cube.
    engine::Node& CellNode(const Cell& cell) const {
        const auto& painter = *session->Runtime().FindComponent<MineFieldMaterialSetter>();
        const Array3<engine::Node*>* cells[] = {
            &painter.mineFieldPointObjects_Easy, &painter.mineFieldPointObjects_Normal,
            &painter.mineFieldPointObjects_Hard, &painter.mineFieldPointObjects_Expert};
        const auto level = static_cast<std::size_t>(CurrentLevelManager::Instance()->CurrentLevel);
        return *(*cells[level])(cell[0], cell[1], cell[2]);
    }
    // Whether the part of the cell ("Cube", "Sphere", "FigureText", "Bomb", "Flag") is shown.
    bool Shows(const Cell& cell, std::string_view part) const { return CellNode(cell).Find(part)->ActiveSelf(); }
    const glm::vec4& Tint(const Cell& cell, std::string_view part) const {
        return CellNode(cell).Find(part)->GetComponent<engine::SpriteRenderer>()->color;
    }
    const std::string& BlockMaterial(const Cell& cell) const {
        return CellNode(cell).Find("Cube")->GetComponent<engine::MeshRenderer>()->material->name;
    }
    const engine::TextMesh& Figure(const Cell& cell) const {
        return *CellNode(cell).Find("FigureText")->GetComponent<engine::TextMesh>();
    }

    engine::Node& CurrentCube() const {
        static constexpr const char* kCubes[] = {"MinesField_Easy", "MinesField_Normal", "MinesField_Hard",
                                                 "MinesField_Expert"};
        const auto level = static_cast<std::size_t>(CurrentLevelManager::Instance()->CurrentLevel);
        return *session->Runtime().FindNode(kCubes[level]);
    }
    // The angle in degrees between two orientations.
    static float DegreesBetween(const glm::quat& a, const glm::quat& b) {
        const float dot = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
        return glm::degrees(2.0f * std::acos(dot));
    }

    GameResultsManager& Results() const { return *GameResultsManager::Instance(); }
    PreferencesStore& Preferences() const { return session->Platform().Preferences(); }
    GameTimeManager& Timer() const { return *GameTimeManager::Instance(); }
    GameConfig& Config() const { return *GameConfig::Instance(); }
    GameLevel Level() const { return CurrentLevelManager::Instance()->CurrentLevel; }
    int DigSum() const { return GameDigSumManager::Instance()->DigSum; }
    bool IsNewRecord() const { return LastGameResultManager::Instance()->isNewRecord; }
    bool RankingOpen() const { return session->Runtime().FindScene(kRankingSceneName) != nullptr; }
    float MusicPitch() const { return session->Runtime().FindComponent<BgmPitchChanger>()->bgm->Pitch(); }

    GameUI::GameUISetter& Screen() const { return *session->Runtime().FindComponent<GameUI::GameUISetter>(); }
    const std::string& ResultLine() const { return Screen().gameResultText->GetComponent<engine::TextLabel>()->text; }

    // Sounds are compared from a mark on, so that each check sees only what its presses played.
    std::size_t SoundMark() const { return session->Audio().Plays().size(); }
    std::vector<std::string> SoundsSince(std::size_t mark) const {
        const auto plays = session->Audio().Plays();
        return {plays.begin() + static_cast<std::ptrdiff_t>(mark), plays.end()};
    }

    // Frames until the play time has reached `seconds`, so that two games can end at the same time.
    void WaitForPlayTime(float seconds) {
        while (Timer().passedTime < seconds)
            session->Frame(kFrame);
    }
    // Frames until the scene is `scene`, for at most `limit` seconds.
    void WaitForScene(GameScene scene, double limit = 3.0) {
        for (double waited = 0.0; Scene() != scene && waited < limit; waited += kFrame)
            session->Frame(kFrame);
        ASSERT_EQ(Scene(), scene);
    }

    // The face neighbours in the game's fixed order.
    std::vector<Cell> Neighbours(const Cell& cell) const {
        std::vector<Cell> around;
        for (int axis = 0; axis < 3; ++axis) {
            for (const int step : {-1, 1}) {
                Cell next = cell;
                next[axis] += step;
                if (next[axis] >= 0 && next[axis] < Edge()) around.push_back(next);
            }
        }
        return around;
    }
    int MinesAround(const Cell& cell) const {
        int mines = 0;
        for (const Cell& next : Neighbours(cell))
            mines += IsMine(next);
        return mines;
    }
    bool IsMine(const Cell& cell) const { return GameSession::IsMine(cell[0], cell[1], cell[2]); }
    MineFieldCurrentState State(const Cell& cell) const { return GameSession::State(cell[0], cell[1], cell[2]); }
    std::vector<Cell> AllCells() const {
        std::vector<Cell> cells;
        for (int x = 0; x < Edge(); ++x)
            for (int y = 0; y < Edge(); ++y)
                for (int z = 0; z < Edge(); ++z)
                    cells.push_back({x, y, z});
        return cells;
    }

    // Walks the unturned cube's cursor to the cell and presses there.
    void PressAt(const Cell& cell, GameUIButton button) {
        MoveCursorTo(cell[0], cell[1], cell[2]);
        ASSERT_TRUE(Press(button));
    }

    // Made before the session starts, so that it holds every line of the run.
    engine::LogCapture log;
};

}  // namespace voxtrench::testing
