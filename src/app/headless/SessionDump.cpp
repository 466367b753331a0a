/*
 * Turns a headless session into one JSON object, partly with the shared Dump functions and partly
 * with the helpers here. SessionDump keeps a position between calls for the sounds and frames and
 * a capture for the log, so each Take moves those on and a second Take straight after finds no new
 * sounds and zero frames. The music's start count, the opened pages and the shares are read afresh
 * from the session's records, with no such position.
 */
#include "app/headless/SessionDump.hpp"

#include <optional>
#include <string>

#include "app/session/ScreenDump.hpp"
#include "app/session/StateDump.hpp"
#include "audio/BgmFacade.hpp"
#include "core/EnumNames.hpp"
#include "engine/audio/AudioSource.hpp"
#include "scene/SoundClips.hpp"

namespace voxtrench {
namespace {

using nlohmann::json;

// Which effect a clip is, by its name; the music is none.
std::optional<SE> EffectOf(const std::string& clip) {
    // The index is cast straight to SE, so the enum's values must run from 0 in step with
    // EnumNames.
    for (std::size_t i = 0; i < EnumNames<SE>().size(); ++i) {
        if (SoundClips::Effect(static_cast<SE>(i)).name == clip) return static_cast<SE>(i);
    }
    return std::nullopt;
}

json Bgm(HeadlessSession& session) {
    const engine::Node* node = session.Runtime().FindNode("BGM");
    const auto* source = node ? node->GetComponent<engine::AudioSource>() : nullptr;
    // Without a BGM node, or with one that has no AudioSource, the dump holds a JSON null here.
    if (source == nullptr) return nullptr;
    int starts = 0;
    // Counts over the whole event list, not since the last dump, so a test can tell a restart from
    // music that kept playing.
    for (const auto& event : session.Audio().Events()) {
        starts += event.kind == HeadlessAudioDevice::Kind::Play && event.source == source;
    }
    return {{"pitch", source->Pitch()}, {"enabled", source->IsEnabled()}, {"starts", starts}};
}

json Shares(const RecordingShareSheet& sheet) {
    // Made an array explicitly, so that no shares give an empty list and not null.
    json shares = json::array();
    for (const auto& share : sheet.Attempts()) {
        shares.push_back({{"text", share.content.text}, {"image", share.content.imagePath}});
    }
    return shares;
}

}  // namespace

json SessionDump::Sounds(const HeadlessSession& session) {
    json sounds = json::array();
    const auto& events = session.Audio().Events();
    // The position also passes events that yield no name, so each event is looked at once: with 5
    // seen and 8 recorded, indexes 5, 6 and 7 are read and soundsSeen_ ends at 8.
    for (; soundsSeen_ < events.size(); ++soundsSeen_) {
        const auto& event = events[soundsSeen_];
        if (event.kind != HeadlessAudioDevice::Kind::Play) continue;
        if (const auto effect = EffectOf(event.clip)) sounds.push_back(EnumName(*effect));
    }
    return sounds;
}

json SessionDump::Log() {
    json lines = json::array();
    for (const auto& line : log_.Take())
        lines.push_back(line.text);
    return lines;
}

json SessionDump::Frames(const HeadlessSession& session) {
    // The differences must be taken before the two counters below move on, or both would be 0.
    json frames = {{"stepped", session.FramesStepped() - steppedSeen_}, {"drawn", session.FramesDrawn() - drawnSeen_}};
    steppedSeen_ = session.FramesStepped();
    drawnSeen_ = session.FramesDrawn();
    return frames;
}

json SessionDump::Take(HeadlessSession& session) {
    json dump = DumpHolders();
    dump["ui"] = DumpUi(session.Runtime());
    dump["sounds"] = Sounds(session);
    dump["bgm"] = Bgm(session);
    // Writes its own keys into the dump, so it takes the whole object where the others return a
    // value.
    DumpPanels(session.Runtime(), dump);
    dump["ads"] = DumpAds(session.Platform().Ads());
    dump["opened"] = session.Platform().Opener().Addresses();
    dump["shares"] = Shares(session.Platform().Shares());
    dump["log"] = Log();
    dump["frames"] = Frames(session);
    return dump;
}

}  // namespace voxtrench
