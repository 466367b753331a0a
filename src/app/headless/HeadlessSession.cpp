#include "app/headless/HeadlessSession.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/session/SettingNames.hpp"
#include "app/session/ShownButton.hpp"
#include "backends/desktop/CurlHttpClient.hpp"
#include "backends/desktop/DataFolder.hpp"
#include "backends/desktop/SqliteObjectStore.hpp"
#include "backends/headless/HouseAdSettings.hpp"
#include "backends/headless/MemoryObjectStore.hpp"
#include "backends/rest/RestObjectStore.hpp"
#include "core/EnumNames.hpp"
#include "engine/Random.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/ui/Button.hpp"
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

std::filesystem::path MakeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "voxtrench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary data folder");
    return pattern;
}

template <class T, class E>
const engine::Node* ShownPanelButton(const engine::Runtime& runtime, E T::*field, std::string_view name) {
    const auto value = ParseEnum<E>(name);
    return value ? ShownButton(runtime, field, *value) : nullptr;
}

}  // namespace

HeadlessSession::HeadlessSession(const SessionOptions& options, const Settings& settings) {
    options.seed ? engine::Random::Seed(*options.seed) : engine::Random::SeedFromClock();
    const auto online = RestObjectStoreSettings::Read(settings);
    if (options.dataDir) {
        dataFolder_ = *options.dataDir;
        if (const auto problem = MakePrivateFolder(dataFolder_)) throw std::runtime_error(*problem);
    } else {
        dataFolder_ = MakeTemporaryFolder();
        temporaryFolder_ = true;
    }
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
    platform_ = std::make_unique<HeadlessPlatform>(
        dataFolder_, options.dataDir ? PreferencesKind::File : PreferencesKind::Memory, *objectStore_, platformOptions);
    ApplyHouseAdSettings(platform_->Ads(), settings);
    engine::AudioDevice::SetCurrent(&audio_);
    runtime_.SetRealClock([this] { return realTime_; });
    RegisterScenes(runtime_, platform_->Get());
    runtime_.LoadScene(kMainSceneName);
    platform_->Get().settings.WarnUnknown(SettingNames());
}

HeadlessSession::~HeadlessSession() {
    if (engine::AudioDevice::Current() == &audio_) engine::AudioDevice::SetCurrent(nullptr);
    if (temporaryFolder_) {
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder_, ignored);
    }
}

void HeadlessSession::Frame(float dt) {
    lastDt_ = dt;
    // Real time runs with the frames, so that a replay sees the same frame counter.
    realTime_ += dt;
    runtime_.Frame(dt);
    platform_->EndFrame(dt);
}

bool HeadlessSession::PressNode(const engine::Node* node) {
    if (!input_.Press(node)) return false;
    Frame(lastDt_);
    return true;
}

bool HeadlessSession::Press(GameUIButton button) {
    return PressNode(ShownButton(runtime_, &GameUI::GameUIEvent::gameUIButton, button));
}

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

bool HeadlessSession::CloseInterstitial() {
    if (!platform_->Ads().InterstitialShowing()) return false;
    platform_->Ads().CloseInterstitial();
    Frame(lastDt_);
    return true;
}

}  // namespace voxtrench
