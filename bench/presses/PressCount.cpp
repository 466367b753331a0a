// Plays EXPERT games to the end through the headless session and counts the presses a player
// makes: once with the buttons only, once touching the cube (a tap moves the cursor, a tap on
// the cursor's cell digs, a double tap digs a cell in one gesture, a drag turns the cube to bring
// a hidden cell in front). Each tap lands off the point the game publishes for its cell, uniformly
// within 0.4 of the way to the next cell's point, and a tap that selects another cell is tried
// again. The player is a solver that reads only what the screen shows, the dug cells' counts and
// what is undug, and guesses the least risky cell when the counts tell nothing. Each clear's
// presses are set against its board's 3BV, the fewest digs that clear it. Run by hand:
//   build/default/bench/voxtrench_press_count [games]
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <glm/geometric.hpp>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/headless/HeadlessSession.hpp"
#include "app/session/PressPoint.hpp"
#include "core/CurrentLevelManager.hpp"
#include "core/CurrentSceneManager.hpp"
#include "core/GameConfig.hpp"
#include "core/GameDigSumManager.hpp"
#include "director/StageTouch.hpp"
#include "engine/Log.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/ui/Canvas.hpp"
#include "field/CurrentCursorManager.hpp"
#include "field/CurrentMineFieldManager.hpp"
#include "field/MinesPositionManager.hpp"
#include "field/PlayRules.hpp"
#include "presentation/MineFieldMaterialSetter.hpp"
#include "presentation/StagePicture.hpp"
#include "ui/GameUIEvent.hpp"
#include "ui/ShownButton.hpp"

namespace voxtrench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr GameUIButton kCursorButtons[] = {GameUIButton::UP_X,   GameUIButton::DOWN_X, GameUIButton::UP_Y,
                                           GameUIButton::DOWN_Y, GameUIButton::UP_Z,   GameUIButton::DOWN_Z};

struct CellOrder {
    bool operator()(const Cell& a, const Cell& b) const { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); }
};
using CellSet = std::set<Cell, CellOrder>;
template <class Value>
using CellMap = std::map<Cell, Value, CellOrder>;

struct Tally {
    int presses = 0;
    int taps = 0;
    int doubleTaps = 0;
    int retries = 0;
    int drags = 0;
    int buttons = 0;
    int guesses = 0;
    int bbbv = 0;
    bool won = false;
};

// The fewest digs that clear the board: one for each opening (face-connected safe cells with no
// mine beside them, which a dig spreads over along with their rim) and one for each safe cell no
// opening reaches.
int ThreeBV(const Array3<bool>& mines) {
    const int edge = mines.GetLength(0);
    const auto inside = [&](const Cell& c) {
        return c.x >= 0 && c.y >= 0 && c.z >= 0 && c.x < edge && c.y < edge && c.z < edge;
    };
    const auto around = [&](const Cell& c) {
        std::vector<Cell> cells;
        for (int axis = 0; axis < 3; ++axis)
            for (const int step : {-1, 1}) {
                Cell next = c;
                (axis == 0 ? next.x : axis == 1 ? next.y : next.z) += step;
                if (inside(next)) cells.push_back(next);
            }
        return cells;
    };
    const auto open = [&](const Cell& c) {
        if (mines(c.x, c.y, c.z)) return false;
        for (const Cell& next : around(c))
            if (mines(next.x, next.y, next.z)) return false;
        return true;
    };
    Array3<bool> reached(edge, false);
    int clicks = 0;
    for (int x = 0; x < edge; ++x)
        for (int y = 0; y < edge; ++y)
            for (int z = 0; z < edge; ++z) {
                if (reached(x, y, z) || !open({x, y, z})) continue;
                ++clicks;
                std::vector<Cell> stack{{x, y, z}};
                reached(x, y, z) = true;
                while (!stack.empty()) {
                    const Cell at = stack.back();
                    stack.pop_back();
                    for (const Cell& next : around(at)) {
                        if (reached(next.x, next.y, next.z) || mines(next.x, next.y, next.z)) continue;
                        reached(next.x, next.y, next.z) = true;
                        if (open(next)) stack.push_back(next);
                    }
                }
            }
    for (int x = 0; x < edge; ++x)
        for (int y = 0; y < edge; ++y)
            for (int z = 0; z < edge; ++z)
                clicks += !reached(x, y, z) && !mines(x, y, z);
    return clicks;
}

// One game as the player sees it and plays it.
class Player {
public:
    Player(std::uint64_t seed, bool touch) : touch_(touch), random_(static_cast<std::mt19937::result_type>(seed)) {
        SessionOptions options;
        options.seed = seed;
        session_.emplace(options, Settings());
        Wait(2.0);
        for (int i = 0; i < 3; ++i) {
            session_->Press(GameUIButton::FOLLOWING_LEVEL);
            Wait(0.7);
        }
        session_->Press(GameUIButton::BACKGROUND);
        Wait(2.0);
    }

    Tally Play() {
        Press(GameUIButton::DIG);
        tally_.bbbv = ThreeBV(MinesPositionManager::Instance()->answerMinesMap);
        while (Scene() == GameScene::PLAYING_GAME) {
            CellSet safe = SafeCells();
            if (safe.empty()) {
                ++tally_.guesses;
                safe.insert(LeastRisky());
            }
            DigCheapest(safe);
        }
        tally_.won = Scene() == GameScene::CLEAR_BEFORE_RANKING;
        return tally_;
    }

private:
    void Wait(double seconds) {
        for (double waited = 0.0; waited < seconds; waited += kFrame)
            session_->Frame(kFrame);
    }
    GameScene Scene() const { return CurrentSceneManager::Instance()->CurrentScene; }
    int Edge() const { return GameConfig::Instance()->FieldEdgeSum(GameLevel::EXPERT); }
    Cell Cursor() const { return CurrentCursorManager::Instance()->Position(); }
    MineFieldCurrentState State(const Cell& cell) const {
        return CurrentMineFieldManager::Instance()->mineFieldCurrentStatesMap(cell.x, cell.y, cell.z);
    }
    // The count drawn on a dug cell, as the player reads it.
    int Count(const Cell& cell) const {
        const auto& painter = *session_->Runtime().FindComponent<MineFieldMaterialSetter>();
        const engine::Node* node = painter.mineFieldPointObjects_Expert(cell.x, cell.y, cell.z);
        const std::string& text = node->Find("FigureText")->GetComponent<engine::TextMesh>()->text;
        return text.empty() ? 0 : std::atoi(text.c_str());
    }
    std::vector<Cell> Around(const Cell& cell) const {
        std::vector<Cell> around;
        for (int axis = 0; axis < 3; ++axis) {
            for (const int step : {-1, 1}) {
                Cell next = cell;
                (axis == 0 ? next.x : axis == 1 ? next.y : next.z) += step;
                if (next.x >= 0 && next.y >= 0 && next.z >= 0 && next.x < Edge() && next.y < Edge() && next.z < Edge())
                    around.push_back(next);
            }
        }
        return around;
    }
    std::vector<Cell> AllCells() const {
        std::vector<Cell> cells;
        for (int x = 0; x < Edge(); ++x)
            for (int y = 0; y < Edge(); ++y)
                for (int z = 0; z < Edge(); ++z)
                    cells.push_back({x, y, z});
        return cells;
    }

    // What the counts say: each dug cell's undug neighbours hold its count, less the mines known.
    struct Constraint {
        CellSet cells;
        int mines;
    };
    std::vector<Constraint> Constraints() const {
        std::vector<Constraint> constraints;
        for (const Cell& cell : AllCells()) {
            if (State(cell) != MineFieldCurrentState::DIGGED) continue;
            Constraint constraint{{}, Count(cell)};
            for (const Cell& next : Around(cell)) {
                if (State(next) == MineFieldCurrentState::DIGGED) continue;
                if (mines_.count(next)) {
                    --constraint.mines;
                } else {
                    constraint.cells.insert(next);
                }
            }
            if (!constraint.cells.empty()) constraints.push_back(constraint);
        }
        return constraints;
    }

    // The single-cell rules, then the subset rules, until they learn nothing more.
    CellSet SafeCells() {
        CellSet safe;
        for (bool learned = true; learned;) {
            learned = false;
            const std::vector<Constraint> constraints = Constraints();
            auto settle = [&](const CellSet& cells, int mines) {
                if (cells.empty()) return;
                if (mines == 0) {
                    for (const Cell& cell : cells)
                        learned |= safe.insert(cell).second;
                } else if (mines == static_cast<int>(cells.size())) {
                    for (const Cell& cell : cells)
                        learned |= mines_.insert(cell).second;
                }
            };
            for (const Constraint& a : constraints) {
                settle(a.cells, a.mines);
                for (const Constraint& b : constraints) {
                    if (&a == &b ||
                        !std::includes(b.cells.begin(), b.cells.end(), a.cells.begin(), a.cells.end(), CellOrder()))
                        continue;
                    CellSet rest;
                    std::set_difference(b.cells.begin(), b.cells.end(), a.cells.begin(), a.cells.end(),
                                        std::inserter(rest, rest.begin()), CellOrder());
                    settle(rest, b.mines - a.mines);
                }
            }
            for (const Cell& cell : safe)
                mines_.erase(cell);
            if (!safe.empty()) break;
        }
        return safe;
    }

    // The undug cell least likely to hold a mine: by the worst count that touches it, or by the
    // mines left over the cells no count touches.
    Cell LeastRisky() const {
        CellMap<double> risk;
        for (const Constraint& constraint : Constraints()) {
            const double share = static_cast<double>(constraint.mines) / static_cast<double>(constraint.cells.size());
            for (const Cell& cell : constraint.cells)
                risk[cell] = std::max(risk[cell], share);
        }
        int undug = 0;
        int open = 0;
        for (const Cell& cell : AllCells()) {
            if (State(cell) == MineFieldCurrentState::DIGGED || mines_.count(cell)) continue;
            ++undug;
            open += risk.count(cell) == 0;
        }
        const double left = GameConfig::Instance()->MinesSum(GameLevel::EXPERT) - static_cast<double>(mines_.size());
        const double openRisk = open > 0 ? left / std::max(undug, 1) : 1.0;
        std::optional<Cell> best;
        double lowest = 2.0;
        for (const Cell& cell : AllCells()) {
            if (State(cell) == MineFieldCurrentState::DIGGED || mines_.count(cell)) continue;
            const double r = risk.count(cell) ? risk.at(cell) : openRisk;
            if (r < lowest) {
                lowest = r;
                best = cell;
            }
        }
        return *best;
    }

    // The cursor buttons' shortest way between two cells, the cube's wrap-around included.
    std::vector<GameUIButton> ButtonWay(const Cell& from, const Cell& to) const {
        const auto& field = *CurrentMineFieldManager::Instance();
        const Board board{Array3<bool>(Edge(), false), field.mineFieldCurrentStatesMap,
                          field.mineFieldCurrentRotateAngle, 0};
        CellMap<std::pair<Cell, GameUIButton>> came;
        std::deque<Cell> queue{from};
        came[from] = {from, GameUIButton::DIG};
        while (!queue.empty() && !came.count(to)) {
            const Cell at = queue.front();
            queue.pop_front();
            for (const GameUIButton button : kCursorButtons) {
                const int offset = static_cast<int>(button) - static_cast<int>(GameUIButton::UP_X);
                const auto step =
                    PlayRules::CellStep(static_cast<CursorMoveDirection>(offset), field.mineFieldCurrentRotateAngle);
                if (!step) continue;
                const Cell next = PlayRules::Stepped(board, at, *step);
                if (came.emplace(next, std::pair{at, button}).second) queue.push_back(next);
            }
        }
        std::vector<GameUIButton> way;
        for (Cell at = to; !(at == from); at = came[at].first)
            way.push_back(came[at].second);
        std::reverse(way.begin(), way.end());
        return way;
    }

    // Where the game publishes each cell that a tap can reach, in the screen's pixels.
    CellMap<glm::vec2> TouchPixels() const {
        engine::Runtime& runtime = session_->Runtime();
        const auto picture = runtime.FindComponent<StageTouch>()->Picture();
        const engine::Node* background =
            ShownButton(runtime, &GameUI::GameUIEvent::gameUIButton, GameUIButton::BACKGROUND);
        CellMap<glm::vec2> pixels;
        for (const Cell& cell : AllCells()) {
            const auto point = picture->TouchPoint(
                cell, [&](glm::vec2 at) { return background && PressReaches(runtime, *background, at); });
            if (point) pixels.emplace(cell, Pixel(*point));
        }
        return pixels;
    }
    // Where a finger aiming at the cell lands: uniformly within 0.4 of the way to the next point.
    glm::vec2 Jittered(const CellMap<glm::vec2>& pixels, const Cell& cell) {
        const glm::vec2 point = pixels.at(cell);
        float next = std::numeric_limits<float>::max();
        for (const auto& [other, there] : pixels)
            if (!(other == cell)) next = std::min(next, glm::distance(point, there));
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const float radius = 0.4f * next * std::sqrt(unit(random_));
        const float angle = 6.2831853f * unit(random_);
        return point + radius * glm::vec2(std::cos(angle), std::sin(angle));
    }
    glm::vec2 Pixel(glm::vec2 canvasPoint) const {
        const SessionOptions screen;
        const glm::vec2 size = session_->Runtime().FindComponent<engine::Canvas>()->size;
        return {canvasPoint.x / size.x * static_cast<float>(screen.screenWidth),
                (1.0f - canvasPoint.y / size.y) * static_cast<float>(screen.screenHeight)};
    }

    // A plan to dig one cell, from the cursor and turn as they are.
    struct Plan {
        int presses = 0;
        int drags = 0;                      // quarter turns first, right (positive) or left
        std::optional<Cell> tapped;         // the cell a tap brings the cursor to, after the turns
        std::vector<GameUIButton> buttons;  // then the cursor buttons
    };

    Plan ButtonPlan(const Cell& from, const Cell& cell) const {
        Plan plan;
        plan.buttons = ButtonWay(from, cell);
        plan.presses = static_cast<int>(plan.buttons.size()) + 1;
        return plan;
    }

    // Steps the cursor buttons take between two cells, around the cube's wrap where shorter.
    int Steps(const Cell& a, const Cell& b) const {
        int steps = 0;
        for (const int d : {std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z)})
            steps += std::min(d, Edge() - d);
        return steps;
    }

    // With touch, for every safe cell: a tap on it where it shows, else on a cell that shows and
    // the buttons from there, else the buttons alone; each after no turn, or one or two drags.
    Plan TouchPlan(const CellSet& safe) {
        Plan best;
        best.presses = 1 << 20;
        for (const Cell& cell : safe) {
            if (Steps(Cursor(), cell) + 1 < best.presses) best = ButtonPlan(Cursor(), cell);
        }
        for (const int drags : {0, 1, -1, 2}) {
            Turn(drags);
            const CellMap<glm::vec2> shown = TouchPixels();
            for (const Cell& cell : safe) {
                for (const auto& [via, pixel] : shown) {
                    // The tap on the cursor's cell digs, so a cell under the cursor needs no tap to
                    // reach; a cell tapped and dug at once is one double tap.
                    const int steps = Steps(via, cell);
                    const int reach = (via == Cursor() && drags == 0) || steps == 0 ? 0 : 1;
                    const int presses = std::abs(drags) + reach + steps + 1;
                    // On a tie the touch wins, so the figures show what touch alone does.
                    if (presses > best.presses) continue;
                    best = ButtonPlan(via, cell);
                    best.presses = presses;
                    best.drags = drags;
                    if (via == Cursor() && drags == 0) {
                        best.tapped.reset();
                    } else {
                        best.tapped = via;
                    }
                }
            }
            Turn(-drags);
        }
        return best;
    }

    // Turns the cube without counting, to look at it from another side.
    void Turn(int quarters) {
        for (int i = 0; i < std::abs(quarters); ++i) {
            session_->Press(quarters > 0 ? GameUIButton::ROTATE : GameUIButton::ROTATE_REVERSE);
            Wait(0.35);
        }
    }

    void DigCheapest(const CellSet& safe) {
        if (touch_) {
            Carry(TouchPlan(safe));
            return;
        }
        std::optional<Plan> best;
        for (const Cell& cell : safe) {
            Plan plan = ButtonPlan(Cursor(), cell);
            if (!best || plan.presses < best->presses) best = plan;
        }
        Carry(*best);
    }

    void Carry(const Plan& plan) {
        const glm::vec2 across =
            Pixel(session_->Runtime().FindComponent<engine::Canvas>()->size * glm::vec2(0.5f, 0.4f));
        for (int i = 0; i < std::abs(plan.drags); ++i) {
            // A turn the ROTATE way is a drag to the left.
            const float way = plan.drags > 0 ? -400.0f : 400.0f;
            session_->Drag(across - glm::vec2(way * 0.5f, 0.0f), across + glm::vec2(way * 0.5f, 0.0f));
            Wait(0.35);
            ++tally_.drags;
            ++tally_.presses;
        }
        // A cell to dig where it shows is one double tap; a missed first tap is tried again.
        if (plan.tapped) {
            const CellMap<glm::vec2> pixels = TouchPixels();
            const bool digs = plan.buttons.empty();
            for (int tries = 0; tries < 8 && !(Cursor() == *plan.tapped); ++tries) {
                // A player sees the wrong cell selected before trying again.
                if (tries > 0) {
                    ++tally_.retries;
                    Wait(0.4);
                }
                session_->Tap(Jittered(pixels, *plan.tapped));
                ++tally_.taps;
                ++tally_.presses;
            }
            if (!(Cursor() == *plan.tapped)) std::fprintf(stderr, "taps kept missing their cell\n");
            if (digs && Cursor() == *plan.tapped) {
                const int dug = GameDigSumManager::Instance()->DigSum;
                session_->Tap(Jittered(pixels, *plan.tapped));
                ++tally_.taps;
                if (GameDigSumManager::Instance()->DigSum != dug || Scene() != GameScene::PLAYING_GAME) {
                    ++tally_.doubleTaps;
                    return;
                }
                ++tally_.presses;
            }
        }
        for (const GameUIButton button : plan.buttons)
            Press(button);
        // On the cell, the tap where it shows, after a pause that keeps it from a double tap; else DIG.
        if (touch_) {
            const CellMap<glm::vec2> pixels = TouchPixels();
            if (pixels.count(Cursor())) {
                Wait(0.4);
                session_->Tap(Jittered(pixels, Cursor()));
                ++tally_.taps;
                ++tally_.presses;
                return;
            }
        }
        Press(GameUIButton::DIG);
    }

    void Press(GameUIButton button) {
        if (!session_->Press(button)) std::fprintf(stderr, "%d is not on screen\n", static_cast<int>(button));
        ++tally_.buttons;
        ++tally_.presses;
    }

    bool touch_;
    // Reading the screen runs nothing, but the session hands out its scene only to a player.
    mutable std::optional<HeadlessSession> session_;
    CellSet mines_;
    Tally tally_;
    std::mt19937 random_;
};

double Median(std::vector<int> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

}  // namespace
}  // namespace voxtrench

int main(int argc, char** argv) {
    using namespace voxtrench;
    // The game's own lines would bury the figures; its warnings still show.
    engine::Log::SetSink([](engine::LogLevel level, std::string_view text) {
        if (level != engine::LogLevel::Info) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    });
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    for (const bool touch : {false, true}) {
        std::vector<int> presses;
        std::vector<int> taps;
        std::vector<int> doubleTaps;
        std::vector<int> drags;
        std::vector<int> bbbv;
        std::vector<double> ratios;
        int retries = 0;
        int lost = 0;
        int guesses = 0;
        for (int game = 0; game < games; ++game) {
            const Tally tally = Player(1000 + static_cast<std::uint64_t>(game), touch).Play();
            guesses += tally.guesses;
            if (!tally.won) {
                ++lost;
                continue;
            }
            presses.push_back(tally.presses);
            taps.push_back(tally.taps);
            doubleTaps.push_back(tally.doubleTaps);
            drags.push_back(tally.drags);
            bbbv.push_back(tally.bbbv);
            ratios.push_back(static_cast<double>(tally.presses) / std::max(tally.bbbv, 1));
            retries += tally.retries;
        }
        std::sort(ratios.begin(), ratios.end());
        const double ratio = ratios.empty()      ? 0.0
                             : ratios.size() % 2 ? ratios[ratios.size() / 2]
                                                 : (ratios[ratios.size() / 2 - 1] + ratios[ratios.size() / 2]) / 2.0;
        std::printf(
            "%-8s games %d, won %zu, lost %d, guesses %d; presses per clear: median %.1f (taps %.1f of which double "
            "taps %.1f, drags %.1f), least %d, most %d; 3BV median %.1f; presses / 3BV median %.2f; taps tried "
            "again %d\n",
            touch ? "taps" : "buttons", games, presses.size(), lost, guesses, Median(presses), Median(taps),
            Median(doubleTaps), Median(drags), presses.empty() ? 0 : *std::min_element(presses.begin(), presses.end()),
            presses.empty() ? 0 : *std::max_element(presses.begin(), presses.end()), Median(bbbv), ratio, retries);
    }
    return 0;
}
