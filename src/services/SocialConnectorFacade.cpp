/*
 * Logs each share request and passes it to the sharer; with no sharer wired in, the request ends
 * at the log line.
 */
#include "services/SocialConnectorFacade.hpp"

#include "engine/Log.hpp"
#include "services/SocialConnectoSharer.hpp"

namespace voxtrench::MySocialConnector {

void SocialConnectorFacade::ShareScore() {
    engine::Log::Info("ShareScore");
    if (socialConnectoSharer)
        socialConnectoSharer->ShareScore();
}

void SocialConnectorFacade::ShareApp() {
    engine::Log::Info("ShareApp");
    if (socialConnectoSharer)
        socialConnectoSharer->ShareApp();
}

}  // namespace voxtrench::MySocialConnector
