#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace voxtrench::engine {

enum class LogLevel { Info, Warning, Error };

// The debug log. The run that writes it switches it off as a whole (`Runtime::SetLogEnabled`);
// outside a run it is on. The sink decides where lines go.
// Beside it run the few lines a player needs (no sound device, a store moved aside): they are
// written whether or not the debug log is on, each text once for each sink, so a trouble met at
// every request or every frame says itself once.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    static void PlayerWarning(std::string_view text);
    static void PlayerError(std::string_view text);

    // Text from outside the game (a file, a server, a script) as it may go into a line: control
    // characters, direction overrides and bytes that are not UTF-8 are escaped (\n, \x1b,
    // \u202e), so the text can neither forge a line nor steer a terminal, and text longer than
    // kEscapedLimit bytes is cut, its whole length said.
    static std::string Escape(std::string_view text);
    static constexpr std::size_t kEscapedLimit = 200;

    static bool IsEnabled();

    // Replaces the sink and returns the previous one; an empty sink restores the default (stderr).
    static Sink SetSink(Sink sink);

private:
    static void Write(LogLevel level, std::string_view text);
    static void WriteForPlayer(LogLevel level, std::string_view text);
};

// Collects every line written while it lives, for tests and for the headless dump.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    std::vector<Line> Take();
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

}  // namespace voxtrench::engine
