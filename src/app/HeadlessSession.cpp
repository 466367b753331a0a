/*
 * Plays the game without a window or a sound card, for a script to drive. The constructor picks
 * the object store, builds the platform on it and loads the main scene; from then on time moves
 * only through Frame. Each press looks for the button on screen, finds a point a finger could
 * reach, posts the press there and runs one frame, so its effect can be seen when the call
 * returns. The press methods return false, and run no frame, when their target is not there to be
 * pressed.
 */
#include "app/HeadlessSession.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/SettingNames.hpp"
#include "backends/curl/CurlHttpClient.hpp"
#include "backends/houseads/HouseAdSettings.hpp"
#include "backends/memory/MemoryObjectStore.hpp"
#include "backends/rest/RestObjectStore.hpp"
#include "backends/sqlite/DataFolder.hpp"
#include "backends/sqlite/SqliteObjectStore.hpp"
#include "core/EnumNames.hpp"
#include "engine/Random.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerDispatcher.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/TextInputField.hpp"
#include "records/GameRecordCanvas/GameRecordCanvasEvent.hpp"
#include "scene/MainScene.hpp"
#include "services/RankingSceneManager.hpp"
#include "ui/GameReviewCanvas/GameReviewCanvasEvent.hpp"
#include "ui/GameUIEvent.hpp"
#include "ui/InformationCanvas/InformationCanvasEvent.hpp"
#include "ui/ShowRuleCanvas/ShowRuleCanvasEvent.hpp"

namespace voxtrench {
namespace {

// mkdtemp writes the name it chose over the six X's in place, so it needs the string's own
// writable buffer.
std::filesystem::path MakeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "voxtrench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary data folder");
    return pattern;
}

template <class T>
std::vector<T*> AllComponents(const engine::Runtime& runtime) {
    std::vector<T*> found;
    for (const auto& scene : runtime.Scenes()) {
        for (T* component : scene->FindComponents<T>())
            found.push_back(component);
    }
    return found;
}

// The first component of type T on screen whose value is `value`.
template <class T, class E>
const engine::Node* ShownButton(const engine::Runtime& runtime, E T::*field, E value) {
    for (T* event : AllComponents<T>(runtime)) {
        if (event->*field == value && event->GetNode().ActiveInHierarchy()) return &event->GetNode();
    }
    return nullptr;
}

// A name that is not in E gives null, which PressNode reports as a failed press just like a hidden
// button.
template <class T, class E>
const engine::Node* ShownPanelButton(const engine::Runtime& runtime, E T::*field, std::string_view name) {
    const auto value = ParseEnum<E>(name);
    return value ? ShownButton(runtime, field, *value) : nullptr;
}

// Whether a press at `point` lands on `node`'s button: the top-most touchable image there
// belongs to it or to one of its children without a button of their own.
bool Reaches(const engine::Runtime& runtime, const engine::Node& node, glm::vec2 point) {
    const engine::Image* image = engine::PointerDispatcher::HitTest(runtime, point);
    for (const engine::Node* up = image ? &image->GetNode() : nullptr; up; up = up->Parent()) {
        // The climb ends at the first node with a button, whether or not it is the wanted one. A
        // button nested inside `node` therefore does not count as `node`.
        if (up->GetComponent<engine::Button>()) return up == &node;
    }
    return false;
}

// Where a finger lands to press `node`: the middle of its rectangle, else, when something lies
// over the middle (a panel's window over its full-screen background), the first point of a grid
// over the rectangle that nothing covers.
std::optional<glm::vec2> ReachablePoint(const engine::Runtime& runtime, const engine::Node& node,
                                        const engine::Rect& rect) {
    if (Reaches(runtime, node, rect.Centre())) return rect.Centre();
    constexpr int kSteps = 6;
    for (int row = 0; row < kSteps; ++row) {
        for (int column = 0; column < kSteps; ++column) {
            // Points are the middles of 6 by 6 cells: in a rectangle 60 wide starting at 0 the
            // columns lie at 5, 15, 25, 35, 45 and 55, so none falls on the edge.
            const glm::vec2 point{rect.x + rect.width * (static_cast<float>(column) + 0.5f) / kSteps,
                                  rect.y + rect.height * (static_cast<float>(row) + 0.5f) / kSteps};
            if (Reaches(runtime, node, point)) return point;
        }
    }
    return std::nullopt;
}

}  // namespace

HeadlessSession::HeadlessSession(const SessionOptions& options, const Settings& settings) {
    // Seeded before any scene is loaded, so that random numbers drawn while loading follow the
    // given seed too.
    options.seed ? engine::Random::Seed(*options.seed) : engine::Random::SeedFromClock();
    const auto online = RestObjectStoreSettings::Read(settings);
    // The folder is needed even when the objects live on a server, because the platform is given
    // it as well.
    if (options.dataDir) {
        dataFolder_ = *options.dataDir;
        if (const auto problem = MakePrivateFolder(dataFolder_)) throw std::runtime_error(*problem);
    } else {
        dataFolder_ = MakeTemporaryFolder();
        // Tells the destructor that the folder is ours to delete; one named by the caller is kept.
        temporaryFolder_ = true;
    }
    // Server settings win over a data folder: with both, objects go to the server and only the
    // preferences are kept in files. With neither, objects live in memory.
    if (online) {
        objectStore_ = std::make_unique<RestObjectStore>(*online, std::make_unique<CurlHttpClient>(options.network));
        online_ = true;
    } else if (options.dataDir) {
        objectStore_ = std::make_unique<SqliteObjectStore>(dataFolder_ / SqliteObjectStore::kFileName);
    } else {
        objectStore_ = std::make_unique<MemoryObjectStore>();
    }
    HeadlessOptions platformOptions;
    platformOptions.screenWidth = options.screenWidth;
    platformOptions.screenHeight = options.screenHeight;
    platformOptions.japanese = options.japanese;
    platformOptions.settings = settings;
    // Built after the store, which it is handed by reference.
    platform_ = std::make_unique<HeadlessPlatform>(
        dataFolder_, options.dataDir ? PreferencesKind::File : PreferencesKind::Memory, *objectStore_, platformOptions);
    ApplyHouseAdSettings(platform_->Ads(), settings);
    // The device and the clock are in place before LoadScene, so that objects started by the scene
    // already find them.
    engine::AudioDevice::SetCurrent(&audio_);
    // The clock reads this object through `this`, so the session must stay at its address while
    // the runtime uses it.
    runtime_.SetRealClock([this] { return realTime_; });
    RegisterScenes(runtime_, platform_->Get());
    runtime_.LoadScene(kMainSceneName);
    platform_->Get().settings.WarnUnknown(SettingNames());
}

HeadlessSession::~HeadlessSession() {
    // Cleared only if it is still ours, so as not to take away a device that someone else has set
    // since.
    if (engine::AudioDevice::Current() == &audio_) engine::AudioDevice::SetCurrent(nullptr);
    if (temporaryFolder_) {
        // The overload with an error code does not throw when something cannot be deleted, which
        // matters in a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder_, ignored);
    }
}

void HeadlessSession::Frame(float dt) {
    // Kept for the presses, which run a frame of the same length as the last one.
    lastDt_ = dt;
    // Real time runs with the frames, so that a replay sees the same frame counter.
    realTime_ += dt;
    // The clock has already moved, so code in this frame reads the time at its end. The platform
    // closes the frame after the game has run.
    runtime_.Frame(dt);
    platform_->EndFrame(dt);
}

// True means a press was posted at a reachable point, not that the button did anything. Each
// successful press also moves the game on by lastDt_.
bool HeadlessSession::PressNode(const engine::Node* node) {
    const auto* layout = node ? node->GetComponent<engine::RectLayout>() : nullptr;
    if (layout == nullptr) return false;
    const std::optional<glm::vec2> point = ReachablePoint(runtime_, *node, layout->WorldRect());
    if (!point) return false;
    runtime_.Post([this, at = *point] { engine::PointerDispatcher::Press(runtime_, at); });
    Frame(lastDt_);
    return true;
}

bool HeadlessSession::Press(GameUIButton button) {
    return PressNode(ShownButton(runtime_, &GameUI::GameUIEvent::gameUIButton, button));
}

// The panel's name chooses both the component type and the enum in which the button's name is
// looked up, so the same name can mean a button in several panels. An unknown panel gives false.
bool HeadlessSession::PressPanel(std::string_view panel, std::string_view button) {
    if (panel == "Information") {
        return PressNode(
            ShownPanelButton(runtime_, &InformationCanvas::InformationCanvasEvent::informationCanvasButton, button));
    }
    if (panel == "ShowRule") {
        return PressNode(
            ShownPanelButton(runtime_, &ShowRuleCanvas::ShowRuleCanvasEvent::showRuleCanvasButton, button));
    }
    if (panel == "GameReview") {
        return PressNode(
            ShownPanelButton(runtime_, &GameReviewCanvas::GameReviewCanvasEvent::gameReviewCanvasButton, button));
    }
    if (panel == "GameRecord") {
        return PressNode(
            ShownPanelButton(runtime_, &GameRecordCanvas::GameRecordCanvasEvent::gameRecordCanvasButton, button));
    }
    return false;
}

bool HeadlessSession::TypeRankingName(std::string_view text) {
    auto* ranking = runtime_.FindComponent<RankingSceneManager>();
    if (ranking == nullptr || !ranking->nameInputField->GetNode().ActiveInHierarchy()) return false;
    // Sets the field's text directly, without a tap or the focus.
    ranking->nameInputField->SetText(text);
    Frame(lastDt_);
    return true;
}

bool HeadlessSession::PressRankingSend() {
    auto* ranking = runtime_.FindComponent<RankingSceneManager>();
    return ranking != nullptr && ranking->sendScoreButton->GetNode().ActiveInHierarchy() &&
           PressNode(&ranking->sendScoreButton->GetNode());
}

bool HeadlessSession::PressRankingClose() {
    auto* ranking = runtime_.FindComponent<RankingSceneManager>();
    return ranking != nullptr && ranking->closeButton->GetNode().ActiveInHierarchy() &&
           PressNode(&ranking->closeButton->GetNode());
}

// The advertisement belongs to the platform and not to the scenes, so it is closed through its
// service and not by a press.
bool HeadlessSession::CloseInterstitial() {
    if (!platform_->Ads().InterstitialShowing()) return false;
    platform_->Ads().CloseInterstitial();
    Frame(lastDt_);
    return true;
}

}  // namespace voxtrench
