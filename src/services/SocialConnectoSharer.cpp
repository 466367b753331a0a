/*
 * Builds the share texts and passes them to the share sheet, with a screenshot when a score is
 * shared. That path runs as a routine, since it has to wait over several frames for the image
 * file: it deletes the old file, asks for a capture, then looks for the new one once a frame.
 * ShareApp needs no file and shares at once.
 */
#include "services/SocialConnectoSharer.hpp"

#include <filesystem>
#include <system_error>

#include "core/CurrentLevelManager.hpp"
#include "core/GameConfig.hpp"
#include "core/GameConverter.hpp"
#include "core/GameTimeManager.hpp"
#include "engine/Log.hpp"

namespace voxtrench::MySocialConnector {
namespace {

bool FileExists(const std::string& path) {
    // The error_code form does not throw: a failed lookup reads as "not there yet" and the wait
    // goes on.
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

void LogShareError(const std::optional<std::string>& error) {
    if (error) engine::Log::Warning("Share sheet: " + *error);
}

}  // namespace

void SocialConnectoSharer::ShareScore() {
    engine::Log::Info("ShareScore");
    StartRoutine(_ShareScore());
}

std::string SocialConnectoSharer::ScoreText() {
    const auto* config = GameConfig::Instance();
    const auto* level = CurrentLevelManager::Instance();
    const auto* timer = GameTimeManager::Instance();
    // Empty text does not stop ShareScore, which then shares the image without words.
    if (!config || !level || !timer) return {};
    return "[VOXTRENCH] " + GameConverter::ConvertToString(level->CurrentLevel) +
           " STAGE CLEAR!! YOUR CLEAR TIME IS \"" + GameConverter::ConvertToString(timer->GetTimeScore()) +
           "\" 【Android】" + config->ShareUrl_Android + "【iOS】" + config->ShareUrl_IOS;
}

std::string SocialConnectoSharer::AppText() {
    const auto* config = GameConfig::Instance();
    if (!config) return {};
    return "[VOXTRENCH] 【Android】" + config->ShareUrl_Android + "【iOS】" + config->ShareUrl_IOS;
}

engine::Routine SocialConnectoSharer::_ShareScore() {
    engine::Log::Info("_SHARE_");
    const auto* config = GameConfig::Instance();
    if (!config || !screenCapture || !shareSheet || !systemInfo) co_return;
    // The capture gets the bare file name while the wait checks this full path, so both must lead
    // to the same file.
    const std::string imgPath = systemInfo->PersistentDataPath() + "/" + config->ScreenShotFileName;
    // An older screenshot must not pass for the one about to be taken.
    std::error_code ignored;
    std::filesystem::remove(imgPath, ignored);
    screenCapture->CaptureScreenshot(config->ScreenShotFileName);
    while (!FileExists(imgPath))
        co_await engine::NextFrame{};

    const std::string text = ScoreText();
    const auto error = shareSheet->Share({.text = text, .link = {}, .imagePath = imgPath});
    if (!error) co_return;
    LogShareError(error);
    // When sharing with the image fails, the same text is tried once more alone; a second error is
    // only logged.
    LogShareError(shareSheet->Share({.text = text, .link = {}, .imagePath = {}}));
}

void SocialConnectoSharer::ShareApp() {
    engine::Log::Info("ShareApp");
    if (!shareSheet) return;
    LogShareError(shareSheet->Share({.text = AppText(), .link = {}, .imagePath = {}}));
}

}  // namespace voxtrench::MySocialConnector
