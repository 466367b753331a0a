#include "app/headless/HeadlessRunner.hpp"

#include <chrono>
#include <cmath>
#include <iostream>
#include <optional>
#include <thread>

#include "app/headless/Script.hpp"
#include "app/headless/SessionDump.hpp"
#include "backends/sqlite/DataFolder.hpp"
#include "core/EnumNames.hpp"
#include "engine/Log.hpp"
#include "platform/BoundedFile.hpp"
#include "ui/DebugLogSetting.hpp"

namespace voxtrench {
namespace {

// A script is a page of presses and waits; a larger one, a folder or a device is no script.
constexpr std::size_t kLongestScript = kMebibyte;

BoundedRead ReadScript(const std::string& path, std::istream& standardInput) {
    return path == "-" ? ReadBoundedStream(standardInput, kLongestScript) : ReadBoundedFile(path, kLongestScript);
}

// The data folder is checked before anything is made, and made only once the script is known
// to be good, so a refused run leaves nothing behind.
std::optional<std::string> DataFolderRefusal(const std::optional<std::filesystem::path>& folder) {
    if (!folder) return std::nullopt;
    if (const auto problem = DataFolderProblem(*folder)) return "--data-dir " + folder->string() + " " + *problem;
    return std::nullopt;
}

// A frame's step is what every wait and animation is counted in: zero, a negative or a NaN step
// would never advance the game, an endless one would end every wait in one frame, and past a
// second a frame no longer follows what moves.
constexpr float kShortestStep = 0.0001f;
constexpr float kLongestStep = 1.0f;

std::optional<std::string> StepRefusal(float dt) {
    if (std::isfinite(dt) && dt >= kShortestStep && dt <= kLongestStep) return std::nullopt;
    return "--dt needs the seconds of one frame, from 0.0001 to 1";
}

// Frames run as fast as they can, except when a server is in the game: then each frame takes its
// real time, so that a script's waits give the server's answers the time they give a player.
void Advance(HeadlessSession& session, long frames, float dt) {
    const auto step = std::chrono::duration<double>(dt);
    auto next = std::chrono::steady_clock::now();
    for (long i = 0; i < frames; ++i) {
        session.Frame(dt);
        if (!session.Online()) continue;
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(step);
        std::this_thread::sleep_until(next);
    }
}

// The frames that cover `seconds` of game time, the last one possibly overshooting.
long FramesFor(double seconds, float dt) {
    return static_cast<long>(std::ceil(seconds / dt - 1e-6));
}

bool Execute(HeadlessSession& session, const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Press:
            return session.Press(*ParseEnum<GameUIButton>(command.target));
        case Kind::Panel:
            return session.PressPanel(command.target, command.argument);
        case Kind::RankingName:
            return session.TypeRankingName(command.target);
        case Kind::RankingSend:
            return session.PressRankingSend();
        case Kind::RankingClose:
            return session.PressRankingClose();
        case Kind::AdClose:
            return session.CloseInterstitial();
        case Kind::Tap:
            session.Tap({command.pixels[0], command.pixels[1]});
            return true;
        case Kind::Hold:
            session.Hold({command.pixels[0], command.pixels[1]});
            return true;
        case Kind::Drag:
            session.Drag({command.pixels[0], command.pixels[1]}, {command.pixels[2], command.pixels[3]});
            return true;
        default:
            return true;
    }
}

std::string Describe(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Press:
            return "press " + command.target;
        case Kind::Panel:
            return "panel " + command.target + " " + command.argument;
        case Kind::AdClose:
            return "ad close";
        default:
            return "ranking";
    }
}

}  // namespace

int RunHeadless(const RunnerOptions& options, std::istream& standardInput, std::ostream& out, std::ostream& err) {
    if (const auto refusal = StepRefusal(options.dt)) {
        err << *refusal << "\n";
        return 2;
    }
    if (const auto refusal = DataFolderRefusal(options.session.dataDir)) {
        err << *refusal << "\n";
        return 2;
    }
    const BoundedRead script = ReadScript(options.script, standardInput);
    if (!script.text) {
        err << "--script " << options.script << " " << script.problem << "\n";
        return 2;
    }
    const ScriptParse parsed = ParseScript(*script.text);
    if (const auto* error = std::get_if<ScriptError>(&parsed)) {
        // The message quotes the script's own words, which may hold anything.
        err << options.script << ":" << error->line << ": " << engine::Log::Escape(error->message) << "\n";
        return 2;
    }
    if (options.session.dataDir) {
        if (const auto problem = MakePrivateFolder(*options.session.dataDir)) {
            err << "--data-dir " << options.session.dataDir->string() << ": " << *problem << "\n";
            return 2;
        }
    }
    SessionDump dump;
    Settings settings = Settings::Load(Settings::ProcessEnvironment());
    if (options.log) settings.Set(kLogSetting, "on", "--log");
    HeadlessSession session(options.session, settings);
    session.Frame(options.dt);
    for (const ScriptCommand& command : std::get<std::vector<ScriptCommand>>(parsed)) {
        switch (command.kind) {
            case ScriptCommand::Kind::Wait:
                Advance(session, FramesFor(command.seconds, options.dt), options.dt);
                break;
            case ScriptCommand::Kind::Frames:
                Advance(session, command.frames, options.dt);
                break;
            case ScriptCommand::Kind::Dump:
                out << dump.Take(session).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
                out.flush();
                break;
            default:
                // Like a player's finger, a press on what is not on screen does nothing.
                if (!Execute(session, command)) {
                    engine::Log::PlayerWarning("line " + std::to_string(command.line) + ": " + Describe(command) +
                                               " is not on screen");
                }
                break;
        }
    }
    return 0;
}

}  // namespace voxtrench
