// Jittered taps on the cells' published points: how often a finger that lands near the point the
// game publishes for a cell (uniformly within 0.4 of the way to the next cell's point) selects
// that cell. Every level, every quarter turn, boards from the first dig to two thirds dug, on the
// desktop's window (whole pixels) and a phone's page (CSS pixels). A tap counts when no button
// takes it and the stage's one hit test means the aimed cell. Run by hand:
//   build/default/bench/voxtrench_tap_aim [boards per level]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>
#include <vector>

#include "app/headless/HeadlessSession.hpp"
#include "app/session/CanvasSize.hpp"
#include "app/session/ScreenDump.hpp"
#include "core/CurrentLevelManager.hpp"
#include "core/CurrentSceneManager.hpp"
#include "core/GameConfig.hpp"
#include "director/StageTouch.hpp"
#include "engine/Log.hpp"
#include "engine/ui/PointerDispatcher.hpp"
#include "field/CurrentCursorManager.hpp"
#include "field/CurrentMineFieldManager.hpp"
#include "field/MinesPositionManager.hpp"

namespace voxtrench {
namespace {

// Plays real headless games and measures how well scattered taps pick out cells, printing one line
// per level and one per screen. For each screen, level, seed and share, main builds a fresh Board,
// which drives a HeadlessSession with button presses and frames and reads the outcome back through
// the managers' Instance() singletons. Aim turns the published points into taps and returns a
// Score that main adds up. Order matters: DigTo steers with the unturned cube's buttons, so it has
// to come before the first Turn.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kJitter = 0.4f;
constexpr int kTapsPerCell = 24;

struct Screen {
    const char* name;
    int width;
    int height;
    // The desktop's state file gives whole pixels; the page gives CSS pixels as they are.
    bool wholePixels;
};

struct Score {
    long taps = 0;
    long hits = 0;
};

class Board {
public:
    Board(const Screen& screen, GameLevel level, std::uint64_t seed) : screen_(screen) {
        SessionOptions options;
        options.seed = seed;
        options.screenWidth = screen.width;
        options.screenHeight = screen.height;
        session_.emplace(options, Settings());
        Wait(2.0);
        // The level's numeric value is the number of presses, so this counts on the session
        // starting at the level numbered zero.
        for (int i = 0; i < static_cast<int>(level); ++i) {
            session_->Press(GameUIButton::FOLLOWING_LEVEL);
            Wait(0.7);
        }
        session_->Press(GameUIButton::BACKGROUND);
        Wait(2.0);
        // This first dig is made here, so DigTo with a share of 0 returns at once and leaves the
        // board as this press made it.
        session_->Press(GameUIButton::DIG);
    }

    bool InPlay() const { return CurrentSceneManager::Instance()->CurrentScene == GameScene::PLAYING_GAME; }

    // Digs safe cells with the buttons until `share` of them are dug, never the last one.
    void DigTo(float share) {
        const int edge = Edge();
        // With an edge of 3 and 6 mines, 21 cells are safe; a share of 0.33 asks for 6.93 of them,
        // so digging stops once 7 are dug.
        const int safe = edge * edge * edge - GameConfig::Instance()->MinesSum(CurrentLevel());
        for (int x = 0; x < edge; ++x)
            for (int y = 0; y < edge; ++y)
                for (int z = 0; z < edge; ++z) {
                    // Checked anew before every cell, because the press before it may have changed
                    // both the scene and the count.
                    if (!InPlay() || Dug() >= share * safe || safe - Dug() <= 1) return;
                    // Reads the answer map, so the cursor is never sent to dig a mine.
                    if (MinesPositionManager::Instance()->answerMinesMap(x, y, z) ||
                        State(x, y, z) != MineFieldCurrentState::UNDIGGED)
                        continue;
                    MoveCursorTo({x, y, z});
                    session_->Press(GameUIButton::DIG);
                }
    }

    void Turn() {
        session_->Press(GameUIButton::ROTATE);
        Wait(0.35);
    }

    Score Aim(std::mt19937& random) {
        const glm::vec2 canvas = CanvasSize(session_->Runtime());
        const glm::vec2 window(screen_.width, screen_.height);
        // Canvas y grows upwards and window y downwards, hence the flip: a quarter of the way up
        // the canvas is y 720 in a window 960 high.
        const auto toWindow = [&](glm::vec2 point) {
            return glm::vec2(point.x / canvas.x * window.x, (1.0f - point.y / canvas.y) * window.y);
        };
        const nlohmann::json published = CellPlaces(session_->Runtime(), [&](glm::vec2 point) {
            const glm::vec2 at = toWindow(point);
            return nlohmann::json::array({at.x, at.y});
        });
        std::vector<std::pair<Cell, glm::vec2>> points;
        for (const auto& [name, at] : published.items()) {
            Cell cell;
            // The names carry the cell's indices, so "1_0_2" is x 1, y 0, z 2.
            std::sscanf(name.c_str(), "%d_%d_%d", &cell.x, &cell.y, &cell.z);
            points.emplace_back(cell, glm::vec2(at[0].get<float>(), at[1].get<float>()));
        }
        // Fetched once for all taps, since nothing below presses a button or runs a frame. Without
        // a picture every tap counts as a miss.
        const auto picture = session_->Runtime().FindComponent<StageTouch>()->Picture();
        Score score;
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (const auto& [cell, point] : points) {
            // The distance to the nearest other point as seen in the window, not in the cube: a
            // neighbour 50 pixels away gives a reach of 20.
            float next = std::numeric_limits<float>::max();
            for (const auto& [other, there] : points) {
                if (!(other == cell)) next = std::min(next, glm::distance(point, there));
            }
            const float reach = kJitter * next;
            for (int tap = 0; tap < kTapsPerCell; ++tap) {
                // Uniform over the disc: the radius goes as the root of a uniform share.
                const float radius = reach * std::sqrt(unit(random));
                const float angle = 6.2831853f * unit(random);
                glm::vec2 at = point + radius * glm::vec2(std::cos(angle), std::sin(angle));
                // Rounded after the jitter, so a tap can end up to half a pixel per axis outside
                // the disc.
                if (screen_.wholePixels) at = glm::round(at);
                // The inverse of toWindow, because the hit tests take canvas points.
                const glm::vec2 canvasPoint(at.x / window.x * canvas.x, (1.0f - at.y / window.y) * canvas.y);
                ++score.taps;
                score.hits += engine::PointerDispatcher::WorldAt(session_->Runtime(), canvasPoint) != nullptr &&
                              picture && picture->CellAt(canvasPoint) == cell;
            }
        }
        return score;
    }

private:
    // Advances the game by whole frames of simulated time, rounding up: 0.35 seconds is 21 frames.
    void Wait(double seconds) {
        for (double waited = 0.0; waited < seconds; waited += kFrame)
            session_->Frame(kFrame);
    }
    static GameLevel CurrentLevel() { return CurrentLevelManager::Instance()->CurrentLevel; }
    static int Edge() { return CurrentMineFieldManager::Instance()->mineFieldCurrentStatesMap.GetLength(0); }
    static MineFieldCurrentState State(int x, int y, int z) {
        return CurrentMineFieldManager::Instance()->mineFieldCurrentStatesMap(x, y, z);
    }
    static int Dug() {
        const auto& states = CurrentMineFieldManager::Instance()->mineFieldCurrentStatesMap;
        return static_cast<int>(std::count(states.begin(), states.end(), MineFieldCurrentState::DIGGED));
    }
    // The unturned cube's cursor buttons, which wrap around at the edge.
    void MoveCursorTo(const Cell& target) {
        // Only the up buttons are needed thanks to the wrap: with an edge of 3, going from 2 to 1
        // passes through 0 and takes two presses. The step limit ends the loop even if the cursor
        // never arrives.
        const GameUIButton up[] = {GameUIButton::UP_X, GameUIButton::UP_Y, GameUIButton::UP_Z};
        const int want[] = {target.x, target.y, target.z};
        for (int axis = 0; axis < 3; ++axis) {
            for (int step = 0; step < Edge(); ++step) {
                const Cell at = CurrentCursorManager::Instance()->Position();
                if ((axis == 0 ? at.x : axis == 1 ? at.y : at.z) == want[axis]) break;
                session_->Press(up[axis]);
            }
        }
    }

    Screen screen_;
    std::optional<HeadlessSession> session_;
};

}  // namespace
}  // namespace voxtrench

int main(int argc, char** argv) {
    using namespace voxtrench;
    // Keeps Info lines out and sends the rest to stderr, so stdout holds only the results. The
    // length is passed along because a string_view need not end in a null.
    engine::Log::SetSink([](engine::LogLevel level, std::string_view text) {
        if (level != engine::LogLevel::Info) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    });
    // Text that is not a number reads as 0 and is raised to 1 board.
    const int boards = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    constexpr Screen kScreens[] = {{"desktop", 540, 960, true}, {"page", 390, 844, false}};
    constexpr const char* kLevels[] = {"EASY", "NORMAL", "HARD", "EXPERT"};
    // A fixed seed makes runs repeatable, but all boards draw from this one generator, so another
    // board count shifts the taps of every later board.
    std::mt19937 random(24);
    for (const Screen& screen : kScreens) {
        Score all;
        for (const GameLevel level : {GameLevel::EASY, GameLevel::NORMAL, GameLevel::HARD, GameLevel::EXPERT}) {
            Score score;
            for (int board = 0; board < boards; ++board) {
                for (const float share : {0.0f, 0.33f, 0.67f}) {
                    // The seed depends only on the board number, so the three shares start from
                    // the same seed in separate sessions.
                    Board game(screen, level, 500 + static_cast<std::uint64_t>(board));
                    game.DigTo(share);
                    // Aims before turning, so the first pass sees the unturned cube; a board no
                    // longer in play adds no further taps.
                    for (int turn = 0; turn < 4 && game.InPlay(); ++turn) {
                        const Score here = game.Aim(random);
                        score.taps += here.taps;
                        score.hits += here.hits;
                        game.Turn();
                    }
                }
            }
            std::printf("%-8s %-7s %6ld taps, %6.2f %% select the aimed cell\n", screen.name,
                        kLevels[static_cast<int>(level)], score.taps, 100.0 * score.hits / std::max(score.taps, 1L));
            all.taps += score.taps;
            all.hits += score.hits;
        }
        // Weighted by taps, so levels with more published cells count for more than in a plain
        // mean of the four percentages.
        std::printf("%-8s all     %6ld taps, %6.2f %% select the aimed cell\n", screen.name, all.taps,
                    100.0 * all.hits / std::max(all.taps, 1L));
    }
    return 0;
}
