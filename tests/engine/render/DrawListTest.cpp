/*
 * Builds small scenes in memory, has a DrawListBuilder turn them into a draw list, and checks the
 * lines of text that a recording renderer makes of it, or reads the list itself where the text
 * says too little. The list holds a stage layer for the 3D pieces and one layer for each canvas
 * shown, and a layer tells whether it changed since the build before. That answer depends on what
 * the builder remembers, so a test that compares frames must send them through the same builder.
 * The parameterised suites start from a scene that works and apply one change per case.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Runtime.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/TextInputField.hpp"
#include "support/RecordingRenderer.hpp"

namespace voxtrench {
namespace {

using engine::Node;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A camera at the origin looking along +Z, so that a node's z is how far away it lies.
class DrawListTest : public ::testing::Test {
protected:
    // The camera node stays unmoved and unrotated, which keeps distance equal to z; a test that
    // moves it gives up that shortcut. Half alpha is what makes the glass a see-through piece,
    // while the solid material keeps its default.
    DrawListTest() {
        camera.AddComponent<engine::Camera>();
        glass.alpha = 0.5f;
    }

    // The renderer holds plain pointers to the shared block and to the caller's material, so the
    // material must live until the last draw. Under a parent, z is counted from that parent and
    // not from the camera.
    Node& Mesh(const std::string& name, float z, const engine::Material& material, Node* parent = nullptr) {
        Node& node = scene.CreateNode(name, parent);
        node.localPosition = {0.0f, 0.0f, z};
        auto& renderer = node.AddComponent<engine::MeshRenderer>();
        renderer.mesh = &block;
        renderer.material = &material;
        return node;
    }

    // Canvases are made at the root of the scene; their sort order, not the order of creation,
    // decides which is drawn first.
    Node& Canvas(const std::string& name, int sortOrder) {
        Node& node = scene.CreateNode(name);
        node.AddComponent<engine::Canvas>().sortOrder = sortOrder;
        return node;
    }

    // An element of `size` canvas pixels at the middle of its parent.
    Node& Element(const std::string& name, Node& parent, float size = 100.0f) {
        Node& node = scene.CreateNode(name, &parent);
        node.AddComponent<engine::RectLayout>().sizeDelta = glm::vec2(size);
        return node;
    }

    // The label sits on an element of its own, since a piece is recorded under the name of its
    // node.
    engine::TextLabel& Label(const std::string& name, Node& parent, const std::string& text) {
        auto& label = Element(name, parent).AddComponent<engine::TextLabel>();
        label.text = text;
        return label;
    }

    // Runs one whole frame: the builder makes the list and the recorder writes it down as text.
    // The result refers to the recorder's own lines, so it has to be checked before the next call.
    // Each call also moves the builder on by one frame, which decides what the next one reports as
    // changed.
    const std::vector<std::string>& Drawn(double realTime = 0.0) {
        renderer.Draw(builder.Build(runtime, realTime));
        return renderer.lines;
    }

    engine::Runtime runtime;
    // The order of these members matters: the scene is made from the runtime and the camera from
    // the scene, and C++ initialises members in the order they are declared.
    engine::Scene& scene = runtime.CreateScene("Main");
    Node& camera = scene.CreateNode("Camera");
    // A single triangle is enough, because the tests look at which pieces are listed and not at
    // their shape.
    engine::Mesh block{"Block", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {}, {}, {0, 1, 2}};
    engine::Material solid;
    engine::Material glass;
    engine::Sprite picture{"Flag", 1, 1, {255, 255, 255, 255}};
    // Kept for the whole test, as a new builder would have no last frame to compare with.
    engine::DrawListBuilder builder;
    testing::RecordingRenderer renderer;
};

// Created in neither the expected order nor its reverse, so that the order must come from sorting.
// The solids go by z as 9, 3; the see-through pieces, among which sprites and texts are sorted
// too, go as 8, 6, 6, 4.
TEST_F(DrawListTest, TheStageDrawsItsSolidsThenWhatIsSeeThroughEachFromTheBackToTheFront) {
    Mesh("NearBlock", 3.0f, solid);
    Mesh("FarGlass", 8.0f, glass);
    Node& cell = Mesh("FarBlock", 9.0f, solid);
    Mesh("NearGlass", 4.0f, glass);
    // Two pieces as far away as each other keep their order in the tree, where the flag under the
    // far block comes first.
    Node& figure = scene.CreateNode("Figure");
    figure.localPosition = {0.0f, 0.0f, 6.0f};
    figure.AddComponent<engine::TextMesh>().text = "3";
    Node& flag = scene.CreateNode("Flag", &cell);
    // The flag hangs under the far block, so it lies at 9 - 3 = 6, level with the figure. It is
    // created after the figure but comes before it in the tree, which tells tree order apart from
    // creation order.
    flag.localPosition = {0.0f, 0.0f, -3.0f};
    flag.AddComponent<engine::SpriteRenderer>().sprite = &picture;

    EXPECT_THAT(Drawn(),
                ElementsAre("stage, changed", "  FarBlock mesh", "  NearBlock mesh", "  FarGlass see-through mesh",
                            "  Flag sprite", "  Figure text \"3\"", "  NearGlass see-through mesh"));
}

// One way to make a visible mesh piece vanish. The change gets the node, its renderer and its
// material, so that a case can act on whichever level it is about.
struct HiddenCase {
    const char* what;
    std::function<void(Node& node, engine::MeshRenderer& mesh, engine::Material& material)> change;
};

// GoogleTest finds this overload by the argument's type and prints the description when a case
// fails, instead of the raw bytes of the struct.
void PrintTo(const HiddenCase& hidden, std::ostream* out) {
    *out << hidden.what;
}

class LeftOutTest : public DrawListTest, public ::testing::WithParamInterface<HiddenCase> {};

// The piece starts out visible, in front of the camera and with a mesh and a material, so the
// change alone must remove it. The stage line itself stays: an empty stage is still a layer.
TEST_P(LeftOutTest, APieceThatShowsNothingIsNotInTheList) {
    // A material for this case alone. The renderer points at it, so the drawing has to happen
    // before the test body ends.
    engine::Material material;
    Node& parent = scene.CreateNode("Parent");
    Node& node = Mesh("Piece", 5.0f, material, &parent);
    GetParam().change(node, *node.GetComponent<engine::MeshRenderer>(), material);
    EXPECT_THAT(Drawn(), ElementsAre("stage, changed"));
}

// Cases are numbered because GoogleTest allows only letters, digits and underscores in a test's
// name, and the descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Pieces, LeftOutTest,
    ::testing::Values(HiddenCase{"a material wholly see-through",
                                 [](Node&, auto&, auto& material) { material.alpha = 0.0f; }},
                      HiddenCase{"no material", [](Node&, auto& mesh, auto&) { mesh.material = nullptr; }},
                      HiddenCase{"no mesh", [](Node&, auto& mesh, auto&) { mesh.mesh = nullptr; }},
                      HiddenCase{"a switched-off renderer", [](Node&, auto& mesh, auto&) { mesh.enabled = false; }},
                      HiddenCase{"a hidden node", [](Node& node, auto&, auto&) { node.SetActive(false); }},
                      HiddenCase{"a hidden parent", [](Node& node, auto&, auto&) { node.Parent()->SetActive(false); }},
                      HiddenCase{"a faded sprite in its place",
                                 [](Node& node, auto& mesh, auto&) {
                                     // With the mesh left on, its line would appear whatever the
                                     // component put in its place did.
                                     mesh.enabled = false;
                                     node.AddComponent<engine::SpriteRenderer>().color.a = 0.0f;
                                 }},
                      HiddenCase{"an empty text in its place",
                                 [](Node& node, auto& mesh, auto&) {
                                     mesh.enabled = false;
                                     node.AddComponent<engine::TextMesh>();
                                 }}),
    [](const auto& info) { return std::to_string(info.index); });

// First the cover alone hides the stage, with the camera still on. It is an image without a
// sprite, in its default colour, stretched over the canvas.
TEST_F(DrawListTest, TheStageIsNotShownWithoutACameraOrUnderAnOpaqueCover) {
    Mesh("Block", 5.0f, solid);
    Node& cover = Element("Cover", Canvas("Canvas", 0));
    engine::RectLayout::Stretched(*cover.GetComponent<engine::RectLayout>());
    cover.AddComponent<engine::Image>();
    EXPECT_THAT(Drawn(), ElementsAre("canvas, changed", "  Cover image"));

    // With the cover gone, the missing camera is the one reason left for there being no stage
    // line. The canvas has lost its only piece, so it reports a change with nothing listed under
    // it.
    cover.SetActive(false);
    camera.SetActive(false);
    EXPECT_THAT(Drawn(), ElementsAre("canvas, changed"));
}

// The top canvas is created first on purpose, so that only its sort order of 1 can put it after
// the bottom one. The list element has no picture of its own and yields no line, yet it clips the
// row inside it.
TEST_F(DrawListTest, CanvasesDrawInTheirSortOrderTheirElementsInTreeOrder) {
    Node& top = Canvas("Top", 1);
    Label("Notice", top, "Saved");
    Node& bottom = Canvas("Bottom", 0);
    Node& panel = Element("Panel", bottom);
    // The group's alpha is multiplied into what the panel holds: the image's default alpha of 1
    // becomes the 0.5 checked at the end.
    panel.AddComponent<engine::PanelGroup>().alpha = 0.5f;
    panel.AddComponent<engine::Image>();
    Label("Title", panel, "Records");
    Node& list = Element("List", panel);
    list.AddComponent<engine::ScrollView>();
    Element("Row", list).AddComponent<engine::Image>();
    // The keyboard's ring goes over what the button holds.
    Node& send = Element("Send", bottom);
    send.AddComponent<engine::Image>();
    send.AddComponent<engine::Button>().focused = true;
    Label("SendText", send, "SEND");
    // Neither this image nor the empty label may leave a line, as both would draw no pixels.
    Element("Faded", bottom).AddComponent<engine::Image>().color.a = 0.0f;
    Label("Empty", bottom, "");
    // Keeps the stage line out of the expected text, which is about canvases only.
    camera.SetActive(false);

    EXPECT_THAT(Drawn(), ElementsAre("canvas, changed", "  Panel image", "  Title label \"Records\"",
                                     "  Row image, clipped", "  Send image", "  SendText label \"SEND\"",
                                     "  Send focus ring", "canvas, changed", "  Notice label \"Saved\""));
    // The front layer is the bottom canvas, and its pieces follow the lines above: 0 is the
    // panel's image, 1 the title and 2 the row. The recorder's text says that the row is clipped
    // but not to which rectangle.
    const engine::CanvasLayer& drawn = builder.Build(runtime, 0.0).canvases.front();
    EXPECT_FLOAT_EQ(drawn.pieces[0].color.a, 0.5f) << "the panel's fading reaches its image";
    EXPECT_EQ(*drawn.pieces[2].clip, list.GetComponent<engine::RectLayout>()->WorldRect());
}

// The caret follows the fraction of the time in seconds: 0.2 and 1.2 fall in the first half of
// their second and show it, 0.7 falls in the second half and does not.
TEST_F(DrawListTest, AFocusedFieldShowsItsCaretInOneHalfOfEachSecond) {
    Node& canvas = Canvas("Canvas", 0);
    auto& field = Element("Name", canvas).AddComponent<engine::TextInputField>();
    // The field's parent is the canvas, so the label becomes a sibling created after the field,
    // and its line follows the field's focus ring.
    field.textLabel = &Label("NameText", *field.GetNode().Parent(), "");
    camera.SetActive(false);
    EXPECT_THAT(Drawn(0.2), ElementsAre("canvas, changed")) << "an empty label with no caret draws nothing";

    // An empty label is listed only for the sake of its caret, so it comes and goes with the
    // blinking while the ring stays.
    field.focused = true;
    EXPECT_THAT(Drawn(0.2), ElementsAre("canvas, changed", "  Name focus ring", "  NameText label \"\" with caret"));
    EXPECT_THAT(Drawn(0.7), ElementsAre("canvas, changed", "  Name focus ring"));
    EXPECT_THAT(Drawn(1.2), ElementsAre("canvas, changed", "  Name focus ring", "  NameText label \"\" with caret"));
}

// What a change case may change: a block with a flag on it under the light, a bottom canvas with
// a label and a top one.
struct Scenery {
    Node& camera;
    engine::SpotLight& light;
    Node& block;
    engine::Material& material;
    engine::Sprite& picture;
    engine::TextLabel& status;
    Node& top;
};

// One change between two frames and the answers expected of the second: for the stage, for the
// canvases still shown, and for the user interface as a whole.
struct ChangeCase {
    const char* what;
    std::function<void(Scenery& scenery)> change;
    bool stage;
    // Whether the bottom canvas and the top one changed.
    std::vector<bool> canvases;
    // Kept apart from the canvases' own flags, because it can be true while they are all false:
    // hiding the top canvas leaves an unchanged bottom one, yet the picture is different.
    bool ui;
};

void PrintTo(const ChangeCase& change, std::ostream* out) {
    *out << change.what;
}

class ChangesTest : public DrawListTest, public ::testing::WithParamInterface<ChangeCase> {};

// The frame after the first is drawn from the same scene, changed by one thing.
TEST_P(ChangesTest, EachLayerSaysWhetherItDrawsOtherPixelsThanInTheLastFrame) {
    // The sprite goes on the block's own node, so moving that node moves both.
    Node& block = Mesh("Block", 5.0f, solid);
    block.AddComponent<engine::SpriteRenderer>().sprite = &picture;
    Node& top = Canvas("Top", 1);
    Label("Notice", top, "Saved");
    Scenery scenery{camera,  scene.CreateNode("Light").AddComponent<engine::SpotLight>(),
                    block,   solid,
                    picture, Label("Status", Canvas("Bottom", 0), "PLAY"),
                    top};
    // Both frames are built for time 0, so nothing that depends on the clock can account for a
    // difference.
    const engine::DrawList& first = builder.Build(runtime, 0.0);
    ASSERT_TRUE(first.stage.changed && first.uiChanged && first.Changed()) << "the first frame changes everything";

    GetParam().change(scenery);
    const engine::DrawList& next = builder.Build(runtime, 0.0);
    EXPECT_EQ(next.stage.changed, GetParam().stage);
    std::vector<bool> canvases;
    for (const engine::CanvasLayer& canvas : next.canvases)
        canvases.push_back(canvas.changed);
    // The layers come in sort order, bottom before top, although the top canvas was created first.
    // A hidden canvas has no layer, so the sizes are compared as well.
    EXPECT_THAT(canvases, ElementsAreArray(GetParam().canvases));
    EXPECT_EQ(next.uiChanged, GetParam().ui);
    EXPECT_EQ(next.Changed(), GetParam().stage || GetParam().ui);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ChangesTest,
    ::testing::Values(
        ChangeCase{"nothing", [](Scenery&) {}, false, {false, false}, false},
        ChangeCase{"the block moved", [](Scenery& s) { s.block.localPosition.x = 1.0f; }, true, {false, false}, false},
        ChangeCase{"its material's colour", [](Scenery& s) { s.material.color.r = 0.5f; }, true, {false, false}, false},
        ChangeCase{"its flag's picture made anew",
                   [](Scenery& s) {
                       // The renderer still points at the same sprite, so the change has to be
                       // noticed from its contents. Two pixels by one at four bytes each make the
                       // 8 bytes.
                       s.picture.width = 2;
                       s.picture.rgba = std::vector<std::uint8_t>(8, 255);
                   },
                   true,
                   {false, false},
                   false},
        ChangeCase{"the light wandered",
                   [](Scenery& s) { s.light.GetNode().localPosition.y = 2.0f; },
                   true,
                   {false, false},
                   false},
        ChangeCase{"the camera turned",
                   [](Scenery& s) { s.camera.localRotation = glm::angleAxis(0.1f, glm::vec3(0.0f, 1.0f, 0.0f)); },
                   true,
                   {false, false},
                   false},
        ChangeCase{"a label's text in the bottom canvas",
                   [](Scenery& s) { s.status.text = "CLEAR"; },
                   false,
                   {true, false},
                   true},
        ChangeCase{"the top canvas hidden", [](Scenery& s) { s.top.SetActive(false); }, false, {false}, true}),
    [](const auto& info) { return std::to_string(info.index); });

// Without a light the view falls back to a black light at the camera's position, leaving the
// ambient part.
TEST_F(DrawListTest, TheStageIsLitByTheFirstSpotLightThatIsOn) {
    Mesh("Block", 5.0f, solid);
    camera.localPosition = {0.0f, 1.0f, -2.0f};
    camera.GetComponent<engine::Camera>()->ambient = 0.25f;
    // Taken as a copy, so the second build below cannot alter it.
    const engine::StageView dark = builder.Build(runtime, 0.0).stage.view;
    EXPECT_EQ(dark.lightColor, glm::vec3(0.0f)) << "no light";
    EXPECT_EQ(dark.lightPosition, camera.localPosition);
    EXPECT_FLOAT_EQ(dark.ambient, 0.25f);

    // Comes before the lamp in the scene, so choosing the first light without asking whether it is
    // on would fail here.
    scene.CreateNode("Off").AddComponent<engine::SpotLight>().enabled = false;
    Node& lamp = scene.CreateNode("Lamp");
    lamp.localPosition = {3.0f, 4.0f, 0.0f};
    auto& light = lamp.AddComponent<engine::SpotLight>();
    light.color = {1.0f, 0.5f, 0.0f};
    light.intensity = 2.0f;
    light.coneDegrees = 120.0f;
    const engine::StageView lit = builder.Build(runtime, 0.0).stage.view;
    EXPECT_EQ(lit.lightPosition, lamp.localPosition);
    // Colour times intensity: (1, 0.5, 0) * 2 = (2, 1, 0).
    EXPECT_EQ(lit.lightColor, glm::vec3(2.0f, 1.0f, 0.0f));
    // The cosine is that of half the cone, 120 / 2 = 60 degrees, which gives 0.5. The lamp is not
    // rotated, so it shines along +Z.
    EXPECT_NEAR(lit.lightConeCos, 0.5f, 1e-6f) << "half of the cone's angle";
    EXPECT_EQ(lit.lightDirection, glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace
}  // namespace voxtrench
