/*
 * Lets callers ask for a share without including the sharer, which is only declared here.
 */
#pragma once

#include "engine/Component.hpp"

namespace voxtrench::MySocialConnector {

class SocialConnectoSharer;

class SocialConnectorFacade final : public engine::Component {
  public:
    SocialConnectoSharer* socialConnectoSharer = nullptr;

    void ShareScore();
    void ShareApp();
};

}  // namespace voxtrench::MySocialConnector
