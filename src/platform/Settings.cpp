/*
 * Gathers settings from three sources and answers lookups by name, the strongest source first.
 * File text is split into lines, each is trimmed, checked and stored under its capitalised name,
 * and values given directly go into a separate map under the same form of name. The environment is
 * not copied: the function passed in is asked again at each lookup. Every value found carries a
 * text saying where it came from, which the warnings print in place of the value.
 */
#include "platform/Settings.hpp"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <system_error>
#include <tuple>
#include <vector>

#include "engine/Log.hpp"
#include "platform/BoundedFile.hpp"

namespace voxtrench {
namespace {

// The carriage return is in the set so that lines ending in CR LF leave none at the end of a
// value.
constexpr std::string_view kBlank = " \t\r\n\v\f";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The result is a view into the given text, so it lives no longer than that text does. Text of
// blanks alone gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlank);
    return text.substr(first, last - first + 1);
}

// Spelled-out ASCII ranges keep the answer independent of the locale. The empty name of a line
// such as "= 5" is refused here too.
bool IsValidName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// A file's name comes from the environment, so it is logged escaped like any text from outside.
std::string Place(const std::string& fileName, int number) {
    return engine::Log::Escape(fileName) + ":" + std::to_string(number);
}

// XDG folders must be absolute; a relative one is ignored, as the base directory rules say.
std::optional<std::filesystem::path> AbsoluteFolder(const std::optional<std::string>& value) {
    // A variable set to nothing counts as unset, so the caller goes on to its next candidate.
    if (!value || value->empty()) return std::nullopt;
    std::filesystem::path folder(*value);
    if (!folder.is_absolute()) return std::nullopt;
    return folder;
}

}  // namespace

Settings::Settings(Environment environment) : environment_(std::move(environment)) {}

Settings::Environment Settings::ProcessEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) return std::nullopt;
        // Copied at once, because the buffer getenv points to may change with a later change of
        // the environment.
        return std::string(value);
    };
}

std::optional<std::filesystem::path> Settings::DefaultPath(const Environment& environment) {
    const std::filesystem::path relative = std::filesystem::path("voxtrench") / "settings.ini";
    if (auto config = AbsoluteFolder(environment("XDG_CONFIG_HOME"))) return *config / relative;
    if (auto home = AbsoluteFolder(environment("HOME"))) return *home / ".config" / relative;
    return std::nullopt;
}

Settings Settings::Load(const Environment& environment) {
    Settings settings(environment);
    if (auto path = DefaultPath(environment)) settings.ReadFile(*path);
    return settings;
}

void Settings::ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload keeps a failed status from throwing. Only a missing file returns
    // silently; other failures go on to the bounded read, whose problem is then reported.
    const auto type = std::filesystem::status(path, error).type();
    if (type == std::filesystem::file_type::not_found) return;
    // The file is read at every start, before the window opens: a pipe would hold the start until
    // something wrote into it, which may be never.
    const BoundedRead read = type == std::filesystem::file_type::fifo
                                 ? BoundedRead{std::nullopt, "is a pipe, not a file"}
                                 : ReadBoundedFile(path, kLongestFile);
    if (!read.text) {
        engine::Log::PlayerWarning(engine::Log::Escape(path.string()) + ": settings file " + read.problem +
                                   "; no settings taken from it");
        return;
    }
    ReadText(*read.text, path.string());
}

void Settings::ReadText(std::string_view text, const std::string& fileName) {
    // Some editors start a UTF-8 file with one; it would become part of the first name.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        ++number;
        ReadLine(text.substr(0, end), fileName, number);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
}

// The line itself is never quoted back: a malformed line may still hold a key.
void Settings::ReadLine(std::string_view line, const std::string& fileName, int number) {
    line = Trim(line);
    if (line.empty() || line.front() == '#' || line.front() == ';') return;
    // Only the first equals sign divides the line, so a value may hold more of them: "log = a=b"
    // gives the name "log" and the value "a=b".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
        engine::Log::PlayerWarning(Place(fileName, number) + ": expected \"name = value\"; line skipped");
        return;
    }
    const auto name = Trim(line.substr(0, equals));
    if (!IsValidName(name)) {
        engine::Log::PlayerWarning(Place(fileName, number) +
                                   ": a setting name has only letters, digits and underscores; line skipped");
        return;
    }
    // An empty value is stored as well, so "log =" counts as set, to an empty text.
    lines_[Canonical(name)] = {std::string(Trim(line.substr(equals + 1))), fileName, number};
}

void Settings::Set(std::string_view name, std::string value, std::string origin) {
    given_[Canonical(name)] = {std::move(value), std::move(origin)};
}

// The first source that has the name decides, even with an empty value. For "log" the variable
// asked for is VOXTRENCH_LOG.
std::optional<Settings::Entry> Settings::Find(std::string_view name) const {
    const std::string canonical = Canonical(name);
    if (auto given = given_.find(canonical); given != given_.end()) return given->second;
    const std::string variable = std::string(kEnvironmentPrefix) + canonical;
    // A default-constructed Settings holds no function here, and calling an empty std::function
    // would throw.
    if (environment_) {
        if (auto value = environment_(variable)) return Entry{*value, "environment variable " + variable};
    }
    auto it = lines_.find(canonical);
    if (it == lines_.end()) return std::nullopt;
    return Entry{it->second.value, Place(it->second.fileName, it->second.number)};
}

std::optional<std::string> Settings::Get(std::string_view name) const {
    auto entry = Find(name);
    if (!entry) return std::nullopt;
    return std::move(entry->value);
}

// `problem` is printed as it is given, so callers must keep the value out of it.
void Settings::Warn(std::string_view name, std::string_view problem) const {
    auto entry = Find(name);
    const std::string origin = entry ? entry->origin : std::string("settings");
    engine::Log::PlayerWarning(origin + ": " + std::string(name) + " " + std::string(problem));
}

void Settings::WarnUnknown(std::span<const std::string_view> known) const {
    std::set<std::string, std::less<>> names;
    for (std::string_view name : known)
        names.insert(Canonical(name));
    // Pointers into the map suffice, since nothing changes `lines_` while this runs. A misspelled
    // name repeated in the file appears once, at its last line.
    std::vector<const Line*> unknown;
    for (const auto& [name, line] : lines_) {
        if (!names.contains(name)) unknown.push_back(&line);
    }
    // In the order of the file, which is the order its reader looks through it.
    std::sort(unknown.begin(), unknown.end(), [](const Line* a, const Line* b) {
        return std::tie(a->fileName, a->number) < std::tie(b->fileName, b->number);
    });
    // With 13 unknown lines, 10 are named and the closing message counts the other 3.
    const auto named = std::min(unknown.size(), static_cast<std::size_t>(kNamedUnknownLines));
    for (std::size_t i = 0; i < named; ++i) {
        engine::Log::PlayerWarning(Place(unknown[i]->fileName, unknown[i]->number) +
                                   ": no setting has this name; line ignored");
    }
    if (unknown.size() > named) {
        engine::Log::PlayerWarning(engine::Log::Escape(unknown[named]->fileName) + ": " +
                                   std::to_string(unknown.size() - named) +
                                   " more lines whose names no setting has were ignored");
    }
}

// Storing and looking up both pass through here, which is what makes "log" and "Log" one setting.
// Only ASCII letters change, whatever the locale.
std::string Settings::Canonical(std::string_view name) {
    std::string canonical(name);
    std::transform(canonical.begin(), canonical.end(), canonical.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return canonical;
}

}  // namespace voxtrench
