#pragma once

#include <string>

#include "engine/Component.hpp"
#include "engine/Routine.hpp"
#include "platform/ScreenCapture.hpp"
#include "platform/ShareSheet.hpp"
#include "platform/SystemInfo.hpp"

namespace voxtrench::MySocialConnector {

// Hands the share sheet a screenshot with the clear-time text, or the app's store links.
class SocialConnectoSharer final : public engine::Component {
  public:
    ScreenCapture* screenCapture = nullptr;
    ShareSheet* shareSheet = nullptr;
    SystemInfo* systemInfo = nullptr;

    void ShareScore();
    void ShareApp();

    // The texts handed to the share sheet.
    static std::string ScoreText();
    static std::string AppText();

  private:
    engine::Routine _ShareScore();
};

}  // namespace voxtrench::MySocialConnector
