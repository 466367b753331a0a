/*
 * Runs a script against a session without a window. The whole script is read and parsed before the
 * session is built, so a mistake in its last line stops the run before anything is played.
 * Commands then run in order: waits advance frames, dumps write one line of JSON each, and the
 * rest are presses handed to the session. The result is 2 when the script cannot be read or parsed
 * and 0 otherwise, even if some presses found nothing to press.
 */
#include "app/HeadlessRunner.hpp"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <thread>

#include "app/Script.hpp"
#include "app/SessionDump.hpp"
#include "core/EnumNames.hpp"
#include "engine/Log.hpp"

namespace voxtrench {
namespace {

// A dash means standard input. Only a file that will not open gives nullopt; an empty one gives an
// empty script.
std::optional<std::string> ReadScript(const std::string& path, std::istream& standardInput) {
    if (path == "-") return std::string(std::istreambuf_iterator<char>(standardInput), {});
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Frames run as fast as they can, except when a server is in the game: then each frame takes its
// real time, so that a script's waits give the server's answers the time they give a player.
void Advance(HeadlessSession& session, long frames, float dt) {
    const auto step = std::chrono::duration<double>(dt);
    auto next = std::chrono::steady_clock::now();
    for (long i = 0; i < frames; ++i) {
        session.Frame(dt);
        if (!session.Online()) continue;
        // The deadline moves on by a fixed step instead of being counted from now, so a slow frame
        // is made up by shorter sleeps after it.
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(step);
        std::this_thread::sleep_until(next);
    }
}

// The frames that cover `seconds` of game time, the last one possibly overshooting.
long FramesFor(double seconds, float dt) { return static_cast<long>(std::ceil(seconds / dt - 1e-6)); }

bool Execute(HeadlessSession& session, const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Press:
            // The target must already name a GameUIButton here, since the parsed value is used
            // without a test.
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
    const auto text = ReadScript(options.script, standardInput);
    if (!text) {
        err << "cannot read the script " << options.script << "\n";
        return 2;
    }
    const ScriptParse parsed = ParseScript(*text);
    if (const auto* error = std::get_if<ScriptError>(&parsed)) {
        err << options.script << ":" << error->line << ": " << error->message << "\n";
        return 2;
    }
    // One dump serves the whole script, because it remembers which sounds it has already reported.
    SessionDump dump;
    HeadlessSession session(options.session, Settings::Load(Settings::ProcessEnvironment()));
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
                // An indent of -1 keeps the state on one line, and `replace` puts a substitute
                // character for invalid UTF-8 where the default would throw.
                out << dump.Take(session).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
                // Flushed so that a program reading through a pipe gets each state at once.
                out.flush();
                break;
            default:
                // Like a player's finger, a press on what is not on screen does nothing.
                if (!Execute(session, command)) {
                    engine::Log::Warning("line " + std::to_string(command.line) + ": " + Describe(command) +
                                         " is not on screen");
                }
                break;
        }
    }
    return 0;
}

}  // namespace voxtrench
