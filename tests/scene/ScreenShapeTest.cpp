#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/matrix.hpp>
#include <string>

#include "engine/Math.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/ui/Canvas.hpp"
#include "support/GameSession.hpp"

namespace voxtrench::testing {
namespace {

// Upright screens as the builds report them, as many pixels across as the phones the game is made for.
struct ScreenShape {
    const char* name;
    int width;
    int height;
};

// What a picture covers, or what the camera sees, in the plane of constant z where it lies.
struct Area {
    float left;
    float right;
    float bottom;
    float top;

    // Within a small part of a unit: the backgrounds fill the view edge to edge, up to rounding.
    bool Contains(const Area& other) const {
        constexpr float kSlack = 0.01f;
        return left <= other.left + kSlack && other.right <= right + kSlack && bottom <= other.bottom + kSlack &&
               other.top <= top + kSlack;
    }
    bool Overlaps(const Area& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

std::ostream& operator<<(std::ostream& out, const Area& area) {
    return out << "x " << area.left << ".." << area.right << ", y " << area.bottom << ".." << area.top;
}

class ScreenShapeTest : public GameSession, public ::testing::WithParamInterface<ScreenShape> {
protected:
    void SetUp() override {
        SessionOptions options;
        options.screenWidth = GetParam().width;
        options.screenHeight = GetParam().height;
        Start(options);
    }

    // Where the camera stands and looks along +z.
    glm::mat4 FromCamera() const { return glm::inverse(FindNode("Main Camera")->WorldMatrix()); }

    // A picture is a plane of 10 by 10 units in its node's X-Z plane, stood up to face the camera.
    Area Covered(std::string_view picture) const {
        const glm::mat4 world = FromCamera() * FindNode(picture)->WorldMatrix();
        Area area{INFINITY, -INFINITY, INFINITY, -INFINITY};
        for (const float x : {-5.0f, 5.0f}) {
            for (const float z : {-5.0f, 5.0f}) {
                const glm::vec4 corner = world * glm::vec4(x, 0.0f, z, 1.0f);
                area = {std::min(area.left, corner.x), std::max(area.right, corner.x), std::min(area.bottom, corner.y),
                        std::max(area.top, corner.y)};
            }
        }
        return area;
    }

    // What the camera shows of the plane at the depth of this node.
    Area Seen(std::string_view picture) const {
        const engine::Node& eye = *FindNode("Main Camera");
        const glm::vec3 at(0.0f);
        const float distance = (FromCamera() * glm::vec4(FindNode(picture)->WorldPosition(), 1.0f)).z;
        EXPECT_GT(distance, 1.0f) << picture << " lies in front of the camera";
        const float halfHeight =
            distance * std::tan(glm::radians(eye.GetComponent<engine::Camera>()->fieldOfViewDegrees) * 0.5f);
        const float halfWidth =
            halfHeight * static_cast<float>(GetParam().width) / static_cast<float>(GetParam().height);
        return {at.x - halfWidth, at.x + halfWidth, at.y - halfHeight, at.y + halfHeight};
    }
};

TEST_P(ScreenShapeTest, TheBackgroundFillsTheViewAndTheShutterHidesAtRestAndCoversItClosed) {
    Wait(2.0);
    ASSERT_EQ(Scene(), GameScene::TITLE);
    EXPECT_TRUE(Covered("BackgroundImage_Easy").Contains(Seen("BackgroundImage_Easy")))
        << Covered("BackgroundImage_Easy") << " against " << Seen("BackgroundImage_Easy");
    EXPECT_FALSE(Covered("Shutter").Overlaps(Seen("Shutter"))) << Covered("Shutter") << " against " << Seen("Shutter");

    ASSERT_TRUE(Press(GameUIButton::BACKGROUND));
    Wait(0.5);
    EXPECT_TRUE(Covered("Shutter").Contains(Seen("Shutter"))) << Covered("Shutter") << " against " << Seen("Shutter");

    Wait(1.5);
    ASSERT_EQ(Scene(), GameScene::START_GAME);
    EXPECT_FALSE(Covered("Shutter").Overlaps(Seen("Shutter"))) << "open again";
}

// A press is read in one canvas's units: a canvas of another shape would be drawn where its
// buttons are not pressed.
TEST_P(ScreenShapeTest, EveryCanvasTheRankingsTooHasTheScreensShape) {
    EnterStage();
    PlayToClear();
    Wait(1.1);
    ASSERT_EQ(Scene(), GameScene::CLEAR_SHOW_RANKING);
    const float shape = static_cast<float>(GetParam().height) / static_cast<float>(GetParam().width);
    int canvases = 0;
    for (const auto& scene : session->Runtime().Scenes()) {
        for (const engine::Canvas* canvas : scene->FindComponents<engine::Canvas>()) {
            ++canvases;
            EXPECT_FLOAT_EQ(canvas->size.x, 1080.0f) << canvas->GetNode().name;
            EXPECT_NEAR(canvas->size.y / canvas->size.x, shape, 1e-4f) << canvas->GetNode().name;
        }
    }
    EXPECT_GE(canvases, 2) << "the main screen's and the ranking's";
}

INSTANTIATE_TEST_SUITE_P(Upright, ScreenShapeTest,
                         ::testing::Values(ScreenShape{"FourByThree", 1080, 1440},
                                           ScreenShape{"NineBySixteen", 1080, 1920},
                                           ScreenShape{"NineByNineteenAndAHalf", 1080, 2340},
                                           ScreenShape{"NineByTwentyOne", 1080, 2520}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voxtrench::testing
