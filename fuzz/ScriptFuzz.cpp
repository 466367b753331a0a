// Reads any text as a headless script. A script either fails on a line that exists or yields
// commands within their limits that read back the same when written out again.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "FuzzFolder.hpp"
#include "app/headless/Script.hpp"
#include "core/EnumNames.hpp"

namespace voxtrench::fuzz {
namespace {

// The panels' buttons are the game's scenes' to know; the reader is fed names of any panel.
bool AnyPanelButton(std::string_view /*panel*/, std::string_view /*button*/) {
    return true;
}

std::string Number(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// The first `count` of the command's pixel coordinates, each after a space.
std::string Pixels(const ScriptCommand& command, std::size_t count) {
    // `count` must not exceed the size of `pixels`. With 12 and 34 and a count of 2 the text is "
    // 12 34", so a tap is written "tap 12 34".
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += " " + Number(command.pixels[i]);
    return text;
}

std::string Written(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Press:
            return "press " + command.target;
        case Kind::Panel:
            return "panel " + command.target + " " + command.argument;
        case Kind::RankingName:
            return "ranking name " + command.target;
        case Kind::RankingSend:
            return "ranking send";
        case Kind::RankingClose:
            return "ranking close";
        case Kind::AdClose:
            return "ad close";
        case Kind::Tap:
            return "tap" + Pixels(command, 2);
        case Kind::Hold:
            return "hold" + Pixels(command, 2);
        case Kind::Drag:
            return "drag" + Pixels(command, 4);
        case Kind::Wait:
            return "wait " + Number(command.seconds);
        case Kind::Frames:
            return "frames " + std::to_string(command.frames);
        case Kind::Dump:
            return "dump";
    }
    // Each case returns, so only a kind outside the list gets here. A new kind needs its own case
    // above.
    Fail("a command of no known kind");
}

// `line` is left out, since the rewritten script puts the n-th command on line n wherever it stood
// before. All pixels count, even those a tap does not write, so the reader must fill the unused
// ones alike each time.
bool Same(const ScriptCommand& a, const ScriptCommand& b) {
    return a.kind == b.kind && a.target == b.target && a.argument == b.argument && a.seconds == b.seconds &&
           a.frames == b.frames && a.pixels == b.pixels;
}

// The limits hold for every field whatever the kind, so a field the command does not use must also
// keep a value in range.
void CheckLimits(const ScriptCommand& command, int lines) {
    if (command.line < 1 || command.line > lines) Fail("a command on a line the script does not have");
    if (command.kind == ScriptCommand::Kind::Press && !ParseEnum<GameUIButton>(command.target)) {
        Fail("a press of an unknown button");
    }
    // NaN is neither below 0 nor above 1e6, so the comparisons alone would let it through.
    if (!std::isfinite(command.seconds) || command.seconds < 0.0 || command.seconds > 1e6) Fail("a wait off limits");
    if (command.frames < 0 || command.frames > 100'000'000) Fail("a frame count off limits");
    for (const float pixel : command.pixels) {
        if (!std::isfinite(pixel) || pixel < 0.0f || pixel > 100'000.0f) Fail("a pixel off the screen's limits");
    }
}

void CheckRoundTrip(const std::vector<ScriptCommand>& commands) {
    std::string text;
    for (const auto& command : commands)
        text += Written(command) + "\n";
    // The same button check as in the first reading, so a panel name accepted there is not refused
    // here. `reread` points into `again`.
    const ScriptParse again = ParseScript(text, AnyPanelButton);
    const auto* reread = std::get_if<std::vector<ScriptCommand>>(&again);
    if (reread == nullptr) Fail("a script written from good commands was refused");
    // Given both ends, std::equal also fails when the number of commands differs.
    if (!std::equal(commands.begin(), commands.end(), reread->begin(), reread->end(), Same)) {
        Fail("a script written from its commands reads back differently");
    }
}

}  // namespace
}  // namespace voxtrench::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voxtrench;
    using namespace voxtrench::fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // One more than the newlines: "a\nb" has 2 lines, and empty input has 1.
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    const ScriptParse parsed = ParseScript(text, AnyPanelButton);
    if (const auto* error = std::get_if<ScriptError>(&parsed)) {
        if (error->line < 1 || error->line > lines) Fail("an error on a line the script does not have");
        if (error->message.empty()) Fail("an error without a message");
        return 0;
    }
    const auto& commands = std::get<std::vector<ScriptCommand>>(parsed);
    for (const auto& command : commands)
        CheckLimits(command, lines);
    // Runs after the limits, which rule out NaN; a NaN would never equal itself in Same.
    CheckRoundTrip(commands);
    return 0;
}
