/*
 * Builds the main screen as a tree of nodes under one canvas: a full-screen background button, a
 * safe area with the title and play groups, and a mark for missed taps. A press on a button made
 * by MainButton runs through a GameUIEvent that holds the facade and the button's value, while the
 * mode button calls the director directly. As the groups are built, pointers to the parts that
 * change later go into the setter, so the canvas and the facade must exist before the first group.
 * The canvas and the facades are also left in the SceneContext for code that runs afterwards.
 */
#include <array>
#include <string>
#include <tuple>

#include "core/GameConverter.hpp"
#include "core/GameSprite.hpp"
#include "director/GameDirectorFacade.hpp"
#include "director/GameTimeManagerObserver_TimeText.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/SafeArea.hpp"
#include "engine/ui/TextLabel.hpp"
#include "scene/AxisColors.hpp"
#include "scene/Builders.hpp"
#include "scene/CanvasShape.hpp"
#include "scene/Rgb.hpp"
#include "scene/UISpriteSheet.hpp"
#include "ui/DebugLogSetting.hpp"
#include "ui/DebugModeManager.hpp"
#include "ui/FirstGameHints.hpp"
#include "ui/GameFps.hpp"
#include "ui/GameResolutionFacade.hpp"
#include "ui/GameResolutionInitializer.hpp"
#include "ui/GameUIEvent.hpp"
#include "ui/GameUIFacade.hpp"
#include "ui/GameUISetter.hpp"
#include "ui/LevelButtonImageFlasher.hpp"
#include "ui/SafeAreaReporter.hpp"
#include "ui/ScreenSizeManager.hpp"
#include "ui/ShareButtonFlasher.hpp"
#include "ui/TapMissMark.hpp"
#include "ui/TextFlasher.hpp"
#include "ui/VersionText.hpp"

namespace voxtrench {
namespace {

using engine::Node;
using glm::vec2;
using glm::vec4;

// Room at the foot of the screen for the banner advertisement.
constexpr float kBannerRoom = 170.0f;
// The least height or width of a button: 45 CSS pixels on a phone 360 pixels wide, more than a
// fingertip needs.
constexpr float kFingertip = 136.0f;
// Anchors are fractions of the parent, with 0 at the left or foot and 1 at the right or top.
constexpr vec2 kTop{0.5f, 1.0f};
constexpr vec2 kCentre{0.5f, 0.5f};
constexpr vec4 kButtonColor{0.12f, 0.14f, 0.2f, 0.85f};
constexpr vec4 kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr vec4 kAccentColor{0.9f, 0.62f, 0.0f, 1.0f};
// Lines that lie straight on the level backgrounds, light or dark, wear a dark rim.
constexpr vec4 kRimColor{0.05f, 0.05f, 0.08f, 1.0f};

// Pins a node to a single point of its parent. As both anchors coincide, sizeDelta is the node's
// whole size, and the central pivot makes position the place of its middle. The music button,
// anchored at {1, 1} with position {-90, -90} and 136 units square, so keeps 90 - 68 = 22 units
// from the top and right edges.
void Place(Node& node, vec2 anchor, vec2 position, vec2 size) {
    auto& layout = node.AddComponent<engine::RectLayout>();
    layout.anchorMin = layout.anchorMax = anchor;
    layout.pivot = kCentre;
    layout.anchoredPosition = position;
    layout.sizeDelta = size;
}

// A full-width group along the top (anchorY 1) or the foot (anchorY 0) of its parent.
Node& Strip(Node& parent, std::string name, float anchorY, float height, float offset = 0.0f) {
    Node& node = parent.GetScene().CreateNode(std::move(name), &parent);
    auto& layout = node.AddComponent<engine::RectLayout>();
    // The anchors span the parent's width, so a sizeDelta of 0 across means exactly as wide as the
    // parent. The pivot lies on the same edge as the anchors, so offset moves that edge: -330 with
    // anchorY 1 starts the strip 330 units below the top, and 170 with anchorY 0 lifts its foot by
    // 170.
    layout.anchorMin = {0.0f, anchorY};
    layout.anchorMax = {1.0f, anchorY};
    layout.pivot = {0.5f, anchorY};
    layout.anchoredPosition = {0.0f, offset};
    layout.sizeDelta = {0.0f, height};
    return node;
}

// Positions count from the parent's centre, not from its edge: in a strip 600 high, y = 200 lies
// 100 units under the top. The label is returned rather than its node, so that callers can restyle
// it; GetNode() leads back to the node.
engine::TextLabel& Label(Node& parent, std::string name, std::string text, float fontSize, vec2 position, vec2 size) {
    Node& node = parent.GetScene().CreateNode(std::move(name), &parent);
    Place(node, kCentre, position, size);
    auto& label = node.AddComponent<engine::TextLabel>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = kTextColor;
    return label;
}

// Pictures and plain rectangles that only decorate must let presses through to the background.
engine::Image& Decoration(Node& node, vec4 color) {
    auto& image = node.AddComponent<engine::Image>();
    image.color = color;
    image.acceptsTouches = false;
    return image;
}

// Lives for a single Build() and is gone before the first press, so a listener must not capture
// the builder itself, just components or pointers that outlast it.
class GameUIBuilder {
public:
    explicit GameUIBuilder(SceneContext& context) : context_(context) {}

    void Build();

private:
    void BuildCanvas();
    void BuildFacade();
    void BuildBackground();
    void BuildTitleUp(Node& parent);
    void BuildTitleDown(Node& parent);
    void BuildPlayUp(Node& parent);
    void BuildShareButton(Node& parent);
    void BuildLevelGroups(Node& parent);
    void BuildPlayDown(Node& parent);
    void BuildCorner(Node& parent);
    void BuildDisplaySetup();
    void UseSoundSprites();
    void BuildTapMissMark();
    void BuildFirstGameHints(Node& parent);

    Node& PlainButton(Node& parent, std::string name, vec2 position, vec2 size, std::string caption,
                      vec2 anchor = kCentre);
    Node& MainButton(Node& parent, std::string name, GameUIButton value, vec2 position, vec2 size, std::string caption,
                     vec2 anchor = kCentre);
    Node& PlayingOnlyButton(Node& parent, std::string name, GameUIButton value, vec2 position, vec2 size,
                            std::string caption);

    SceneContext& context_;
    // These stay null until their step of Build() fills them: BuildCanvas the canvas and sprites,
    // BuildFacade the facade, setter and arrow flasher, BuildCorner the frame counter's node.
    // Later steps dereference them unchecked.
    Node* canvas_ = nullptr;
    engine::Canvas* canvasComponent_ = nullptr;
    Node* fpsText_ = nullptr;
    UISpriteSheet* sprites_ = nullptr;
    GameUI::GameUIFacade* facade_ = nullptr;
    GameUI::GameUISetter* setter_ = nullptr;
    GameUI::LevelButtonImageFlasher* arrowFlasher_ = nullptr;
};

// The order carries meaning twice. Later steps use pointers that earlier ones stored, and siblings
// made later lie over those made before, which puts the background beneath the safe area and the
// tap mark above it.
void GameUIBuilder::Build() {
    BuildCanvas();
    BuildFacade();
    BuildBackground();
    // The groups hang here, while the background and the tap mark hang on the canvas itself and so
    // are not held inside the safe area.
    Node& safe = context_.scene.CreateNode("SafeArea", canvas_);
    engine::RectLayout::Stretched(safe.AddComponent<engine::RectLayout>());
    safe.AddComponent<engine::SafeArea>();
    BuildTitleUp(safe);
    BuildTitleDown(safe);
    BuildPlayUp(safe);
    BuildLevelGroups(safe);
    BuildPlayDown(safe);
    BuildCorner(safe);
    BuildDisplaySetup();
    UseSoundSprites();
    BuildTapMissMark();
    BuildFirstGameHints(safe);
}

// Below the cube and above the play pad, where no cell or button is.
void GameUIBuilder::BuildFirstGameHints(Node& parent) {
    Node& node = context_.scene.CreateNode("FirstGameHints", &parent);
    auto& layout = node.AddComponent<engine::RectLayout>();
    layout.anchorMin = layout.anchorMax = vec2(0.5f, 0.5f);
    // Counted from the middle of the safe area: the 60-unit line covers -330 to -270.
    layout.anchoredPosition = {0.0f, -300.0f};
    layout.sizeDelta = {900.0f, 60.0f};
    auto& label = node.AddComponent<engine::TextLabel>();
    label.fontSize = 40.0f;
    label.color = vec4{1.0f, 0.92f, 0.55f, 1.0f};
    label.outline = vec4{0.08f, 0.08f, 0.1f, 1.0f};
    // The component has a node of its own, so hiding the label's node does not put it to sleep as
    // well.
    auto& hints = context_.scene.CreateNode("FirstGameHintsManager").AddComponent<FirstGameHints>();
    hints.label = &label;
    hints.preferences = &context_.platform.preferences;
}

// Over the UI, under the panels: where a tap met nothing to act on, a ring flashes and fades.
void GameUIBuilder::BuildTapMissMark() {
    constexpr vec2 kSize{110.0f, 110.0f};
    Node& node = context_.scene.CreateNode("TapMissMark", canvas_);
    // The carrier fills the canvas and the ring is anchored to its lower left corner, so the
    // ring's anchoredPosition reads directly as a point in canvas units.
    engine::RectLayout::Stretched(node.AddComponent<engine::RectLayout>());
    auto& mark = node.AddComponent<TapMissMark>();
    Node& ring = context_.scene.CreateNode("Ring", &node);
    mark.mark = &ring.AddComponent<engine::RectLayout>();
    mark.mark->anchorMin = mark.mark->anchorMax = vec2(0.0f);
    mark.mark->sizeDelta = kSize;
    // The same ring sprite twice: the dark one first at full size, then the red one 5 units
    // further in and on top, which leaves a dark edge visible against a light background. Both go
    // into mark.rings, so that they can be faded together.
    for (const auto& [name, inset, colour] : {std::tuple{"Rim", 0.0f, vec4{0.08f, 0.08f, 0.1f, 1.0f}},
                                              std::tuple{"Light", 5.0f, vec4{1.0f, 0.35f, 0.3f, 1.0f}}}) {
        Node& part = context_.scene.CreateNode(name, &ring);
        engine::RectLayout::Stretched(part.AddComponent<engine::RectLayout>(), inset);
        auto& image = part.AddComponent<engine::Image>();
        image.sprite = &sprites_->roundRing;
        image.color = colour;
        // The ring appears right where the finger is, so it must not catch the next tap.
        image.acceptsTouches = false;
        mark.rings.push_back(&image);
    }
    // Just the ring is hidden at the start; the parent with the TapMissMark component stays active
    // and can bring it back.
    ring.SetActive(false);
}

// Has to run first, as the other steps create nodes under canvas_ or take pictures from sprites_.
// Storing the canvas in the context lets BuildLayerMap find the safe area and the sprite sheet
// later.
void GameUIBuilder::BuildCanvas() {
    canvas_ = &context_.scene.CreateNode("GameUICanvas");
    canvasComponent_ = &canvas_->AddComponent<engine::Canvas>();
    canvasComponent_->size = PortraitCanvasSize(context_.platform.display);
    auto& reporter = canvas_->AddComponent<SafeAreaReporter>();
    reporter.display = &context_.platform.display;
    reporter.canvas = canvasComponent_;
    // Images keep pointers to members of this sheet, so it is a component of the canvas rather
    // than a local, and lives as long as the canvas node does.
    sprites_ = &canvas_->AddComponent<UISpriteSheet>();
    context_.canvas = canvas_;
}

void GameUIBuilder::BuildFacade() {
    // The arrows blink on every screen, so their flasher sits where nothing is ever hidden.
    Node& node = context_.scene.CreateNode("GameUI");
    // The setter is still empty here; the group builders fill its fields one after another. The
    // director's pointer is copied at this moment, so it must already be in the context.
    facade_ = &node.AddComponent<GameUI::GameUIFacade>();
    setter_ = &node.AddComponent<GameUI::GameUISetter>();
    arrowFlasher_ = &node.AddComponent<GameUI::LevelButtonImageFlasher>();
    facade_->gameUISetter = setter_;
    facade_->gameDirectorFacade = context_.director;
    context_.facades.gameUIFacade = facade_;
}

// The lowest button: a press that lands on nothing else lands here, once the cube has let it go.
void GameUIBuilder::BuildBackground() {
    // Position and size are left empty because Stretched lays the node out anew below.
    Node& node = MainButton(*canvas_, "Background", GameUIButton::BACKGROUND, {}, {}, "");
    node.GetComponent<engine::Button>()->yieldsToWorld = true;
    engine::RectLayout::Stretched(*node.GetComponent<engine::RectLayout>());
    // Fully transparent in place of the dark fill from PlainButton, which would otherwise cover
    // the whole screen. The image itself stays, so the button still has a surface to press.
    node.GetComponent<engine::Image>()->color = vec4{0.0f};
}

// The level, field and mines lines start empty and are handed to the setter, whereas the title is
// fixed and no pointer to it is kept.
void GameUIBuilder::BuildTitleUp(Node& parent) {
    Node& group = Strip(parent, "TitleSceneUI_Up", 1.0f, 600.0f);
    setter_->titleSceneUI_Up = &group;
    Label(group, "TitleText", "VOXTRENCH", 110.0f, {0.0f, 200.0f}, {1000.0f, 140.0f}).color = kAccentColor;
    setter_->levelText = &Label(group, "LevelText", "", 80.0f, {0.0f, 20.0f}, {560.0f, 120.0f});
    setter_->fieldText = &Label(group, "FieldText", "", 48.0f, {0.0f, -110.0f}, {560.0f, 70.0f});
    setter_->minesText = &Label(group, "MinesText", "", 48.0f, {0.0f, -190.0f}, {560.0f, 70.0f});
    // The arrows are 140 wide and centred 380 from the middle, so they begin at 310, 30 units
    // clear of the level text, which ends at 280.
    Node& previous =
        MainButton(group, "PreviousLevelButton", GameUIButton::PREVIOUS_LEVEL, {-380.0f, 20.0f}, {140.0f, 140.0f}, "");
    Node& following =
        MainButton(group, "FollowingLevelButton", GameUIButton::FOLLOWING_LEVEL, {380.0f, 20.0f}, {140.0f, 140.0f}, "");
    // Gives each arrow its picture and swaps the dark button fill for white.
    for (auto [node, sprite] :
         {std::pair{&previous, &sprites_->arrowLeft}, std::pair{&following, &sprites_->arrowRight}}) {
        auto* image = node->GetComponent<engine::Image>();
        image->sprite = sprite;
        image->color = vec4{1.0f};
    }
    // The mode is chosen under the level it is played at; the button steps through the modes.
    Node& mode = PlainButton(group, "ModeButton", {0.0f, -285.0f}, {480.0f, kFingertip}, "CLASSIC");
    // This press skips GameUIEvent, hence PlainButton and a listener of its own. The lambda copies
    // the director's pointer instead of capturing the builder, which no longer exists when the
    // button is pressed.
    mode.GetComponent<engine::Button>()->onClick.push_back(
        [director = context_.director] { director->ChooseFollowingMode(); });
    // The "Text" child exists because the caption is not empty; PlainButton makes none for an
    // empty one, so a placeholder such as "CLASSIC" has to stay.
    setter_->modeText = mode.Find("Text")->GetComponent<engine::TextLabel>();
    setter_->previousLevelButton = &previous;
    setter_->followingLevelButton = &following;
    arrowFlasher_->previous = previous.GetComponent<engine::Image>();
    arrowFlasher_->following = following.GetComponent<engine::Image>();
}

// Lifted by the banner's room, the strip covers 170 to 730 units above the foot of the safe area.
void GameUIBuilder::BuildTitleDown(Node& parent) {
    Node& group = Strip(parent, "TitleSceneUI_Down", 0.0f, 560.0f, kBannerRoom);
    setter_->titleSceneUI_Down = &group;
    auto& tapToStart = Label(group, "TapToStartText", "TAP TO START", 64.0f, {0.0f, 200.0f}, {800.0f, 100.0f});
    tapToStart.outline = kRimColor;
    tapToStart.GetNode().AddComponent<GameUI::TextFlasher>().textLabel = &tapToStart;
    struct Entry {
        const char* name;
        GameUIButton value;
        const char* caption;
    };
    constexpr std::array kButtons{
        Entry{"InformationButton", GameUIButton::INFORMATION, "INFO"},
        Entry{"ShowRuleButton", GameUIButton::SHOW_RULE, "RULE"},
        Entry{"GameRecordButton", GameUIButton::GAME_RECORD, "RECORD"},
        Entry{"ReviewButton", GameUIButton::REVIEW, "REVIEW"},
        Entry{"ShareAppButton", GameUIButton::SHARE_APP, "SHARE"},
    };
    // Five buttons 190 wide at steps of 210 leave gaps of 20 and run from x = -420 to 420. The
    // outer edges lie at 515 from the middle, within the 540 that half a 1080-unit canvas offers,
    // so a sixth would not fit without narrower buttons.
    float x = -420.0f;
    for (const Entry& entry : kButtons) {
        MainButton(group, entry.name, entry.value, {x, 40.0f}, {190.0f, kFingertip}, entry.caption);
        x += 210.0f;
    }
    auto& version = Label(group, "VersionText", "", 28.0f, {0.0f, -200.0f}, {600.0f, 50.0f});
    auto& versionText = version.GetNode().AddComponent<VersionText>();
    versionText.textComponent = &version;
    versionText.systemInfo = &context_.platform.system;
}

void GameUIBuilder::BuildPlayUp(Node& parent) {
    Node& group = Strip(parent, "PlaySceneUI_Up", 1.0f, 330.0f);
    setter_->playSceneUI_Up = &group;
    PlayingOnlyButton(group, "BackToTitleButton", GameUIButton::BACK_TO_TITLE, {-400.0f, 90.0f}, {220.0f, kFingertip},
                      "TITLE");
    // Of the labels below, the setter takes some as TextLabel and others, the flags and the
    // result, as nodes, hence the GetNode() on those.
    setter_->gameLevelText = &Label(group, "GameLevelText", "", 60.0f, {0.0f, 100.0f}, {440.0f, 90.0f});
    setter_->gameModeText = &Label(group, "GameModeText", "", 36.0f, {-400.0f, -10.0f}, {220.0f, 50.0f});
    auto& time = Label(group, "TimeText", "00:00:000", 56.0f, {0.0f, 20.0f}, {440.0f, 80.0f});
    time.GetNode().AddComponent<GameTimeManagerObserver_TimeText>().timeText = &time;
    Label(group, "FlagsCaption", "FLAGS", 40.0f, {-190.0f, -60.0f}, {180.0f, 70.0f});
    setter_->flagsText = &Label(group, "FlagsText", "0", 48.0f, {-40.0f, -60.0f}, {100.0f, 70.0f}).GetNode();
    // The stroke between the flags planted and the mines to find is artwork, not a counter.
    Label(group, "FlagsSeparator", "/", 48.0f, {20.0f, -60.0f}, {40.0f, 70.0f});
    setter_->gameMinesText = &Label(group, "GameMinesText", "", 48.0f, {80.0f, -60.0f}, {100.0f, 70.0f});
    // The layer map's switch; the map, built with the stage's cube, gives it its listener.
    PlainButton(group, "LayerMapButton", {405.0f, -56.0f}, {150.0f, kFingertip}, "MAP");
    // The box is shifted left to make room for the share button: its right edge is at -100 + 340 =
    // 240, and the button starts at 380 - 130 = 250.
    auto& result = Label(group, "GameResultText", "", 76.0f, {-100.0f, -140.0f}, {680.0f, 90.0f});
    result.color = kAccentColor;
    result.outline = kRimColor;
    result.GetNode().AddComponent<GameUI::TextFlasher>().textLabel = &result;
    setter_->gameResultText = &result.GetNode();
    BuildShareButton(group);
}

// Turns an ordinary button into a framed, pulsing one. Caption and frame start from the same
// colour and are both given to the flasher, so that they pulse as one; the caption must not be
// empty, or there is no "Text" child to fetch.
void GameUIBuilder::BuildShareButton(Node& parent) {
    Node& share =
        MainButton(parent, "ShareButton", GameUIButton::SHARE_SCORE, {380.0f, -140.0f}, {260.0f, kFingertip}, "SHARE");
    auto* image = share.GetComponent<engine::Image>();
    image->sprite = &sprites_->frame;
    auto* label = share.Find("Text")->GetComponent<engine::TextLabel>();
    // The faintest point of the pulse.
    label->color = vec4{kAccentColor.r, kAccentColor.g, kAccentColor.b, 0.35f};
    image->color = label->color;
    auto& flasher = share.AddComponent<GameUI::ShareButtonFlasher>();
    flasher.textLabel = label;
    flasher.buttonImage = image;
    setter_->shareButton = &share;
}

void GameUIBuilder::BuildLevelGroups(Node& parent) {
    struct Entry {
        const char* name;
        GameLevel level;
        vec4 color;
        // A pointer to a member of the setter, which lets one loop store each group in its own
        // field. A new level needs an entry here and such a field.
        Node* GameUI::GameUISetter::*field;
    };
    const std::array kGroups{
        Entry{"PlaySceneUI_Easy", GameLevel::EASY, Rgb(86, 180, 233), &GameUI::GameUISetter::playSceneUI_Easy},
        Entry{"PlaySceneUI_Normal", GameLevel::NORMAL, Rgb(0, 158, 115), &GameUI::GameUISetter::playSceneUI_Normal},
        Entry{"PlaySceneUI_Hard", GameLevel::HARD, Rgb(230, 159, 0), &GameUI::GameUISetter::playSceneUI_Hard},
        Entry{"PlaySceneUI_Expert", GameLevel::EXPERT, Rgb(213, 94, 0), &GameUI::GameUISetter::playSceneUI_Expert},
    };
    for (const Entry& entry : kGroups) {
        // The offset equals the height of PlaySceneUI_Up, so the band begins where that strip
        // ends; change the two together. All four groups share these 60 units, so two shown at
        // once would cover each other.
        Node& group = Strip(parent, entry.name, 1.0f, 60.0f, -330.0f);
        Decoration(group, vec4{entry.color.r, entry.color.g, entry.color.b, 0.6f});
        // Written once, as each group belongs to one fixed level.
        Label(group, "FieldText", GameConverter::ConvertToFieldString(entry.level), 40.0f, {}, {400.0f, 60.0f});
        setter_->*entry.field = &group;
    }
}

// The cursor pad and the rotation buttons fill the left of the strip, up to x = -5, and the two
// large buttons the right, from x = 90.
void GameUIBuilder::BuildPlayDown(Node& parent) {
    Node& group = Strip(parent, "PlaySceneUI_Down", 0.0f, 640.0f, kBannerRoom);
    setter_->playSceneUI_Down = &group;
    struct Entry {
        const char* name;
        GameUIButton value;
        const char* caption;
        vec2 position;
    };
    // Columns are 160 apart and rows 150, so keys of 150 by 136 keep gaps of 10 and 14.
    constexpr vec2 kPad{150.0f, kFingertip};
    // Keep the order X, Y, Z in both rows, since the tint is chosen by index.
    constexpr std::array kCursor{
        Entry{"UpXButton", GameUIButton::UP_X, "X+", {-400.0f, 190.0f}},
        Entry{"UpYButton", GameUIButton::UP_Y, "Y+", {-240.0f, 190.0f}},
        Entry{"UpZButton", GameUIButton::UP_Z, "Z+", {-80.0f, 190.0f}},
        Entry{"DownXButton", GameUIButton::DOWN_X, "X-", {-400.0f, 40.0f}},
        Entry{"DownYButton", GameUIButton::DOWN_Y, "Y-", {-240.0f, 40.0f}},
        Entry{"DownZButton", GameUIButton::DOWN_Z, "Z-", {-80.0f, 40.0f}},
    };
    // Each pair wears the colour of its axis in the mark at the cube's corner.
    const std::array kAxisTints{AxisColors::Tint(AxisColors::kX), AxisColors::Tint(AxisColors::kY),
                                AxisColors::Tint(AxisColors::kZ)};
    // The remainder by 3 gives both signs of an axis one tint: "Y+" at index 1 and "Y-" at index 4
    // both take entry 1, the Y colour. It replaces the fill that PlainButton set.
    for (std::size_t i = 0; i < kCursor.size(); ++i) {
        const Entry& entry = kCursor[i];
        Node& button = PlayingOnlyButton(group, entry.name, entry.value, entry.position, kPad, entry.caption);
        button.GetComponent<engine::Image>()->color = kAxisTints[i % kAxisTints.size()];
    }
    PlayingOnlyButton(group, "RotateReverseButton", GameUIButton::ROTATE_REVERSE, {-360.0f, -130.0f},
                      {220.0f, kFingertip}, "REVERSE");
    PlayingOnlyButton(group, "RotateButton", GameUIButton::ROTATE, {-120.0f, -130.0f}, {220.0f, kFingertip}, "ROTATE");
    // Dig and flag do not join playingOnlyEnableButtons; the setter gets each in a field of its
    // own.
    setter_->digButton = &MainButton(group, "DigButton", GameUIButton::DIG, {290.0f, 150.0f}, {400.0f, 220.0f}, "DIG");
    setter_->flagButton =
        &MainButton(group, "FlagButton", GameUIButton::FLAG, {290.0f, -110.0f}, {400.0f, 180.0f}, "FLAG");
}

// The music switch and the frame counter stay on every screen.
void GameUIBuilder::BuildCorner(Node& parent) {
    Node& bgm = MainButton(parent, "BgmButton", GameUIButton::BGM, {-90.0f, -90.0f}, {kFingertip, kFingertip}, "",
                           {1.0f, 1.0f});
    // UseSoundSprites dereferences this image, so BuildCorner has to come before it.
    setter_->bgmButtonImage = bgm.GetComponent<engine::Image>();
    auto& fps = Label(parent, "FpsText", "", 24.0f, {}, {200.0f, 40.0f});
    // Label anchors to the centre, so the counter is moved to the top edge here. Its pivot is
    // still its middle: 40 high at y = -20, it touches the edge exactly.
    auto& layout = *fps.GetNode().GetComponent<engine::RectLayout>();
    layout.anchorMin = layout.anchorMax = kTop;
    layout.anchoredPosition = {0.0f, -20.0f};
    fps.GetNode().AddComponent<GameFps>();
    fpsText_ = &fps.GetNode();
}

// Runs after BuildCorner, whose frame counter node it hands to the debug component.
void GameUIBuilder::BuildDisplaySetup() {
    Node& node = context_.scene.CreateNode("GameResolution");
    auto& debug = node.AddComponent<DebugModeManager>();
    debug.IsLogEnabled = DebugLogWanted(context_.platform.settings);
    debug.IsTestAdMode = true;
    debug.IsFpsShow = false;
    debug.fpsTextObject = fpsText_;
    node.AddComponent<ScreenSizeManager>();
    auto& initializer = node.AddComponent<GameResolution::GameResolutionInitializer>();
    initializer.display = &context_.platform.display;
    auto& facade = node.AddComponent<GameResolution::GameResolutionFacade>();
    facade.gameResolutionInitializer = &initializer;
    context_.facades.gameResolutionFacade = &facade;
}

void GameUIBuilder::UseSoundSprites() {
    // The holder may be absent, in which case the button still gets its first picture below.
    if (auto* sprites = context_.scene.FindComponent<GameSprite>()) {
        sprites->bgmOnSprite = &sprites_->soundOn;
        sprites->bgmOffSprite = &sprites_->soundOff;
    }
    // Starts as on, matching the isBgmOn = true that BuildHolders sets.
    setter_->bgmButtonImage->sprite = &sprites_->soundOn;
    setter_->bgmButtonImage->color = vec4{1.0f};
}

// The look of every button of the main screen, with no listener yet.
Node& GameUIBuilder::PlainButton(Node& parent, std::string name, vec2 position, vec2 size, std::string caption,
                                 vec2 anchor) {
    Node& node = context_.scene.CreateNode(std::move(name), &parent);
    Place(node, anchor, position, size);
    auto& image = node.AddComponent<engine::Image>();
    image.color = kButtonColor;
    image.cornerRadius = 24.0f;
    node.AddComponent<engine::Button>();
    // An empty caption makes no label, which suits buttons that show a picture or nothing. The
    // child's name "Text" is relied on by the code that restyles captions, and its empty position
    // and size are replaced by stretching it over the button.
    if (!caption.empty()) {
        auto& label = Label(node, "Text", std::move(caption), 44.0f, {}, {});
        engine::RectLayout::Stretched(*label.GetNode().GetComponent<engine::RectLayout>());
    }
    return node;
}

// Adds the route to the facade, so facade_ must be set before the first call.
Node& GameUIBuilder::MainButton(Node& parent, std::string name, GameUIButton value, vec2 position, vec2 size,
                                std::string caption, vec2 anchor) {
    Node& node = PlainButton(parent, std::move(name), position, size, std::move(caption), anchor);
    auto& event = node.AddComponent<GameUI::GameUIEvent>();
    event.gameUIFacade = facade_;
    event.gameUIButton = value;
    // Here event is a reference, so capturing it by reference binds the component on the node and
    // not a local that ends with this method. The component sits on the same node as the button
    // that calls it.
    node.GetComponent<engine::Button>()->onClick.push_back([&event] { event.OnClick(); });
    return node;
}

// A button of the play screen that takes presses only while a game is being played; after the
// game it stays in sight and a press on it does nothing, rather than reach the background.
Node& GameUIBuilder::PlayingOnlyButton(Node& parent, std::string name, GameUIButton value, vec2 position, vec2 size,
                                       std::string caption) {
    // Takes no anchor, so such a button is placed from its parent's centre. What the setter
    // collects is the image, not the button.
    Node& node = MainButton(parent, std::move(name), value, position, size, std::move(caption));
    setter_->playingOnlyEnableButtons.push_back(node.GetComponent<engine::Image>());
    return node;
}

}  // namespace

// Needs context.director to be set, and must run before BuildLayerMap, which looks up nodes made
// here by name.
void BuildGameUI(SceneContext& context) {
    GameUIBuilder(context).Build();
}

}  // namespace voxtrench
