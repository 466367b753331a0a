/*
 * Checks the flat map that shows the layer the cursor is in: its cells, colours and turn, the taps
 * on it, the hints for the layers next to it, and when it is shown. The fixture finds the map's
 * painter in the running scene and asks it which cell each slot shows, so the tests do not repeat
 * the rule that lays out the slots. State and cursor come from the game and are compared with what
 * the map draws, usually after a frame has been run to let it update.
 */
#include <algorithm>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "app/session/InputLayer.hpp"
#include "core/EnumNames.hpp"
#include "core/GameConverter.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectLayout.hpp"
#include "support/PlaySession.hpp"
#include "ui/LayerMap/LayerMapPainter.hpp"

namespace voxtrench::testing {
namespace {

using LayerMap::LayerMapPainter;

class LayerMapSession : public PlaySession {
protected:
    LayerMapPainter& Map() const { return *session->Runtime().FindComponent<LayerMapPainter>(); }
    bool MapShown() const { return Map().map->ActiveInHierarchy(); }
    bool SwitchShown() const { return Map().switchButton->ActiveInHierarchy(); }

    // The map's slot that shows the cell, found by what the slots say they show.
    int SlotOf(const Cell& cell) const {
        // Only the first edge times edge slots are in use. A cell outside the cursor's layer is
        // found in none of them and gives -1.
        for (int slot = 0; slot < Edge() * Edge(); ++slot) {
            const auto shown = Map().CellAt(slot);
            if (shown && shown->x == cell[0] && shown->y == cell[1] && shown->z == cell[2]) return slot;
        }
        return -1;
    }
    // Gives false when the switch is hidden and cannot be pressed.
    bool PressSwitch() { return session->PressNode(Map().switchButton); }
    bool TapSlot(int slot) { return session->PressNode(Map().slots[static_cast<std::size_t>(slot)].node); }
    static glm::vec2 CentreOf(const engine::Node& node) {
        return node.GetComponent<engine::RectLayout>()->WorldRect().Centre();
    }
    // Where the cube's cell is drawn, through the camera's perspective (y up).
    glm::vec2 OnScreen(const Cell& cell) const {
        const engine::Node& camera = session->Runtime().FindComponent<engine::Camera>()->GetNode();
        // The offset from the camera is turned into the camera's own axes, and dividing by depth
        // adds the perspective: 2 units to the side at depth 10 gives 0.2, at depth 20 only 0.1.
        const glm::vec3 seen =
            glm::inverse(camera.WorldRotation()) * (CellNode(cell).WorldPosition() - camera.WorldPosition());
        return glm::vec2(seen.x, seen.y) / seen.z;
    }
    // Each wait lets the turn finish, since input to the field is refused while it is still
    // turning.
    void TurnTimes(int turns) {
        for (int i = 0; i < turns; ++i) {
            ASSERT_TRUE(Press(GameUIButton::ROTATE));
            Wait(0.35);
        }
    }
    // The switch toggles, so it is pressed only when the map is hidden, as it is at EASY by
    // default.
    void ShowMap() {
        if (!MapShown()) {
            ASSERT_TRUE(PressSwitch());
        }
        Frames(1);
        ASSERT_TRUE(MapShown());
    }
    // Flagged cells are not counted here, just as the hints list them apart from the undug ones.
    int UndugIn(int layer) const {
        int left = 0;
        for (int x = 0; x < Edge(); ++x)
            for (int z = 0; z < Edge(); ++z)
                left += State({x, layer, z}) == MineFieldCurrentState::UNDIGGED;
        return left;
    }
};

// A level with a number of quarter turns, so 3 turns stand for 270 degrees.
struct ViewCase {
    GameLevel level;
    int turns;
};

class LayerMapViewTest : public LayerMapSession, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(LayerMapViewTest, TheMapShowsTheCursorsLayerTurnedAsTheScreenShowsIt) {
    EnterStage(GetParam().level);
    ShowMap();
    // Without a dig no cell would be pale or carry a number, and the checks for dug cells would
    // have nothing to look at.
    ASSERT_TRUE(Press(GameUIButton::DIG));
    const int edge = Edge();
    // A flag on the first undug cell of the layer, so that every kind of cell is on the map.
    for (int x = 0; x < edge; ++x) {
        for (int z = 0; z < edge; ++z) {
            if (State({x, 0, z}) != MineFieldCurrentState::UNDIGGED) continue;
            PressAt({x, 0, z}, GameUIButton::FLAG);
            // Setting both counters to the edge ends the two loops together, so a single flag is
            // placed.
            x = z = edge;
        }
    }
    TurnTimes(GetParam().turns);
    Frames(1);

    // One counter for each cell of the layer, at x times edge plus z: with an edge of 3, the cell
    // at x 2 and z 1 is number 7.
    std::vector<int> seen(static_cast<std::size_t>(edge * edge), 0);
    for (int slot = 0; slot < static_cast<int>(Map().slots.size()); ++slot) {
        SCOPED_TRACE(slot);
        const LayerMapPainter::Slot& shown = Map().slots[static_cast<std::size_t>(slot)];
        const auto cell = Map().CellAt(slot);
        // Slots the level does not need are switched off; they show no cell and are skipped next.
        ASSERT_EQ(shown.node->ActiveSelf(), slot < edge * edge);
        if (!cell) continue;
        ASSERT_EQ(cell->y, Cursor()[1]);
        ++seen[static_cast<std::size_t>(cell->x * edge + cell->z)];
        const Cell at{cell->x, cell->y, cell->z};
        const MineFieldCurrentState state = State(at);
        EXPECT_EQ(shown.flag->ActiveSelf(), state == MineFieldCurrentState::FLAG);
        // An undug or flagged cell must not give away its number, and a dug one with no mine
        // around it stays blank.
        const int mines = state == MineFieldCurrentState::DIGGED ? MinesAround(at) : 0;
        EXPECT_EQ(shown.figure->text, mines > 0 ? std::to_string(mines) : "");
        if (mines > 0) {
            EXPECT_EQ(glm::vec3(shown.figure->color), glm::vec3(GameConverter::ConvertToColor(mines)));
        }
        // Dug cells are pale, the others dark, at full strength.
        const float brightness = shown.block->color.r + shown.block->color.g + shown.block->color.b;
        // The three channels add up to between 0 and 3, so a sum above 2 tells a pale block from a
        // dark one without fixing the exact colour.
        EXPECT_EQ(brightness > 2.0f, state == MineFieldCurrentState::DIGGED);
        EXPECT_EQ(shown.block->color.a, 1.0f);
    }
    // Each counter must be exactly 1: a cell shown twice would leave another one out, even if the
    // number of slots were right.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), edge * edge);

    // From a cell in the middle, each cursor button moves the ring the way it moves the cursor on
    // the cube, never backwards. The small cube has no middle: every step there may wrap around.
    if (edge < 3) return;
    // The tap finds the cell through the slot that shows it, so it works at any turn.
    ASSERT_TRUE(TapSlot(SlotOf({1, Cursor()[1], 1})));
    ASSERT_EQ(Cursor(), (Cell{1, 0, 1}));
    for (const GameUIButton button :
         {GameUIButton::UP_X, GameUIButton::DOWN_X, GameUIButton::UP_Z, GameUIButton::DOWN_Z}) {
        SCOPED_TRACE(EnumName(button));
        const Cell from = Cursor();
        Frames(1);
        const glm::vec2 ringFrom = CentreOf(*Map().cursorRing);
        ASSERT_TRUE(Press(button));
        Frames(1);
        // Both moves are measured on the screen after the turn, once on the cube and once on the
        // map, so they can be compared directly.
        const glm::vec2 onCube = OnScreen(Cursor()) - OnScreen(from);
        const glm::vec2 onMap = CentreOf(*Map().cursorRing) - ringFrom;
        // A positive product means the two directions are less than 90 degrees apart. They need
        // not be parallel, as the cube is seen in perspective and the map is flat.
        EXPECT_GT(glm::dot(glm::normalize(onCube), glm::normalize(onMap)), 0.0f);
        // Back to the middle, so the next button also starts where no step wraps around.
        ASSERT_TRUE(TapSlot(SlotOf(from)));
    }
}

// NORMAL and EXPERT are tried at all four quarter turns; EASY and HARD once each.
INSTANTIATE_TEST_SUITE_P(LevelsAndTurns, LayerMapViewTest,
                         ::testing::Values(ViewCase{GameLevel::EASY, 0}, ViewCase{GameLevel::NORMAL, 0},
                                           ViewCase{GameLevel::NORMAL, 1}, ViewCase{GameLevel::NORMAL, 2},
                                           ViewCase{GameLevel::NORMAL, 3}, ViewCase{GameLevel::HARD, 1},
                                           ViewCase{GameLevel::EXPERT, 0}, ViewCase{GameLevel::EXPERT, 1},
                                           ViewCase{GameLevel::EXPERT, 2}, ViewCase{GameLevel::EXPERT, 3}),
                         [](const auto& info) {
                             return std::string(EnumName(info.param.level)) + "_" +
                                    std::to_string(info.param.turns * 90);
                         });

using LayerMapTest = LayerMapSession;

TEST_F(LayerMapTest, ATapOnTheMapMovesTheCursorThereWithOneSound) {
    EnterStage(GameLevel::NORMAL);
    Frames(1);
    const std::size_t mark = SoundMark();
    ASSERT_TRUE(TapSlot(SlotOf({2, 0, 2})));
    EXPECT_EQ(Cursor(), (Cell{2, 0, 2}));
    EXPECT_EQ(SoundsSince(mark), std::vector<std::string>{"se_move_cursor"});
    EXPECT_EQ(BlockMaterial({2, 0, 2}), "UndiggedSelected");
    // The cursor started on this cell, which is now four steps away and must have lost its
    // selected look.
    EXPECT_EQ(BlockMaterial({0, 0, 0}), "UndiggedFar_Normal");

    // The cursor's own cell: a tap there digs it, as on the cube.
    ASSERT_TRUE(TapSlot(SlotOf({2, 0, 2})));
    EXPECT_EQ(Cursor(), (Cell{2, 0, 2}));
    // This is the first dig of the game, so the cell cannot hold a mine.
    EXPECT_EQ(State({2, 0, 2}), MineFieldCurrentState::DIGGED);
    EXPECT_EQ(Scene(), GameScene::PLAYING_GAME);
}

TEST_F(LayerMapTest, ATapDuringATurnIsRefusedLikeTheCursorButtons) {
    EnterStage(GameLevel::NORMAL);
    Frames(1);
    // The slot is looked up before the turn starts, because turning changes which slot shows which
    // cell.
    const int slot = SlotOf({2, 0, 2});
    ASSERT_TRUE(Press(GameUIButton::ROTATE));
    ASSERT_TRUE(Flags().FieldRotateAnimating);
    const std::size_t mark = SoundMark();
    ASSERT_TRUE(TapSlot(slot));
    // The slot does take the tap, but neither the cursor nor the sounds may show any effect of it.
    EXPECT_EQ(Cursor(), (Cell{0, 0, 0}));
    EXPECT_TRUE(SoundsSince(mark).empty());
}

TEST_F(LayerMapTest, TheLayerButtonsTakeTheMapThroughTheLayersWithTheirEdgesHinted) {
    EnterStage(GameLevel::HARD);
    ASSERT_TRUE(Press(GameUIButton::DIG));
    Frames(1);
    // The cursor starts in layer 0, with nothing below it to hint at.
    EXPECT_FALSE(Map().below.node->ActiveSelf());
    EXPECT_EQ(Map().above.text->text, "Y1: " + std::to_string(UndugIn(1)) + " UNDUG, 0 FLAGS");
    ASSERT_TRUE(Press(GameUIButton::UP_Y));
    Frames(1);
    EXPECT_EQ(Map().CellAt(0)->y, 1);
    EXPECT_EQ(Map().above.text->text, "Y2: " + std::to_string(UndugIn(2)) + " UNDUG, 0 FLAGS");
    EXPECT_EQ(Map().below.text->text, "Y0: " + std::to_string(UndugIn(0)) + " UNDUG, 0 FLAGS");
    ASSERT_TRUE(Press(GameUIButton::DOWN_Y));
    // From layer 1 the first press leads to 0 and this one wraps around to 3, the top of the HARD
    // cube, where the hint above disappears.
    ASSERT_TRUE(Press(GameUIButton::DOWN_Y));
    Frames(1);
    EXPECT_EQ(Map().CellAt(0)->y, 3);
    EXPECT_FALSE(Map().above.node->ActiveSelf());
    EXPECT_TRUE(Map().below.node->ActiveSelf());
}

TEST_F(LayerMapTest, ShownFromNormalUpAndEachLevelKeepsThePlayersChoice) {
    EnterStage(GameLevel::EASY);
    Frames(1);
    EXPECT_TRUE(SwitchShown());
    EXPECT_FALSE(MapShown());
    // This choice goes against the default of EASY, so finding the map shown in the next EASY game
    // proves that it was kept.
    ASSERT_TRUE(PressSwitch());
    Frames(1);
    EXPECT_TRUE(MapShown());
    ASSERT_TRUE(Press(GameUIButton::BACK_TO_TITLE));
    Wait(2.0);
    EXPECT_FALSE(MapShown());
    EXPECT_FALSE(SwitchShown());
    EXPECT_FALSE(PressSwitch());

    EnterAgain();
    Frames(1);
    EXPECT_TRUE(MapShown());
    ASSERT_TRUE(Press(GameUIButton::BACK_TO_TITLE));
    Wait(2.0);
    ASSERT_TRUE(Press(GameUIButton::FOLLOWING_LEVEL));
    Wait(0.7);
    EnterAgain();
    Frames(1);
    // The switch was not pressed at this level: NORMAL shows the map by default.
    EXPECT_TRUE(MapShown());

    // The key L stands for the switch.
    InputLayer input(session->Runtime());
    InputEvent key{InputEvent::Kind::Key};
    key.key = Key::L;
    input.Handle(key, CanvasPlacement{});
    Frames(1);
    EXPECT_FALSE(MapShown());
    // A turn does not hold the switch up.
    ASSERT_TRUE(Press(GameUIButton::ROTATE));
    // Pressed with no wait after ROTATE, so the turn is still running; unlike a tap on a cell, the
    // switch works during it.
    ASSERT_TRUE(PressSwitch());
    Frames(1);
    EXPECT_TRUE(MapShown());
}

TEST_F(LayerMapTest, HiddenOnceTheGameIsLost) {
    EnterStage(GameLevel::NORMAL);
    Frames(1);
    // Makes sure the map was in sight before the loss, so that hiding it is an effect of the loss.
    ASSERT_TRUE(MapShown());
    PlayToLoss();
    Frames(1);
    EXPECT_FALSE(MapShown());
    EXPECT_FALSE(SwitchShown());
    EXPECT_FALSE(PressSwitch());
}

TEST_F(LayerMapTest, HiddenOnceTheGameIsWon) {
    EnterStage(GameLevel::NORMAL);
    PlayToClear();
    Frames(1);
    EXPECT_FALSE(MapShown());
    EXPECT_FALSE(SwitchShown());
}

TEST_F(LayerMapTest, TheMapCoversNoButtonAtAnyLevel) {
    Wait(2.0);
    for (const GameLevel level : kLevels) {
        SCOPED_TRACE(EnumName(level));
        // The title starts at EASY, and each later round moves on by one level from where the last
        // one left it.
        if (level != GameLevel::EASY) {
            ASSERT_TRUE(Press(GameUIButton::FOLLOWING_LEVEL));
            Wait(0.7);
        }
        EnterAgain();
        ShowMap();
        const engine::Rect map = Map().map->GetComponent<engine::RectLayout>()->WorldRect();
        for (const auto* press : session->Runtime().Scenes().front()->FindComponents<engine::Button>()) {
            const engine::Node& button = press->GetNode();
            // The background lies behind the whole screen and the map's cells lie inside it by
            // design, so both would overlap the map, while hidden buttons cannot be covered.
            if (!button.ActiveInHierarchy() || button.name == "Background" ||
                button.Parent() == &Map().grid->GetNode()) {
                continue;
            }
            SCOPED_TRACE(button.name);
            const engine::Rect rect = button.GetComponent<engine::RectLayout>()->WorldRect();
            // Two rectangles are apart when one ends before the other begins on at least one axis.
            // Touching edges count as apart: a map from 100 to 150 and a button starting at 150 do
            // not overlap.
            const bool apart = rect.x >= map.x + map.width || map.x >= rect.x + rect.width ||
                               rect.y >= map.y + map.height || map.y >= rect.y + rect.height;
            EXPECT_TRUE(apart);
        }
        // The level can only be changed on the title, so each round ends there.
        ASSERT_TRUE(Press(GameUIButton::BACK_TO_TITLE));
        Wait(2.0);
    }
}

}  // namespace
}  // namespace voxtrench::testing
