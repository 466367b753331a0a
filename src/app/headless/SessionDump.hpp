#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>

#include "app/headless/HeadlessSession.hpp"
#include "engine/Log.hpp"

namespace voxtrench {

// Writes the whole state of a headless session as one JSON object: the holders, what is on
// screen, what sounded, the ranking screen, the ads, and what left the game (pages, shares, log
// lines), and how many frames ran and were drawn. Sounds, log lines and frames are those since the
// previous dump.
class SessionDump {
public:
    // Log lines are collected from here on, so make it before the session to see the start-up.
    SessionDump() = default;

    nlohmann::json Take(HeadlessSession& session);

private:
    nlohmann::json Sounds(const HeadlessSession& session);
    nlohmann::json Log();
    nlohmann::json Frames(const HeadlessSession& session);

    engine::LogCapture log_;
    std::size_t soundsSeen_ = 0;
    long steppedSeen_ = 0;
    long drawnSeen_ = 0;
};

}  // namespace voxtrench
