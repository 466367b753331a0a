/*
 * Turns the command line into the options of one run and hands them to the windowed game or to the
 * headless runner. CLI11 reads the flags first; then values it does not judge, such as the date
 * and the sizes, are parsed here, so that a bad one ends the run before a session exists. The exit
 * status is 2 for a refused option, 1 for a standard exception that escapes a run, and otherwise
 * what the run itself returns.
 */
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "app/desktop/DesktopSession.hpp"
#include "app/desktop/SystemLanguage.hpp"
#include "app/headless/HeadlessRunner.hpp"
#include "backends/sqlite/DataFolder.hpp"
#include "core/CalendarDate.hpp"
#include "core/ModeNames.hpp"
#include "ui/DebugLogSetting.hpp"

namespace {

// "WxH" with both sides from 1 to 16384.
std::optional<std::pair<int, int>> ParseScreen(const std::string& text) {
    int width = 0;
    int height = 0;
    char x = 0;
    std::istringstream in(text);
    // A number too large for int fails the extraction. The last read reaches the end of the text
    // only if the digits do, so eof() refuses trailing characters: 1080x1920 gives 1080 and 1920,
    // while 1080x1920px is refused.
    if (!(in >> width >> x >> height) || x != 'x' || !in.eof() || width < 1 || height < 1 || width > 16384 ||
        height > 16384) {
        return std::nullopt;
    }
    return std::pair{width, height};
}

int RunDesktop(const voxtrench::DesktopSessionOptions& options, bool log) {
    try {
        auto settings = voxtrench::Settings::Load(voxtrench::Settings::ProcessEnvironment());
        // Set after the load, so that the flag wins over what the environment says.
        if (log) settings.Set(voxtrench::kLogSetting, "on", "--log");
        // Lives inside the try: an exception from Run unwinds the session before the message is
        // printed.
        voxtrench::DesktopSession session(options, settings);
        return session.Run();
    } catch (const std::exception& error) {
        std::cerr << "voxtrench: " << error.what() << '\n';
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Voxtrench: minesweeper on a cube"};
    app.set_version_flag("--version", "voxtrench " VOXTRENCH_VERSION);
    bool headless = false;
    bool log = false;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> language;
    std::string screen = "1080x1920";
    float dt = 1.0f / 60.0f;
    std::string script = "-";
    std::string window = "540x960";
    std::optional<std::string> stateFile;
    std::optional<long> frames;
    std::optional<std::string> mode;
    std::optional<std::string> date;
    app.add_flag("--headless", headless, "Run without a window, reading a script");
    app.add_flag("--log", log, "Write the debug log to standard error, as the setting Log = on does");
    app.add_option("--seed", seed, "Seed of the random source");
    app.add_option("--data-dir", dataDir, "Folder for the statistics and the ranking (none: keep nothing)");
    app.add_option("--lang", language, "Language of the rules")->check(CLI::IsMember({"ja", "en"}));
    app.add_option("--screen", screen, "Screen size WxH");
    // Checked by the headless runner, which refuses what is no step with the exit status 2.
    app.add_option("--dt", dt, "Seconds per frame, from 0.0001 to 1");
    app.add_option("--script", script, "Script file, or - for standard input");
    app.add_option("--window", window, "Window size WxH");
    app.add_option("--state-file", stateFile, "Rewrite the game's state as JSON here after every frame drawn");
    app.add_option("--frames", frames, "Quit after this many frames")->check(CLI::PositiveNumber);
    // Keep these names to ones ParseMode knows: its result is passed on below without a check.
    app.add_option("--mode", mode, "Mode of the games, as chosen on the title")
        ->check(CLI::IsMember({"classic", "no-guess", "daily"}));
    app.add_option("--date", date, "Date of the daily cube, YYYY-MM-DD (default: today in UTC)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 prints the help, the version or the fault; a fault exits 2, as the game's own
        // checks of the options below do, rather than with CLI11's own numbers.
        return app.exit(error) == 0 ? 0 : 2;
    }

    const auto dailyDate = date ? voxtrench::CalendarDate::Parse(*date) : std::nullopt;
    // No date given and a date that does not parse both leave dailyDate empty; only the second is
    // an error.
    if (date && !dailyDate) {
        std::cerr << "--date needs a day as YYYY-MM-DD, for example 2027-01-05\n";
        return 2;
    }
    const auto playMode = mode ? voxtrench::ParseMode(*mode) : std::nullopt;

    // Checked for a windowed run too, though only the headless one uses the result.
    const auto size = ParseScreen(screen);
    if (!size) {
        std::cerr << "--screen needs WxH, for example 1080x1920\n";
        return 2;
    }
    // The check on --lang lets only ja and en through, so a given language that is not ja is en.
    // The environment is asked only without the flag.
    const bool japanese = language ? *language == "ja" : voxtrench::SystemLanguageIsJapanese();
    if (!headless) {
        const auto windowSize = ParseScreen(window);
        if (!windowSize) {
            std::cerr << "--window needs WxH, for example 540x960\n";
            return 2;
        }
        // The headless runner checks the folder itself, so this check serves the windowed run
        // alone.
        if (const auto problem = dataDir ? voxtrench::DataFolderProblem(*dataDir) : std::nullopt) {
            std::cerr << "--data-dir " << *dataDir << " " << *problem << "\n";
            return 2;
        }
        voxtrench::DesktopSessionOptions options;
        options.seed = seed;
        options.mode = playMode;
        options.date = dailyDate;
        if (dataDir) options.dataDir = *dataDir;
        options.japanese = japanese;
        options.windowWidth = windowSize->first;
        options.windowHeight = windowSize->second;
        if (stateFile) options.stateFile = *stateFile;
        options.frames = frames;
        return RunDesktop(options, log);
    }
    // --window, --state-file and --frames are not passed on; here the script decides how many
    // frames run.
    voxtrench::RunnerOptions options;
    options.session.seed = seed;
    options.session.mode = playMode;
    options.session.date = dailyDate;
    if (dataDir) options.session.dataDir = *dataDir;
    options.session.japanese = japanese;
    options.session.screenWidth = size->first;
    options.session.screenHeight = size->second;
    options.dt = dt;
    options.script = script;
    options.log = log;
    try {
        return voxtrench::RunHeadless(options, std::cin, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "voxtrench: " << error.what() << '\n';
        return 1;
    }
}
