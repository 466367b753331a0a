/*
 * Checks that the point found for a button is one where a press reaches that very button. Each
 * case loads the same small scene, asks PressPoint for a place, presses there through the real
 * dispatcher and compares the name left by the click handler. Where other elements hide the button
 * or it has no layout, no point may be found.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/session/PressPoint.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerDispatcher.hpp"
#include "engine/ui/RectLayout.hpp"

namespace voxtrench {
namespace {

struct PressCase {
    const char* button;
    // The button a press at the point found clicks; none when no point may be found.
    const char* clicked;
};

// GoogleTest finds this by argument lookup and names the button in its output, where it would
// otherwise print the struct's raw bytes.
void PrintTo(const PressCase& scenario, std::ostream* out) {
    *out << scenario.button;
}

// A button with a smaller one over its middle, a button a sheet covers all over, and a button
// that has no place on the canvas.
class PressPointTest : public ::testing::TestWithParam<PressCase> {
protected:
    void SetUp() override {
        runtime.RegisterScene("Buttons", [this](engine::Scene& scene) {
            engine::Node& canvas = scene.CreateNode("Canvas");
            canvas.AddComponent<engine::Canvas>();
            // Inner spans -50 to 50 on both axes and Outer -150 to 150, so a press at Outer's
            // centre would click Inner. The point for Outer has to lie in the ring around it.
            engine::Node& outer = AddButton(scene, "Outer", canvas, {0.0f, 0.0f}, 300.0f);
            AddButton(scene, "Inner", outer, {0.0f, 0.0f}, 100.0f);
            AddButton(scene, "Covered", canvas, {0.0f, 600.0f}, 200.0f);
            engine::Node& sheet = scene.CreateNode("Sheet", &canvas);
            // The sheet reaches from 400 to 800 in height and the covered button from 500 to 700,
            // so no part of the button is left free.
            engine::RectLayout::Centered(sheet.AddComponent<engine::RectLayout>(), {0.0f, 600.0f}, glm::vec2(400.0f));
            sheet.AddComponent<engine::Image>();
            scene.CreateNode("Bare", &canvas).AddComponent<engine::Button>();
        });
        runtime.LoadScene("Buttons");
    }

    engine::Node& AddButton(engine::Scene& scene, const char* name, engine::Node& parent, glm::vec2 at, float side) {
        engine::Node& node = scene.CreateNode(name, &parent);
        engine::RectLayout::Centered(node.AddComponent<engine::RectLayout>(), at, glm::vec2(side));
        node.AddComponent<engine::Image>();
        // Keeps the pointer and not a copy of the text, so name must outlive the scene; the
        // literals passed in SetUp do.
        node.AddComponent<engine::Button>().onClick.push_back([this, name] { clicked = name; });
        return node;
    }

    engine::Runtime runtime;
    std::string clicked;
};

TEST_P(PressPointTest, APressLandsWhereItClicksTheButtonItself) {
    const std::optional<glm::vec2> point = PressPoint(runtime, *runtime.FindNode(GetParam().button));
    if (GetParam().clicked == nullptr) {
        EXPECT_FALSE(point.has_value());
        return;
    }
    ASSERT_TRUE(point.has_value());
    engine::PointerDispatcher::Press(runtime, *point);
    EXPECT_EQ(clicked, GetParam().clicked);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PressPointTest,
                         ::testing::Values(PressCase{"Inner", "Inner"}, PressCase{"Outer", "Outer"},
                                           PressCase{"Covered", nullptr}, PressCase{"Bare", nullptr}),
                         [](const auto& info) { return std::string(info.param.button); });

}  // namespace
}  // namespace voxtrench
