#include <gtest/gtest.h>

#include "engine/ui/Button.hpp"
#include "engine/ui/RectLayout.hpp"
#include "support/GameSession.hpp"

namespace voxtrench::testing {
namespace {

// The canvas is 1080 units wide whatever the screen: on a phone 360 CSS pixels wide a CSS pixel
// is 3 units, and a fingertip wants 44 of them each way.
constexpr float kFingertipUnits = 44.0f * 1080.0f / 360.0f;

using FingertipTest = GameSession;

// The layer map's squares are cells of the board, drawn as small as the cube's own cells, not buttons
// of the screen.
bool OnTheLayerMap(const engine::Node& node) {
    for (const engine::Node* up = node.Parent(); up != nullptr; up = up->Parent()) {
        if (up->name == "LayerMap") return true;
    }
    return false;
}

TEST_F(FingertipTest, EveryButtonOfTheMainSceneIsAFingertipWideAndHigh) {
    Wait(2.0);
    int measured = 0;
    for (const auto* button : FindNode("GameUICanvas")->GetScene().FindComponents<engine::Button>()) {
        if (OnTheLayerMap(button->GetNode())) continue;
        const auto* layout = button->GetNode().GetComponent<engine::RectLayout>();
        ASSERT_NE(layout, nullptr) << button->GetNode().name;
        const engine::Rect rect = layout->WorldRect();
        EXPECT_GE(rect.width, kFingertipUnits) << button->GetNode().name;
        EXPECT_GE(rect.height, kFingertipUnits) << button->GetNode().name;
        ++measured;
    }
    EXPECT_GT(measured, 25) << "the title, play and panel buttons";
}

}  // namespace
}  // namespace voxtrench::testing
