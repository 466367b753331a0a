/*
 * Reads the command line, checks what the option parser cannot, and passes the result to
 * RunHeadless, whose return value becomes the exit code. A bad screen size or a missing --headless
 * returns 2 before anything is started.
 */
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "app/HeadlessRunner.hpp"
#include "app/SystemLanguage.hpp"

namespace {

// "WxH" with both sides from 1 to 16384.
std::optional<std::pair<int, int>> ParseScreen(const std::string& text) {
    int width = 0;
    int height = 0;
    char x = 0;
    std::istringstream in(text);
    // Reading the last digit of "1080x1920" reaches the end of the text and sets eof, while
    // "1080x1920px" stops at the p and is rejected. A number too large for int fails the
    // extraction.
    if (!(in >> width >> x >> height) || x != 'x' || !in.eof() || width < 1 || height < 1 || width > 16384 ||
        height > 16384) {
        return std::nullopt;
    }
    return std::pair{width, height};
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Voxtrench: minesweeper on a cube"};
    bool headless = false;
    // Left empty without --seed, in which case GameSession seeds from the clock.
    std::optional<std::uint64_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> language;
    std::string screen = "1080x1920";
    float dt = 1.0f / 60.0f;
    std::string script = "-";
    app.add_flag("--headless", headless, "Run without a window, reading a script");
    app.add_option("--seed", seed, "Seed of the random source");
    app.add_option("--data-dir", dataDir, "Folder for the statistics and the ranking (none: keep nothing)");
    app.add_option("--lang", language, "Language of the rules")->check(CLI::IsMember({"ja", "en"}));
    app.add_option("--screen", screen, "Screen size WxH");
    app.add_option("--dt", dt, "Seconds per frame")->check(CLI::Range(0.0001f, 1.0f));
    app.add_option("--script", script, "Script file, or - for standard input");
    // This macro returns from main on a parse error or on --help, so the code below sees only
    // accepted values.
    CLI11_PARSE(app, argc, argv);

    const auto size = ParseScreen(screen);
    if (!size) {
        std::cerr << "--screen needs WxH, for example 1080x1920\n";
        return 2;
    }
    if (!headless) {
        std::cerr << "this build plays headless only: add --headless\n";
        return 2;
    }
    voxtrench::RunnerOptions options;
    options.session.seed = seed;
    if (dataDir) options.session.dataDir = *dataDir;
    // The option admits only "ja" and "en", so anything but "ja" means English; without it the
    // system's language decides.
    options.session.japanese = language ? *language == "ja" : voxtrench::SystemLanguageIsJapanese();
    options.session.screenWidth = size->first;
    options.session.screenHeight = size->second;
    options.dt = dt;
    options.script = script;
    return voxtrench::RunHeadless(options, std::cin, std::cout, std::cerr);
}
