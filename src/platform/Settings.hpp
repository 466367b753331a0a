#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace voxtrench {

// What the player or a packager tells the game from outside: `name = value` lines of a settings
// file, each overridden by an environment variable named VOXTRENCH_ and the name in capitals.
// Names match whatever their case. Values are often keys and tokens, so no message of this class
// ever contains one; warnings name only where a value came from.
class Settings {
public:
    // The value of an environment variable, if it is set.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    struct Entry {
        std::string value;
        // "file:line" or "environment variable NAME", for messages.
        std::string origin;
    };

    static constexpr std::string_view kEnvironmentPrefix = "VOXTRENCH_";

    Settings() = default;
    explicit Settings(Environment environment);

    static Environment ProcessEnvironment();
    // voxtrench/settings.ini under $XDG_CONFIG_HOME, else under ~/.config; none without either.
    static std::optional<std::filesystem::path> DefaultPath(const Environment& environment);
    // The default file, if there is one, under the given environment.
    static Settings Load(const Environment& environment);

    // A missing file holds no settings; one that cannot be read, that is no regular file (a pipe,
    // a device, a folder) or larger than kLongestFile, is warned about in one line and gives none.
    void ReadFile(const std::filesystem::path& path);
    // Reads `text` as the content of the file `fileName`; a byte-order mark before the first line
    // is no part of it, malformed lines are warned about and skipped, and a later line of a name
    // replaces an earlier one.
    void ReadText(std::string_view text, const std::string& fileName);

    // A value given on the command line, which wins over the environment and the file;
    // `origin` names it in messages ("--log").
    void Set(std::string_view name, std::string value, std::string origin);

    // The command line's value first, then the environment's, then the file's.
    std::optional<Entry> Find(std::string_view name) const;
    std::optional<std::string> Get(std::string_view name) const;
    // Warns that the value of `name` was not usable, naming its origin, never the value.
    void Warn(std::string_view name, std::string_view problem) const;
    // Warns about the file lines whose name is none of `known`, most likely misspellings: the first
    // kNamedUnknownLines by their place, the rest counted in one more line.
    void WarnUnknown(std::span<const std::string_view> known) const;

    static constexpr std::size_t kLongestFile = std::size_t{1} << 20;
    static constexpr int kNamedUnknownLines = 10;

private:
    struct Line {
        std::string value;
        std::string fileName;
        int number;
    };

    static std::string Canonical(std::string_view name);
    void ReadLine(std::string_view line, const std::string& fileName, int number);

    Environment environment_;
    std::map<std::string, Entry, std::less<>> given_;
    std::map<std::string, Line, std::less<>> lines_;
};

}  // namespace voxtrench
