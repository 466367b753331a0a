#include "engine/Log.hpp"

#include <cstdio>

namespace voxtrench::engine {
namespace {

bool gEnabled = true;

void WriteToStderr(LogLevel level, std::string_view text) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = WriteToStderr;
    return sink;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::SetEnabled(bool enabled) { gEnabled = enabled; }
bool Log::IsEnabled() { return gEnabled; }

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Sink(WriteToStderr);
    return previous;
}

void Log::Write(LogLevel level, std::string_view text) {
    if (gEnabled) {
        CurrentSink()(level, text);
    }
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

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
