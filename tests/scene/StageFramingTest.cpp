/*
 * Projects the cells of a cube from the world onto the game canvas, as the scene's camera would,
 * and measures them there against the buttons and against each other. SetUp starts a session at
 * the screen size under test, enters the level and keeps the canvas's size; OnCanvas does the
 * projection, and the boxes and step lengths are built on it. Both tests measure, press rotate,
 * wait and measure again, so that each of the four quarter turns is covered. Each screen is paired
 * with each level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <limits>
#include <string>
#include <vector>

#include "core/GameConverter.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectLayout.hpp"
#include "support/GameSession.hpp"

namespace voxtrench::testing {
namespace {

struct Screen {
    const char* name;
    int width;
    int height;
};

struct Framing {
    Screen screen;
    GameLevel level;
};

// Serves both as the end of the test's name and in messages. GoogleTest accepts only letters,
// digits and underscores in names, so the level's text must keep to these too.
std::string Name(const Framing& framing) {
    return std::string(framing.screen.name) + "_" + GameConverter::ConvertToString(framing.level);
}

void PrintTo(const Framing& framing, std::ostream* out) {
    *out << Name(framing);
}

// The stage as the camera of the scene shows it, in the game canvas's pixels.
class StageFramingTest : public GameSession, public ::testing::WithParamInterface<Framing> {
protected:
    void SetUp() override {
        SessionOptions options;
        options.screenWidth = GetParam().screen.width;
        options.screenHeight = GetParam().screen.height;
        Start(options);
        EnterStage(GetParam().level);
        // OnCanvas scales by this size, so it gives usable points only after this line.
        canvas_ = FindNode("GameUICanvas")->GetComponent<engine::Canvas>()->size;
    }

    glm::vec2 OnCanvas(glm::vec3 world) const {
        const engine::Node& eye = *FindNode("Main Camera");
        const auto& camera = *eye.GetComponent<engine::Camera>();
        const glm::quat turn = eye.WorldRotation();
        const glm::vec3 at = eye.WorldPosition();
        // The camera looks along its node's +z with +y up, so both directions are turned by the
        // node's rotation. The left-handed form keeps +x to the right.
        const glm::mat4 view = glm::lookAtLH(at, at + turn * glm::vec3(0, 0, 1), turn * glm::vec3(0, 1, 0));
        const float aspect = static_cast<float>(GetParam().screen.width) / static_cast<float>(GetParam().screen.height);
        // The near and far planes, 1 and 20000, change only the depth, which OnCanvas drops; they
        // do not move a point on the canvas.
        const glm::mat4 projection =
            glm::perspectiveLH_NO(glm::radians(camera.fieldOfViewDegrees), aspect, 1.0f, 20000.0f);
        const glm::vec4 clip = projection * view * glm::vec4(world, 1.0f);
        // Dividing by w gives -1 to 1 across the view, which becomes 0 to 1 and then canvas units,
        // with y counted from the foot. On a canvas 1080 wide, 0.5 becomes 0.75 and then 810. The
        // point must lie in front of the camera: behind it w is negative and the result would be
        // mirrored.
        return (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * canvas_;
    }

    engine::Node& Cell(int x, int y, int z) const {
        // Indexed by the value of GameLevel, so the order must follow that enum.
        static constexpr std::array<const char*, 4> kCubes{"MinesField_Easy", "MinesField_Normal", "MinesField_Hard",
                                                           "MinesField_Expert"};
        const std::string name = "point" + std::to_string(x) + "_" + std::to_string(y) + "_" + std::to_string(z);
        // A point's name does not tell its level, so the search starts at this level's cube.
        return *FindNode(kCubes[static_cast<std::size_t>(GetParam().level)])->Find(name);
    }

    // What the block of a cell covers on screen.
    engine::Rect BlockBox(const engine::Node& cell) const {
        // The block's mesh reaches from -0.5 to 0.5 on each axis, so its eight corners bound it.
        // The box around them is at least as large as the block's outline, so a box clear of a
        // button means a block clear of it.
        const glm::mat4 block = cell.Find("Cube")->WorldMatrix();
        glm::vec2 low(std::numeric_limits<float>::max());
        glm::vec2 high(std::numeric_limits<float>::lowest());
        for (const float x : {-0.5f, 0.5f})
            for (const float y : {-0.5f, 0.5f})
                for (const float z : {-0.5f, 0.5f}) {
                    const glm::vec2 at = OnCanvas(glm::vec3(block * glm::vec4(x, y, z, 1.0f)));
                    low = glm::min(low, at);
                    high = glm::max(high, at);
                }
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    // Every button on screen but the background, and the banner's room at the foot.
    std::vector<std::pair<std::string, engine::Rect>> Obstacles() const {
        std::vector<std::pair<std::string, engine::Rect>> found{{"the banner", {0.0f, 0.0f, canvas_.x, 170.0f}}};
        for (const auto* button : FindNode("GameUICanvas")->GetScene().FindComponents<engine::Button>()) {
            const engine::Node& node = button->GetNode();
            if (!node.ActiveInHierarchy() || node.name == "Background") continue;
            found.emplace_back(node.name, node.GetComponent<engine::RectLayout>()->WorldRect());
        }
        return found;
    }

    float StepOnScreen(glm::ivec3 from, glm::ivec3 to) const {
        return glm::length(OnCanvas(Cell(to.x, to.y, to.z).WorldPosition()) -
                           OnCanvas(Cell(from.x, from.y, from.z).WorldPosition()));
    }

    // Returns void because ASSERT_TRUE can be used only in such functions. The wait lets the cube
    // come to rest, so that no position is measured in mid-turn.
    void Turn() {
        ASSERT_TRUE(Press(GameUIButton::ROTATE));
        Wait(0.5);
    }

    glm::vec2 canvas_{0.0f};
};

// The comparisons are strict, so boxes that only touch do not overlap: 0 to 10 and 10 to 20 are
// apart.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_P(StageFramingTest, NoCellLiesUnderAButtonOrTheBannerAtAnyQuarterTurn) {
    const int edge = Edge();
    for (int turn = 0; turn < 4; ++turn) {
        // Gathered again for each turn, so the boxes are compared with the buttons active at that
        // moment.
        const auto obstacles = Obstacles();
        // The banner is one entry, so this asks for at least eight buttons. Without it, a stage
        // with no buttons shown would pass.
        ASSERT_GT(obstacles.size(), 8u) << "the pad is on screen";
        for (int x = 0; x < edge; ++x)
            for (int y = 0; y < edge; ++y)
                for (int z = 0; z < edge; ++z) {
                    const engine::Rect box = BlockBox(Cell(x, y, z));
                    EXPECT_GE(box.x, 0.0f);
                    EXPECT_LE(box.x + box.width, canvas_.x);
                    for (const auto& [name, rect] : obstacles)
                        EXPECT_FALSE(Overlap(box, rect))
                            << "cell " << x << "," << y << "," << z << " after " << turn << " turns under " << name;
                }
        Turn();
    }
}

// Each of the four body diagonals is at least half as long on screen as the longest face step, so
// that cells lined up along one stand apart.
TEST_P(StageFramingTest, ADiagonalStepMovesTheCursorAtLeastHalfAsFarAsAFaceStep) {
    struct Step {
        glm::ivec3 from;
        glm::ivec3 to;
    };
    // Only cells with coordinates 0 and 1 are used, which even the smallest cube has. Its eight
    // corners form four opposite pairs, the body diagonals listed below.
    constexpr std::array kFaceSteps{Step{{0, 0, 0}, {1, 0, 0}}, Step{{0, 0, 0}, {0, 1, 0}}, Step{{0, 0, 0}, {0, 0, 1}}};
    constexpr std::array kDiagonalSteps{Step{{0, 0, 0}, {1, 1, 1}}, Step{{1, 0, 0}, {0, 1, 1}},
                                        Step{{0, 1, 0}, {1, 0, 1}}, Step{{0, 0, 1}, {1, 1, 0}}};
    for (int turn = 0; turn < 4; ++turn) {
        // The longest of the three face steps sets the measure for this turn: with steps of 80, 90
        // and 100, each diagonal must be at least 50 long.
        float face = 0.0f;
        for (const Step& step : kFaceSteps)
            face = std::max(face, StepOnScreen(step.from, step.to));
        for (const Step& step : kDiagonalSteps)
            EXPECT_GE(StepOnScreen(step.from, step.to), 0.5f * face)
                << "from " << step.from.x << step.from.y << step.from.z << " after " << turn << " turns";
        Turn();
    }
}

// Desktop has the shape of Phone16x9, 0.5625, at half the pixels, so the framing is tried at
// another resolution as well as at another shape.
constexpr std::array kScreens{Screen{"Phone16x9", 1080, 1920}, Screen{"Desktop", 540, 960},
                              Screen{"Phone19x9", 1170, 2532}};

std::vector<Framing> AllFramings() {
    std::vector<Framing> all;
    for (const Screen& screen : kScreens)
        for (const GameLevel level : kLevels)
            all.push_back({screen, level});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Screens, StageFramingTest, ::testing::ValuesIn(AllFramings()),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace voxtrench::testing
