/*
 * Routes lines of text to one replaceable sink, stderr by default, along two paths: debug lines
 * pass only while the log is enabled, while player lines skip that check but are dropped once the
 * current sink has had the same text. The sink and the set of texts already said are
 * function-local statics that both paths share, and replacing the sink clears the set. The capture
 * class builds on that replacement: it installs itself as the sink and puts the former one back
 * when destroyed, so nested captures must end in reverse order.
 */
#include "engine/Log.hpp"

#include <cstdio>
#include <set>

#include "engine/Runtime.hpp"
#include "engine/Utf8.hpp"

namespace voxtrench::engine {
namespace {

void WriteToStderr(LogLevel level, std::string_view text) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // A string_view need not end in a zero byte, so its length is passed as the precision, which
    // printf expects as an int.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = WriteToStderr;
    return sink;
}

// The player's lines the current sink has had.
std::set<std::string, std::less<>>& SaidToPlayer() {
    static std::set<std::string, std::less<>> said;
    return said;
}

// Characters that end a line, move the cursor or reorder what follows on a terminal.
bool NeedsEscape(char32_t c) {
    // The backslash is included so that a literal \n in the input comes out as \\n and cannot be
    // mistaken for an escaped line break.
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == '\\';
}

void AppendEscape(std::string& out, char32_t c) {
    char text[16];
    switch (c) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\\':
            out += "\\\\";
            return;
        default:
            std::snprintf(text, sizeof text, c < 0x80 ? "\\x%02x" : "\\u%04x", static_cast<unsigned>(c));
            out += text;
    }
}

}  // namespace

std::string Log::Escape(std::string_view text) {
    std::string escaped;
    std::size_t at = 0;
    while (at < text.size() && at < kEscapedLimit) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8At(text, at, c);
        // A length of zero marks a byte that does not decode. Only that byte is escaped and
        // decoding resumes at the next one, so the loop always advances.
        if (length == 0) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "\\x%02x", static_cast<unsigned char>(text[at]));
            escaped += byte;
            ++at;
            continue;
        }
        // The limit counts input bytes, not escaped output, and a character is never split: a
        // three-byte one at 198 would end at 201, so the cut falls at 198.
        if (at + length > kEscapedLimit) break;
        if (NeedsEscape(c)) {
            AppendEscape(escaped, c);
        } else {
            escaped.append(text.substr(at, length));
        }
        at += length;
    }
    if (at < text.size()) escaped += "... (" + std::to_string(text.size()) + " bytes)";
    return escaped;
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::PlayerWarning(std::string_view text) {
    WriteForPlayer(LogLevel::Warning, text);
}
void Log::PlayerError(std::string_view text) {
    WriteForPlayer(LogLevel::Error, text);
}

bool Log::IsEnabled() {
    return !Runtime::Exists() || Runtime::Current().LogEnabled();
}

Log::Sink Log::SetSink(Sink sink) {
    // The move leaves the stored sink in an unspecified state, so the next line must assign it in
    // either case.
    Sink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Sink(WriteToStderr);
    SaidToPlayer().clear();
    return previous;
}

void Log::Write(LogLevel level, std::string_view text) {
    if (IsEnabled()) {
        CurrentSink()(level, text);
    }
}

void Log::WriteForPlayer(LogLevel level, std::string_view text) {
    // The level is not part of the key: a text already said as a warning is not repeated as an
    // error.
    if (SaidToPlayer().insert(std::string(text)).second) CurrentSink()(level, text);
}

LogCapture::LogCapture() {
    // The sink holds `this`, so the capture must stay at its address for as long as it is
    // installed.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

std::vector<LogCapture::Line> LogCapture::Take() {
    std::vector<Line> taken;
    taken.swap(lines_);
    return taken;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const Line& line : lines_) {
        if (line.text == text) return true;
    }
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const Line& line : lines_) {
        if (line.level == level && line.text == text) return true;
    }
    return false;
}

}  // namespace voxtrench::engine
