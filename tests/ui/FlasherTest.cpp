/*
 * Checks the timing of the components that make labels, images and level arrows blink. The text
 * and share flashers live in a scene and are advanced by runtime frames, so they must be wired up
 * and woken, then given a frame of zero length to start. The arrow flasher is a local object whose
 * Update is called directly. All of the tests rely on the animation configuration that SetUp
 * creates first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/AnimationConfig.hpp"
#include "engine/Runtime.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "ui/LevelButtonImageFlasher.hpp"
#include "ui/ShareButtonFlasher.hpp"
#include "ui/TextFlasher.hpp"

namespace voxtrench::GameUI {
namespace {

// The sine ease-out of a flash at `seconds` into a rise of `duration`.
float Rising(float seconds, float duration) {
    // A quarter of a sine wave: 0 at the start, 1 at `duration`, fastest at first. At 0.2 of 0.8
    // seconds it gives sin(pi / 8), about 0.383, and at 0.4 about 0.707.
    return std::sin(seconds / duration * std::numbers::pi_v<float> / 2.0f);
}

class FlasherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The configuration is woken before a test adds its flasher, so its instance is there when
        // durations are read or changed.
        scene.CreateNode("Config").AddComponent<AnimationConfig>();
        scene.AwakePending();
    }

    engine::TextLabel& Label(glm::vec4 color) {
        auto& label = scene.CreateNode("Label").AddComponent<engine::TextLabel>();
        label.color = color;
        return label;
    }

    // Starts what was added, then runs `seconds` more in frames of `dt`.
    void Run(float seconds, float dt = 0.1f) {
        runtime.Frame(0.0f);
        // The small margin absorbs the rounding of repeated additions of `dt`, which could
        // otherwise let one frame too many run.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            runtime.Frame(dt);
    }

    engine::Runtime runtime;
    // Bound to a scene of `runtime`, so it has to be declared after it: members are initialised in
    // the order of declaration.
    engine::Scene& scene = runtime.CreateScene("Flash");
};

TEST_F(FlasherTest, LabelsFadeFromNothingToFullAndBackKeepingTheirColour) {
    // The alpha of 0.7 is there to be overridden: this flasher goes from 0 to 1 whatever the label
    // had, while red, green and blue must survive.
    const glm::vec4 red{0.9f, 0.1f, 0.2f, 0.7f};
    const glm::vec4 blue{0.1f, 0.2f, 0.9f, 1.0f};
    auto& first = Label(red);
    auto& second = Label(blue);
    auto& flasher = scene.CreateNode("Flasher").AddComponent<TextFlasher>();
    flasher.textLabel = &first;
    flasher.textComponent = &second;
    scene.AwakePending();
    runtime.Frame(0.0f);
    EXPECT_EQ(first.color.a, 0.0f);
    EXPECT_EQ(second.color.a, 0.0f);
    struct Point {
        float seconds;
        float alpha;
    };
    // The fall is the rise played backwards. At 1.2 s, with 0.4 s of the fall left, the alpha
    // equals that at 0.4 s, about 0.707; easing the fall afresh would give about 0.293. The second
    // rise starts at 1.6 s.
    const Point points[] = {
        {0.2f, Rising(0.2f, 0.8f)}, {0.8f, 1.0f}, {1.2f, Rising(0.4f, 0.8f)}, {1.6f, 0.0f}, {2.0f, Rising(0.4f, 0.8f)},
    };
    float elapsed = 0.0f;
    for (const Point& point : points) {
        // `elapsed` carries over from point to point, so each one adds only the frames still
        // missing.
        for (; elapsed < point.seconds - 1e-4f; elapsed += 0.1f)
            runtime.Frame(0.1f);
        EXPECT_NEAR(first.color.a, point.alpha, 1e-3f) << point.seconds;
        EXPECT_NEAR(second.color.a, point.alpha, 1e-3f) << point.seconds;
    }
    EXPECT_EQ(glm::vec3(first.color), glm::vec3(red));
    EXPECT_EQ(glm::vec3(second.color), glm::vec3(blue));
}

TEST_F(FlasherTest, AFlasherWithoutLabelsDoesNothing) {
    scene.CreateNode("Flasher").AddComponent<TextFlasher>();
    scene.AwakePending();
    Run(1.0f);
    // With both label pointers left unset, no tween may be started at all, not even one without a
    // visible effect.
    EXPECT_EQ(runtime.Tweens().Count(), 0u);
}

TEST_F(FlasherTest, ShareButtonPulsesFromTheScenesAlphaAndItsImageFollowsTheLabel) {
    auto& label = Label({0.9f, 0.6f, 0.0f, 0.4f});
    auto& image = scene.CreateNode("Image").AddComponent<engine::Image>();
    // Starts with every channel at zero, so matching the label later proves that the whole colour
    // is copied and not just the alpha.
    image.color = glm::vec4{0.0f};
    auto& flasher = scene.CreateNode("Flasher").AddComponent<ShareButtonFlasher>();
    flasher.textLabel = &label;
    flasher.buttonImage = &image;
    scene.AwakePending();
    runtime.Frame(0.0f);
    struct Point {
        int frames;
        float alpha;
    };
    // The pulse runs between the label's own 0.4 and 1, so 0.2 s in it is 0.4 + 0.6 * 0.383, about
    // 0.63. Whole frames of 0.1 s are counted: full at 8, back at 0.4 at 16, rising again at 18.
    const Point points[] = {
        {2, 0.4f + 0.6f * Rising(0.2f, 0.8f)}, {8, 1.0f}, {16, 0.4f}, {18, 0.4f + 0.6f * Rising(0.2f, 0.8f)}};
    int done = 0;
    for (const Point& point : points) {
        for (; done < point.frames; ++done)
            runtime.Frame(0.1f);
        EXPECT_NEAR(label.color.a, point.alpha, 1e-3f) << point.frames;
        EXPECT_EQ(image.color, label.color) << point.frames;
    }
}

// `flips` is the total over all frames of the case, and `timeLeft` is what remains towards the
// next flip.
struct ArrowCase {
    float flashDuration;
    std::vector<float> frames;
    int flips;
    float timeLeft;
};

TEST_F(FlasherTest, LevelArrowsFlipOncePerElapsedFlashDuration) {
    // Time beyond a flip is carried on, not dropped: 1.2 s at 0.5 s per flip gives two flips and
    // leaves 0.2. Three frames of 0.3 s flip once, at 0.6 s, then go from 0.1 to 0.4.
    const std::vector<ArrowCase> cases{
        {0.5f, {0.4f}, 0, 0.4f},
        {0.5f, {0.5f}, 1, 0.0f},
        {0.5f, {1.2f}, 2, 0.2f},
        {0.5f, {0.3f, 0.3f, 0.3f}, 1, 0.4f},
        {0.25f, {1.0f}, 4, 0.0f},
        // A flash of no length must not hang the frame; the arrows then keep still.
        {0.0f, {1.0f}, 0, 0.0f},
    };
    for (const ArrowCase& c : cases) {
        AnimationConfig::Instance()->LevelSwitchArrowFlashDuration = c.flashDuration;
        engine::Image previous;
        engine::Image following;
        LevelButtonImageFlasher flasher;
        flasher.previous = &previous;
        flasher.following = &following;
        for (float dt : c.frames)
            flasher.Update(dt);
        // The arrows start out on, so an even number of flips leaves them on.
        const bool on = c.flips % 2 == 0;
        SCOPED_TRACE(c.flips);
        EXPECT_EQ(flasher.isOn, on);
        EXPECT_NEAR(flasher.time, c.timeLeft, 1e-5f);
        // The colours are compared only after a flip; a case without one checks just the state and
        // the time.
        if (c.flips > 0) {
            EXPECT_EQ(previous.color, glm::vec4(1.0f, 1.0f, 1.0f, on ? 1.0f : 0.0f));
            EXPECT_EQ(following.color, previous.color);
        }
    }
}

}  // namespace
}  // namespace voxtrench::GameUI
