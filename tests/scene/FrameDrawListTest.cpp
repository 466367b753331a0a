/*
 * Runs the real game, turns single moments of it into draw lists and checks what is drawn, in
 * which order, and what is reported as changed. The fixture keeps one builder for a whole test,
 * since each list states its changes against the list built before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "engine/render/DrawList.hpp"
#include "records/GameRecordCanvas/GameRecordDisplayer.hpp"
#include "support/GameSession.hpp"

namespace voxtrench {
namespace {

// The dug cells' balls the stage draws.
long Balls(const engine::DrawList& frame) {
    return std::count_if(frame.stage.pieces.begin(), frame.stage.pieces.end(),
                         [](const engine::StagePiece& piece) { return piece.node->name == "Sphere"; });
}

// The panel's own node counts as within it, and a null node gives false.
bool Within(const engine::Node* node, const engine::Node& panel) {
    for (; node; node = node->Parent()) {
        if (node == &panel) return true;
    }
    return false;
}

// The real game's frames, as the GPU's backend would be handed them.
class FrameDrawListTest : public testing::GameSession {
protected:
    const engine::DrawList& Build() { return builder.Build(session->Runtime(), session->Runtime().RealTimeNow()); }

    // A new builder for each call would have no earlier frame to compare with.
    engine::DrawListBuilder builder;
};

TEST_F(FrameDrawListTest, AnOpenPanelIsDrawnOverEverythingElseOnTheTitle) {
    Wait(2.0);
    ASSERT_TRUE(Press(GameUIButton::GAME_RECORD));
    Wait(1.5);
    const engine::Node& panel =
        *session->Runtime().FindComponent<GameRecordCanvas::GameRecordDisplayer>()->gameRecordCanvas;
    const engine::DrawList& frame = Build();
    ASSERT_TRUE(frame.stage.shown) << "the panel lets the title's cube through";
    ASSERT_EQ(frame.canvases.size(), 1u);
    const auto& pieces = frame.canvases.front().pieces;
    // Pieces lie in drawing order, so once the panel's first piece is found, everything from there
    // to the end must belong to the panel too.
    const auto first = std::find_if(pieces.begin(), pieces.end(),
                                    [&](const engine::UIPiece& piece) { return Within(piece.node, panel); });
    ASSERT_NE(first, pieces.end());
    EXPECT_GT(std::distance(first, pieces.end()), 20) << "the panel's window, texts and buttons";
    EXPECT_TRUE(std::all_of(first, pieces.end(), [&](const engine::UIPiece& piece) {
        return Within(piece.node, panel);
    })) << "nothing of the title is drawn over the panel";
}

TEST_F(FrameDrawListTest, AFrameSaysWhatChangedSinceTheLastOne) {
    EnterStage();
    // This build only sets the baseline; the next one, with no frame run in between, must report
    // no change.
    Build();
    EXPECT_FALSE(Build().Changed()) << "the same game again draws the same picture";

    Frames(1);
    const engine::DrawList& waiting = Build();
    EXPECT_TRUE(waiting.stage.changed) << "the spotlight wanders";
    EXPECT_FALSE(waiting.uiChanged) << "nothing moves on the play screen before the first dig";

    EXPECT_EQ(Balls(waiting), 0);
    ASSERT_TRUE(Press(GameUIButton::DIG));
    const engine::DrawList& dug = Build();
    EXPECT_TRUE(dug.stage.changed);
    EXPECT_GT(Balls(dug), 0) << "the dug cells show their balls";
    Wait(0.5);
    EXPECT_TRUE(Build().uiChanged) << "the clock runs";
}

}  // namespace
}  // namespace voxtrench
