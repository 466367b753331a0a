/*
 * Asks HidesStage whether the user interface covers the stage completely, for one scene changed in
 * a different way by each case. The scene is a canvas holding a stretched panel group, which holds
 * a stretched opaque image, and its unchanged form must hide the stage. The other cases each spoil
 * one condition, on the image or on the panel above it, so a wrong answer points to the condition
 * that was missed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/Runtime.hpp"
#include "engine/Sprite.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/ScrollView.hpp"

namespace voxtrench {
namespace {

struct CoverCase {
    const char* what;
    // Changes the panel (a group over the whole canvas) and its image before the question is asked.
    std::function<void(engine::Node& panel, engine::Image& image)> change;
    // The answer expected once the change has been made.
    bool hides;
};

void PrintTo(const CoverCase& cover, std::ostream* out) {
    *out << cover.what;
}

class HidesStageTest : public ::testing::TestWithParam<CoverCase> {};

// Panel and cover are both stretched, so the image fills the canvas only through its parent. That
// lets a case spoil the cover from either level.
TEST_P(HidesStageTest, OnlyAnOpaquePlainImageOverTheWholeCanvasHidesTheStage) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.CreateScene("Main");
    engine::Node& canvas = scene.CreateNode("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::Node& panel = scene.CreateNode("Panel", &canvas);
    engine::RectLayout::Stretched(panel.AddComponent<engine::RectLayout>());
    panel.AddComponent<engine::PanelGroup>();
    engine::Node& cover = scene.CreateNode("Cover", &panel);
    engine::RectLayout::Stretched(cover.AddComponent<engine::RectLayout>());
    auto& image = cover.AddComponent<engine::Image>();
    image.color = {0.1f, 0.1f, 0.1f, 1.0f};
    GetParam().change(panel, image);
    EXPECT_EQ(engine::HidesStage(runtime), GetParam().hides);
}

// Lives at namespace scope because the image keeps a pointer to it. It is left empty: having a
// sprite at all is enough to stop an image from counting as plain.
const engine::Sprite kSprite{};

INSTANTIATE_TEST_SUITE_P(
    Covers, HidesStageTest,
    ::testing::Values(
        CoverCase{"an opaque plain image over the canvas", [](engine::Node&, engine::Image&) {}, true},
        CoverCase{"a translucent one", [](engine::Node&, engine::Image& image) { image.color.a = 0.75f; }, false},
        CoverCase{"one in a fading panel",
                  [](engine::Node& panel, engine::Image&) { panel.GetComponent<engine::PanelGroup>()->alpha = 0.5f; },
                  false},
        CoverCase{"a picture, which may let the stage through",
                  [](engine::Node&, engine::Image& image) { image.sprite = &kSprite; }, false},
        CoverCase{"a rounded one", [](engine::Node&, engine::Image& image) { image.cornerRadius = 28.0f; }, false},
        CoverCase{"one short of an edge",
                  [](engine::Node&, engine::Image& image) {
                      // Stretched again with 1 as the second argument, the image stops just short
                      // of the canvas, and even so narrow a gap must keep the stage drawn.
                      engine::RectLayout::Stretched(*image.GetNode().GetComponent<engine::RectLayout>(), 1.0f);
                  },
                  false},
        CoverCase{"a hidden panel's", [](engine::Node& panel, engine::Image&) { panel.SetActive(false); }, false},
        CoverCase{"a disabled one", [](engine::Node&, engine::Image& image) { image.enabled = false; }, false},
        CoverCase{"one inside a clipping scroll view",
                  [](engine::Node& panel, engine::Image&) { panel.AddComponent<engine::ScrollView>(); }, false}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace voxtrench
