#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/HeadlessRunner.hpp"
#include "field/FairBoards.hpp"
#include "support/TempFolder.hpp"

namespace voxtrench {
namespace {

using nlohmann::json;

struct Run {
    std::optional<GameMode> mode;
    std::optional<CalendarDate> date;
    std::uint64_t seed = 7;
    std::optional<std::filesystem::path> dataDir;
};

json LastDump(const Run& run, const std::string& script) {
    RunnerOptions options;
    options.session.seed = run.seed;
    options.session.mode = run.mode;
    options.session.date = run.date;
    options.session.dataDir = run.dataDir;
    std::istringstream in(script + "dump\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunHeadless(options, in, out, err), 0) << err.str();
    std::istringstream lines(out.str());
    std::string line;
    std::string last;
    while (std::getline(lines, line))
        last = line;
    return json::parse(last);
}

// From the title to HARD, a wait of `seconds` on the stage, two steps of the cursor and a dig.
std::string DigAtHard(const std::string& seconds) {
    return "wait 2\npress FOLLOWING_LEVEL\nwait 0.7\npress FOLLOWING_LEVEL\nwait 0.7\npress BACKGROUND\nwait " +
           seconds + "\npress UP_X\npress UP_Y\npress DIG\n";
}

std::string MinesText(const Array3<bool>& mines) {
    std::string text;
    for (const bool mine : mines)
        text += mine ? '1' : '0';
    return text;
}

// The spotlight draws while the player waits, from the classic stream; a no-guess board is named
// by the run's seed, the level and the first dig alone, however long the wait.
TEST(HeadlessModeTest, NoGuessBoardIsTheOneItsSeedLevelAndFirstDigName) {
    const std::string expected =
        MinesText(FairBoards::Layout({GameMode::NO_GUESS, GameLevel::HARD, 7, {1, 1, 0}}, 4, 12));
    for (const std::string seconds : {"2", "3", "5"}) {
        SCOPED_TRACE("waited " + seconds);
        const json dump = LastDump({GameMode::NO_GUESS, std::nullopt, 7, std::nullopt}, DigAtHard(seconds));
        EXPECT_EQ(dump["mode"], "no-guess");
        EXPECT_FALSE(dump.contains("date"));
        EXPECT_EQ(dump["cursor"], json::array({1, 1, 0}));
        EXPECT_EQ(dump["board"]["mines"], expected);
    }
    EXPECT_NE(LastDump({GameMode::NO_GUESS, std::nullopt, 8, std::nullopt}, DigAtHard("2"))["board"]["mines"],
              expected);
}

// Whatever the seed and wherever the cursor, a daily opens at its start cell on its date's board.
TEST(HeadlessModeTest, DailyOpensAtItsStartCellOnTheBoardOfItsDate) {
    for (const CalendarDate date : {CalendarDate{2027, 1, 5}, CalendarDate{2027, 1, 6}, CalendarDate{2028, 2, 29}}) {
        SCOPED_TRACE(date.Text());
        const std::string expected =
            MinesText(FairBoards::Layout(FairBoards::DailyKey(GameLevel::HARD, 4, date), 4, 12));
        for (const std::uint64_t seed : {7, 8}) {
            const json dump = LastDump({GameMode::DAILY, date, seed, std::nullopt}, DigAtHard("2"));
            EXPECT_EQ(dump["mode"], "daily");
            EXPECT_EQ(dump["date"], date.Text());
            EXPECT_EQ(dump["cursor"], json::array({2, 2, 2}));
            EXPECT_EQ(dump["board"]["mines"], expected);
            EXPECT_EQ(dump["board"]["states"].get<std::string>()[(2 * 4 + 2) * 4 + 2], 'D');
        }
    }
}

// A run that names no mode plays the classic game, and its dump says so and gives no date.
TEST(HeadlessModeTest, RunWithoutAModePlaysClassic) {
    const json dump = LastDump({}, DigAtHard("2"));
    EXPECT_EQ(dump["mode"], "classic");
    EXPECT_FALSE(dump.contains("date"));
    EXPECT_EQ(dump["scene"], "PLAYING_GAME");
}

// The mode a run names is the player's choice: the next launch on the same data starts in it.
TEST(HeadlessModeTest, ModeARunNamesIsKeptForTheNextLaunch) {
    testing::TempFolder folder;
    const auto next = [&](std::optional<GameMode> mode) {
        return LastDump({mode, std::nullopt, 7, folder.Path()}, "")["mode"];
    };
    EXPECT_EQ(next(std::nullopt), "classic");
    EXPECT_EQ(next(GameMode::NO_GUESS), "no-guess");
    EXPECT_EQ(next(std::nullopt), "no-guess");
    EXPECT_EQ(next(GameMode::CLASSIC), "classic");
    EXPECT_EQ(next(std::nullopt), "classic");
}

}  // namespace
}  // namespace voxtrench
