/*
 * Drives the game's session without a window, with this object as the shell it runs on. Touches
 * wait in a queue until the session polls for events, while button presses go to the session's
 * input directly; either way a frame follows, at the step last given to Frame. The constructor
 * builds from the bottom up, folder, object store, platform, session, since each later part refers
 * to earlier ones.
 */
#include "app/headless/HeadlessSession.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/session/ObjectStoreChoice.hpp"
#include "backends/curl/CurlHttpClient.hpp"
#include "backends/memory/MemoryObjectStore.hpp"
#include "backends/rest/RestObjectStoreSettings.hpp"
#include "backends/sqlite/DataFolder.hpp"
#include "backends/sqlite/SqliteObjectStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextInputField.hpp"
#include "scene/PanelStack.hpp"
#include "ui/GameUIEvent.hpp"
#include "ui/ShownButton.hpp"

namespace voxtrench {
namespace {

std::filesystem::path MakeTemporaryFolder() {
    // mkdtemp writes the name it chose over the X's, so it needs a string it may change.
    std::string pattern = (std::filesystem::temp_directory_path() / "voxtrench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary data folder");
    return pattern;
}

}  // namespace

HeadlessSession::HeadlessSession(const SessionOptions& options, const Settings& settings)
    : screenWidth_(options.screenWidth), screenHeight_(options.screenHeight) {
    if (options.dataDir) {
        dataFolder_ = *options.dataDir;
        if (const auto problem = MakePrivateFolder(dataFolder_)) throw std::runtime_error(*problem);
    } else {
        dataFolder_ = MakeTemporaryFolder();
        // Set only for a folder made here, so the destructor never removes one the caller named.
        temporaryFolder_ = true;
    }
    objectStore_ = ChooseObjectStore(
        settings, [&] { return std::make_unique<CurlHttpClient>(options.network); },
        [&]() -> std::unique_ptr<ObjectStore> {
            if (options.dataDir) return std::make_unique<SqliteObjectStore>(dataFolder_ / SqliteObjectStore::kFileName);
            return std::make_unique<MemoryObjectStore>();
        });
    // HeadlessRunner paces frames in real time when this is set.
    online_ = RestObjectStoreSettings::Read(settings).has_value();
    HeadlessOptions platformOptions;
    platformOptions.screenWidth = options.screenWidth;
    platformOptions.screenHeight = options.screenHeight;
    platformOptions.japanese = options.japanese;
    platformOptions.settings = settings;
    platform_ = std::make_unique<HeadlessPlatform>(
        dataFolder_, options.dataDir ? PreferencesKind::File : PreferencesKind::Memory, *objectStore_, platformOptions);
    // The session asks for the time through a callback that reads realTime_ from this object, one
    // reason the class cannot be copied.
    session_.emplace(*this, platform_->Get(), platform_->Ads(), options.seed, [this] { return realTime_; });
    session_->Choose(options.mode, options.date);
}

HeadlessSession::~HeadlessSession() {
    if (temporaryFolder_) {
        // With an error code, a failed removal is dropped instead of thrown out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder_, ignored);
    }
}

void HeadlessSession::Frame(float dt) {
    lastDt_ = dt;
    // Real time runs with the frames, so that a replay sees the same frame counter.
    realTime_ += dt;
    // Counts the frames that presses and touches run as well as those the caller asks for.
    ++framesStepped_;
    session_->Frame(dt);
}

void HeadlessSession::EndFrame(float dt) {
    platform_->EndFrame(dt);
}

bool HeadlessSession::PressNode(const engine::Node* node) {
    // A refused press runs no frame, so the clocks stay where they were.
    if (!session_->Input().Press(node)) return false;
    Frame(lastDt_);
    return true;
}

bool HeadlessSession::Press(GameUIButton button) {
    return PressNode(ShownButton(Runtime(), &GameUI::GameUIEvent::gameUIButton, button));
}

bool HeadlessSession::PressPanel(std::string_view panel, std::string_view button) {
    const Panel* found = FindPanel(panel);
    return found != nullptr && PressNode(found->Button(Runtime(), button));
}

bool HeadlessSession::TypeRankingName(std::string_view text) {
    const Panel* ranking = FindPanel(kRankingPanel);
    const engine::Node* node = ranking ? ranking->Button(Runtime(), "NAME") : nullptr;
    auto* field = node ? node->GetComponent<engine::TextInputField>() : nullptr;
    if (field == nullptr) return false;
    // The text goes straight into the field, with no touch or key event; a missing panel, node or
    // field has already returned false.
    field->SetText(text);
    Frame(lastDt_);
    return true;
}

bool HeadlessSession::PressRankingSend() {
    return PressPanel(kRankingPanel, "SEND");
}

bool HeadlessSession::PressRankingClose() {
    return PressPanel(kRankingPanel, "CLOSE");
}

void HeadlessSession::Touch(InputEvent::Kind kind, glm::vec2 pixel) {
    InputEvent event;
    event.kind = kind;
    event.position = pixel;
    events_.push_back(event);
}

void HeadlessSession::Tap(glm::vec2 pixel) {
    Touch(InputEvent::Kind::PointerDown, pixel);
    // Down and up are queued together, so one frame receives both.
    Touch(InputEvent::Kind::PointerUp, pixel);
    Frame(lastDt_);
}

void HeadlessSession::Hold(glm::vec2 pixel) {
    Touch(InputEvent::Kind::PointerDown, pixel);
    // The finger stays down until the frames add up to more than the hold time. With a step of
    // 0.25 and a hold time of 0.5, for example, three frames run, 0.75 seconds. The step must be
    // above zero or the loop would not end; RunHeadless refuses others.
    for (float held = 0.0f; held <= InputLayer::kHoldSeconds; held += lastDt_)
        Frame(lastDt_);
    Touch(InputEvent::Kind::PointerUp, pixel);
    Frame(lastDt_);
}

void HeadlessSession::Drag(glm::vec2 from, glm::vec2 to) {
    // A finger's drag crosses the screen over a few frames.
    constexpr int kSteps = 6;
    Touch(InputEvent::Kind::PointerDown, from);
    // Each move is queued after a frame, so the press gets a frame to itself and the sixth move,
    // which lands on `to`, shares the last one with the release. From x 0 to 60 the moves are at
    // 10, 20 and so on to 60, over seven frames.
    for (int step = 1; step <= kSteps; ++step) {
        Frame(lastDt_);
        Touch(InputEvent::Kind::PointerMove, from + (to - from) * (static_cast<float>(step) / kSteps));
    }
    Touch(InputEvent::Kind::PointerUp, to);
    Frame(lastDt_);
}

bool HeadlessSession::CloseInterstitial() {
    if (!platform_->Ads().InterstitialShowing()) return false;
    platform_->Ads().CloseInterstitial();
    Frame(lastDt_);
    return true;
}

}  // namespace voxtrench
