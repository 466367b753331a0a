#include <cmath>
#include <string>
#include <vector>

#include "app/session/ScreenDump.hpp"
#include "support/StageTouchSession.hpp"

namespace voxtrench::testing {
namespace {

struct Screen {
    const char* name;
    int width;
    int height;
};

// The headless screen, the desktop's window and a phone's page in CSS pixels.
constexpr Screen kScreens[] = {{"Headless", 1080, 1920}, {"Desktop", 540, 960}, {"Page", 390, 844}};
constexpr const char* kLevels[] = {"Easy", "Normal", "Hard", "Expert"};

struct PointsCase {
    Screen screen;
    GameLevel level;
    int quarterTurns;
};

std::string CaseName(const PointsCase& scenario) {
    return std::string(scenario.screen.name) + kLevels[static_cast<int>(scenario.level)] + "Turned" +
           std::to_string(scenario.quarterTurns);
}

void PrintTo(const PointsCase& scenario, std::ostream* out) {
    *out << CaseName(scenario);
}

// The points the game publishes for its cells (the desktop's state file, the page's cells) on a
// board part dug, turned every way, on every screen: a tap at each, rounded to the screen's whole
// pixels as a pointer tool sends it, selects that very cell.
class CellPointsTest : public StageTouchSession, public ::testing::WithParamInterface<PointsCase> {
protected:
    void SetUp() override {
        SessionOptions options;
        options.screenWidth = GetParam().screen.width;
        options.screenHeight = GetParam().screen.height;
        Start(options);
    }

    // The first dig, then safe cells one by one until about half of them are dug, the last kept.
    void DigHalf() {
        ASSERT_TRUE(Press(GameUIButton::DIG));
        const int safe = Edge() * Edge() * Edge() - Config().MinesSum(Level());
        const auto dug = [&] {
            int count = 0;
            for (const Cell& cell : AllCells())
                count += State(cell) == MineFieldCurrentState::DIGGED;
            return count;
        };
        for (const Cell& cell : AllCells()) {
            if (2 * dug() >= safe || safe - dug() <= 1) break;
            if (!IsMine(cell) && State(cell) == MineFieldCurrentState::UNDIGGED) PressAt(cell, GameUIButton::DIG);
        }
        ASSERT_EQ(Scene(), GameScene::PLAYING_GAME);
    }

    // The published points, by cell, in the screen's pixels (y down).
    std::vector<std::pair<Cell, glm::vec2>> Published() const {
        const glm::vec2 canvas = CanvasSize();
        const glm::vec2 screen(GetParam().screen.width, GetParam().screen.height);
        const nlohmann::json cells = CellPlaces(session->Runtime(), [&](glm::vec2 point) {
            return nlohmann::json::array(
                {std::lround(point.x / canvas.x * screen.x), std::lround((1.0f - point.y / canvas.y) * screen.y)});
        });
        std::vector<std::pair<Cell, glm::vec2>> points;
        for (const auto& [name, at] : cells.items()) {
            Cell cell{};
            std::sscanf(name.c_str(), "%d_%d_%d", &cell[0], &cell[1], &cell[2]);
            points.emplace_back(cell, glm::vec2(at[0].get<float>(), at[1].get<float>()));
        }
        return points;
    }
};

TEST_P(CellPointsTest, ATapAtEveryPublishedPointSelectsItsCell) {
    EnterStage(GetParam().level);
    DigHalf();
    for (int turn = 0; turn < GetParam().quarterTurns; ++turn) {
        ASSERT_TRUE(Press(GameUIButton::ROTATE));
        Wait(0.35);
    }
    std::vector<std::pair<Cell, glm::vec2>> points = Published();
    // At least a face of the cube, and every cell whose mark no button covers.
    EXPECT_GE(points.size(), static_cast<std::size_t>(Edge() * Edge()));
    // The cursor's own cell last, when the cursor stands elsewhere, since a tap on it digs.
    std::stable_partition(points.begin(), points.end(), [&](const auto& point) { return point.first != Cursor(); });
    for (const auto& [cell, pixel] : points) {
        SCOPED_TRACE(::testing::Message()
                     << cell[0] << "_" << cell[1] << "_" << cell[2] << " at " << pixel.x << "," << pixel.y);
        if (cell == Cursor()) continue;
        session->Tap(pixel);
        EXPECT_EQ(Cursor(), cell);
    }
    EXPECT_EQ(Scene(), GameScene::PLAYING_GAME);
}

std::vector<PointsCase> AllScreensLevelsAndTurns() {
    std::vector<PointsCase> cases;
    for (const Screen& screen : kScreens)
        for (const GameLevel level : {GameLevel::EASY, GameLevel::NORMAL, GameLevel::HARD, GameLevel::EXPERT})
            for (int turns = 0; turns < 4; ++turns)
                cases.push_back({screen, level, turns});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ScreensLevelsAndTurns, CellPointsTest, ::testing::ValuesIn(AllScreensLevelsAndTurns()),
                         [](const auto& info) { return CaseName(info.param); });

}  // namespace
}  // namespace voxtrench::testing
