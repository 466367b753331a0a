/*
 * Turns a script's text into a list of commands, or into the number and message of its first bad
 * line. Each line loses its comment and outer blanks, then its first word picks the branch that
 * reads the arguments and refuses leftovers. The whole text is parsed before the caller gets a
 * command, so a mistake near the end stops a run before it starts. Which panel buttons exist is
 * asked of the caller's check, which keeps the scenes out of this code.
 */
#include "app/headless/Script.hpp"

#include <charconv>
#include <cmath>
#include <optional>
#include <tuple>

#include "core/EnumNames.hpp"

namespace voxtrench {
namespace {

// The messages below spell these limits out in words, so a change here needs one there.
constexpr long kMaxFrames = 100'000'000;
constexpr double kMaxSeconds = 1'000'000.0;
constexpr float kMaxPixel = 100'000.0f;

std::string_view Trim(std::string_view text) {
    // Counting \r as a blank lets files with Windows line ends parse.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Splits off the first word; `rest` keeps everything after the spaces that follow it.
std::string_view NextWord(std::string_view& rest) {
    rest = Trim(rest);
    const auto space = rest.find_first_of(" \t");
    const std::string_view word = rest.substr(0, space);
    // substr would throw for npos, hence the test. From "drag 1  2" the word is "drag" and `rest`
    // becomes "1  2"; at the end of a line the word is empty, which the callers refuse as a bad
    // argument.
    rest = space == std::string_view::npos ? std::string_view() : Trim(rest.substr(space));
    return word;
}

ScriptCommand Make(ScriptCommand::Kind kind, std::string_view target = {}, std::string_view argument = {}) {
    ScriptCommand command;
    command.kind = kind;
    command.target = target;
    command.argument = argument;
    return command;
}

// Reads `count` pixel coordinates into the command; a message names the first bad one.
std::optional<std::string> ParsePixels(std::string_view verb, std::string_view& rest, int count,
                                       ScriptCommand& command) {
    for (int i = 0; i < count; ++i) {
        const std::string_view number = NextWord(rest);
        float value = 0.0f;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // from_chars stops at the first character it cannot use, so comparing `end` refuses
        // "12px". It also reads "nan", which passes both range comparisons and is caught only by
        // isfinite.
        if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value) || value < 0.0f ||
            value > kMaxPixel) {
            return std::string(verb) + " needs " + std::to_string(count) +
                   " pixel coordinates from 0 to 100000, not '" + std::string(number) + "'";
        }
        // Filled in the order written: x and y, then for a drag the x and y of its end.
        command.pixels[static_cast<std::size_t>(i)] = value;
    }
    return std::nullopt;
}

std::variant<ScriptCommand, std::string> ParseLine(std::string_view text, const PanelButtonCheck& isPanelButton) {
    using Kind = ScriptCommand::Kind;
    std::string_view rest = text;
    const std::string_view verb = NextWord(rest);
    // Holds `rest` by reference, so it sees what the arguments left over: "tap 1 2 3" is refused
    // for its '3'.
    auto expectEnd = [&](ScriptCommand command) -> std::variant<ScriptCommand, std::string> {
        if (!rest.empty()) return "unexpected '" + std::string(rest) + "' after '" + std::string(verb) + "'";
        return command;
    };
    if (verb == "press") {
        const std::string_view button = NextWord(rest);
        // The runner dereferences the same lookup without a test, so an unknown name must not get
        // past here.
        if (!ParseEnum<GameUIButton>(button)) return "unknown button '" + std::string(button) + "'";
        return expectEnd(Make(Kind::Press, button));
    }
    if (verb == "panel") {
        const std::string_view panel = NextWord(rest);
        const std::string_view button = NextWord(rest);
        if (!isPanelButton(panel, button)) {
            return "unknown panel button '" + std::string(panel) + " " + std::string(button) + "'";
        }
        return expectEnd(Make(Kind::Panel, panel, button));
    }
    if (verb == "ranking") {
        const std::string_view what = NextWord(rest);
        // The name is the whole remainder, inner spaces included, so there is no end check; it may
        // be empty.
        if (what == "name") return Make(Kind::RankingName, rest);
        if (what == "send") return expectEnd(Make(Kind::RankingSend));
        if (what == "close") return expectEnd(Make(Kind::RankingClose));
        return "unknown ranking command '" + std::string(what) + "'";
    }
    if (verb == "ad") {
        if (NextWord(rest) != "close") return "unknown ad command";
        return expectEnd(Make(Kind::AdClose));
    }
    // The number is how many coordinates the verb takes: one point, or two for a drag.
    for (const auto& [name, kind, count] :
         {std::tuple{"tap", Kind::Tap, 2}, std::tuple{"hold", Kind::Hold, 2}, std::tuple{"drag", Kind::Drag, 4}}) {
        if (verb != name) continue;
        ScriptCommand command = Make(kind);
        if (auto problem = ParsePixels(verb, rest, count, command)) return *problem;
        return expectEnd(command);
    }
    if (verb == "wait") {
        const std::string_view number = NextWord(rest);
        double seconds = 0.0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), seconds);
        if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(seconds) || seconds < 0.0 ||
            seconds > kMaxSeconds) {
            return "wait needs a number of seconds from 0 to 1000000, not '" + std::string(number) + "'";
        }
        ScriptCommand command = Make(Kind::Wait);
        // Kept as seconds because the frame step is not known here; the runner rounds up to whole
        // frames, so 0.5 seconds at 1/60 is 30.
        command.seconds = seconds;
        return expectEnd(command);
    }
    if (verb == "frames") {
        const std::string_view number = NextWord(rest);
        long frames = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), frames);
        // Whole digits only: "1.5" and "1e3" stop early and are refused, though wait takes both. A
        // number too large for long comes back as an error.
        if (error != std::errc() || end != number.data() + number.size() || frames < 0 || frames > kMaxFrames) {
            return "frames needs a whole number from 0 to 100000000, not '" + std::string(number) + "'";
        }
        ScriptCommand command = Make(Kind::Frames);
        command.frames = frames;
        return expectEnd(command);
    }
    if (verb == "dump") return expectEnd(Make(Kind::Dump));
    return "unknown command '" + std::string(verb) + "'";
}

}  // namespace

ScriptParse ParseScript(std::string_view text, const PanelButtonCheck& isPanelButton) {
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++lineNumber;
        const auto newline = text.find('\n', position);
        const auto end = newline == std::string_view::npos ? text.size() : newline;
        std::string_view line = Trim(text.substr(position, end - position));
        // Steps over the newline. In "dump\nwait 1" the second line starts at 5; it has no
        // newline, so position becomes 12, past the size of 11, and the loop ends.
        position = end + 1;
        // A name typed for the ranking may hold '#'; everywhere else it starts a comment.
        if (line.substr(0, 12) != "ranking name") line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        auto parsed = ParseLine(line, isPanelButton);
        if (auto* message = std::get_if<std::string>(&parsed)) return ScriptError{lineNumber, *message};
        auto& command = std::get<ScriptCommand>(parsed);
        // Kept for the runner, which names the line when a press finds nothing on screen.
        command.line = lineNumber;
        commands.push_back(std::move(command));
    }
    // A script with no commands is valid and gives an empty list.
    return commands;
}

}  // namespace voxtrench
