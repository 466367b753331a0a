#include <gtest/gtest.h>

#include <string>

#include "engine/Runtime.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerDispatcher.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/WorldTouch.hpp"

namespace voxtrench {
namespace {

struct DispatchCase {
    // Also becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // An offset from the centre of the Live square, not a position on the canvas.
    glm::vec2 point;
    // The button the press clicks; empty when none does.
    const char* clicked;
};

// A canvas-wide background button under a row of squares: a live button, a button whose picture
// takes no touches, a button that is not interactable, a plain picture that takes no touches,
// and a hidden button.
class PointerDispatcherTest : public ::testing::TestWithParam<DispatchCase> {
protected:
    void SetUp() override {
        // The callback just describes the scene; it runs when LoadScene asks for it below.
        runtime.RegisterScene("Buttons", [this](engine::Scene& scene) {
            engine::Node& canvas = scene.CreateNode("Canvas");
            canvas.AddComponent<engine::Canvas>();
            // Created first, so the squares added after it lie on top and are met before it.
            engine::Node& background = scene.CreateNode("Background", &canvas);
            // Reaches 1000 units to each side of the centre, which covers the last square at 800
            // and the empty spot at (100, 300).
            engine::RectLayout::Centered(background.AddComponent<engine::RectLayout>(), {0.0f, 0.0f},
                                         {2000.0f, 2000.0f});
            background.AddComponent<engine::Image>();
            Listen(background.AddComponent<engine::Button>(), "Background");
            // Squares are 100 wide and 200 apart, so each offset in the cases falls into the
            // middle of one square and touches no other.
            Square(scene, canvas, "Live", 0.0f);
            // The change is on the image alone; the button is still interactable and still has its
            // listener.
            Square(scene, canvas, "Untouchable", 200.0f).GetComponent<engine::Image>()->acceptsTouches = false;
            Square(scene, canvas, "Refusing", 400.0f).GetComponent<engine::Button>()->interactable = false;
            engine::Node& picture = scene.CreateNode("Picture", &canvas);
            engine::RectLayout::Centered(picture.AddComponent<engine::RectLayout>(), {600.0f, 0.0f}, glm::vec2(100.0f));
            // No button is added here, and that is the one difference from the Untouchable square.
            picture.AddComponent<engine::Image>().acceptsTouches = false;
            Square(scene, canvas, "Hidden", 800.0f).SetActive(false);
        });
        runtime.LoadScene("Buttons");
    }

    engine::Node& Square(engine::Scene& scene, engine::Node& canvas, const char* name, float x) {
        engine::Node& node = scene.CreateNode(name, &canvas);
        engine::RectLayout::Centered(node.AddComponent<engine::RectLayout>(), {x, 0.0f}, glm::vec2(100.0f));
        node.AddComponent<engine::Image>();
        Listen(node.AddComponent<engine::Button>(), name);
        return node;
    }

    void Listen(engine::Button& button, const char* name) {
        // Keeps the pointer and not a copy of the text, so the name has to outlive the button; the
        // callers pass string literals.
        button.onClick.push_back([this, name] { clicked = name; });
    }

    engine::Runtime runtime;
    std::string clicked;
};

TEST_P(PointerDispatcherTest, AButtonInSightTakesThePressWhetherOrNotItActs) {
    const DispatchCase& c = GetParam();
    // Taking the centre from the layout keeps the cases free of where the canvas puts its origin.
    const glm::vec2 centre = runtime.FindNode("Live")->GetComponent<engine::RectLayout>()->WorldRect().Centre();
    const bool pressed = engine::PointerDispatcher::Press(runtime, centre + c.point);
    EXPECT_EQ(clicked, c.clicked);
    // The flag says whether a button was clicked, not whether something was hit: a press stopped
    // by Refusing returns false.
    EXPECT_EQ(pressed, !std::string(c.clicked).empty());
}

INSTANTIATE_TEST_SUITE_P(Presses, PointerDispatcherTest,
                         ::testing::Values(DispatchCase{"Live", {0.0f, 0.0f}, "Live"},
                                           // Not taking touches stops the press there, short of the background.
                                           DispatchCase{"Untouchable", {200.0f, 0.0f}, ""},
                                           DispatchCase{"Refusing", {400.0f, 0.0f}, ""},
                                           // A picture that is no button still lets presses through.
                                           DispatchCase{"Picture", {600.0f, 0.0f}, "Background"},
                                           DispatchCase{"Hidden", {800.0f, 0.0f}, "Background"},
                                           DispatchCase{"Beside", {100.0f, 300.0f}, "Background"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The world beneath the UI: it takes the taps it is given where `meets` says, and notes each.
class FakeWorld final : public engine::WorldTouch {
public:
    bool listening = true;
    bool meets = true;
    std::string* clicked = nullptr;

    bool Listening() const override { return listening; }
    bool Tap(glm::vec2 /*point*/) override {
        if (meets) *clicked = "World";
        return meets;
    }
    void Hold(glm::vec2 /*point*/) override {}
    void Drag(glm::vec2 /*from*/, glm::vec2 /*to*/) override {}
};

// The same screen with its background yielding to a world: a tap that no button claims is the
// world's, and the world alone is asked for holds and drags there.
class WorldTouchTest : public PointerDispatcherTest {
protected:
    void SetUp() override {
        PointerDispatcherTest::SetUp();
        runtime.FindNode("Background")->GetComponent<engine::Button>()->yieldsToWorld = true;
        world = &runtime.FindScene("Buttons")->CreateNode("World").AddComponent<FakeWorld>();
        world->clicked = &clicked;
    }

    glm::vec2 At(glm::vec2 offset) const {
        return runtime.FindNode("Live")->GetComponent<engine::RectLayout>()->WorldRect().Centre() + offset;
    }

    FakeWorld* world = nullptr;
};

TEST_P(WorldTouchTest, ATapNoButtonClaimsIsTheWorlds) {
    const DispatchCase& c = GetParam();
    const bool taken = engine::PointerDispatcher::Tap(runtime, At(c.point));
    EXPECT_EQ(clicked, c.clicked);
    EXPECT_EQ(taken, !std::string(c.clicked).empty());
    EXPECT_EQ(engine::PointerDispatcher::WorldAt(runtime, At(c.point)) != nullptr, clicked == "World");
}

INSTANTIATE_TEST_SUITE_P(Taps, WorldTouchTest,
                         ::testing::Values(DispatchCase{"Live", {0.0f, 0.0f}, "Live"},
                                           DispatchCase{"Untouchable", {200.0f, 0.0f}, ""},
                                           DispatchCase{"Refusing", {400.0f, 0.0f}, ""},
                                           DispatchCase{"Picture", {600.0f, 0.0f}, "World"},
                                           DispatchCase{"Hidden", {800.0f, 0.0f}, "World"},
                                           DispatchCase{"Beside", {100.0f, 300.0f}, "World"},
                                           // Beyond the background nothing of the UI is hit.
                                           DispatchCase{"Outside", {5000.0f, 0.0f}, "World"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldTouchTest, WhatTheWorldLeavesOrDoesNotListenForGoesToTheBackground) {
    const glm::vec2 beside = At({100.0f, 300.0f});
    world->meets = false;
    EXPECT_TRUE(engine::PointerDispatcher::Tap(runtime, beside));
    EXPECT_EQ(clicked, "Background");
    clicked.clear();
    world->meets = true;
    world->listening = false;
    EXPECT_EQ(engine::PointerDispatcher::WorldAt(runtime, beside), nullptr);
    EXPECT_TRUE(engine::PointerDispatcher::Tap(runtime, beside));
    EXPECT_EQ(clicked, "Background");
    // A press of the background itself, by key or script, is never the world's.
    clicked.clear();
    world->listening = true;
    EXPECT_TRUE(engine::PointerDispatcher::Press(runtime, beside));
    EXPECT_EQ(clicked, "Background");
}

}  // namespace
}  // namespace voxtrench
