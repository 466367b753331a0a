/*
 * Runs whole scripts through RunHeadless and judges them by exit status, JSON dumps and error
 * text. Most tests go through Play, which fixes the seed, so a script played twice meets the same
 * board. Tests that must win or lose use this: a first run dumps the board after the first dig,
 * and moves worked out from that dump are added to the same opening in a second run. Other tests
 * hand over bad scripts, paths or frame steps and expect status 2. The last one needs real pixels,
 * so it first asks a live HeadlessSession where a cell can be touched.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/headless/HeadlessRunner.hpp"
#include "app/headless/HeadlessSession.hpp"
#include "app/session/PressPoint.hpp"
#include "director/StageTouch.hpp"
#include "engine/Log.hpp"
#include "engine/ui/Canvas.hpp"
#include "platform/BoundedFile.hpp"
#include "presentation/StagePicture.hpp"
#include "support/ScriptMoves.hpp"
#include "support/TempFolder.hpp"
#include "ui/GameUIEvent.hpp"
#include "ui/ShownButton.hpp"

namespace voxtrench {
namespace {

using nlohmann::json;
using testing::DigEverySafeCell;
using testing::StepOnAMine;

// What a run leaves behind: its exit status, one parsed JSON value for each line of output in the
// order of the script's dumps, and its error text.
struct Outcome {
    int status = 0;
    std::vector<json> dumps;
    std::string errors;
};

// The script goes in as standard input, since no script path is set. Without a data folder,
// nothing is carried from one call to the next. Each line of output must be JSON on its own, or
// the parse throws and the test fails.
Outcome Play(const std::string& script, const std::optional<std::filesystem::path>& dataDir = std::nullopt,
             bool log = false) {
    RunnerOptions options;
    options.session.seed = 7;
    options.session.dataDir = dataDir;
    options.log = log;
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    Outcome run;
    run.status = RunHeadless(options, in, out, err);
    run.errors = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        run.dumps.push_back(json::parse(line));
    return run;
}

// From the title of EASY to the first dig of `level`, with the launch shutter waited out.
std::string EnterAndDig(int level) {
    std::string script = "wait 2\n";
    // The level is the number of presses from EASY, so 2 leads to HARD. Each press is followed by
    // 0.7 seconds before the next.
    for (int i = 0; i < level; ++i)
        script += "press FOLLOWING_LEVEL\nwait 0.7\n";
    return script + "press BACKGROUND\nwait 2\npress DIG\n";
}

// These three tables share one index, the level number that EnterAndDig takes, and must stay in
// the same order.
const char* const kLevels[] = {"EASY", "NORMAL", "HARD", "EXPERT"};
const char* const kWinKeys[] = {"winSum_Easy", "winSum_Normal", "winSum_Hard", "winSum_Expert"};
const char* const kBestKeys[] = {"bestTime_Easy", "bestTime_Normal", "bestTime_Hard", "bestTime_Expert"};

TEST(HeadlessRunnerTest, TheDumpsCarryTheDebugLogOnlyWhenAskedForAndTheScriptsWarningsAlways) {
    // The first press comes before the title has a DIG button, so it gives only the warning. The
    // press at the end of EnterAndDig is the one that can put DIG in the debug log, hence one
    // entry with the log and none without.
    const std::string script = "press DIG\n" + EnterAndDig(0) + "dump\n";
    for (const bool log : {false, true}) {
        SCOPED_TRACE(log ? "with the log" : "quiet");
        const Outcome run = Play(script, std::nullopt, log);
        ASSERT_EQ(run.status, 0) << run.errors;
        const json lines = run.dumps.at(0)["log"];
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "DIG"), log ? 1 : 0);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "line 1: press DIG is not on screen"), 1);
    }
}

TEST(HeadlessRunnerTest, ClearsEveryLevelAndSendsToItsRanking) {
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(kLevels[level]);
        // This run only reveals the board. The next repeats the same opening with the same seed,
        // so the moves read from this dump still fit.
        const Outcome first = Play(EnterAndDig(level) + "dump\n");
        ASSERT_EQ(first.status, 0) << first.errors;
        const json& dug = first.dumps.at(0);
        ASSERT_EQ(dug["level"], kLevels[level]);
        ASSERT_EQ(dug["scene"], "PLAYING_GAME");
        // When the first dig leaves no cell in state 'U', the rest of the checks are skipped for
        // that level.
        if (dug["board"]["states"].get<std::string>().find('U') == std::string::npos) continue;

        // The three dumps are taken right after the last dig, 1.1 seconds later when the
        // one-second delay of the ranking is over, and a second after the score is sent.
        const Outcome game = Play(EnterAndDig(level) + DigEverySafeCell(dug) + "dump\nwait 1.1\ndump\n" +
                                  "ranking send\nwait 1\ndump\n");
        ASSERT_EQ(game.status, 0) << game.errors;
        ASSERT_EQ(game.dumps.size(), 3u);
        const json& cleared = game.dumps[0];
        EXPECT_EQ(cleared["scene"], "CLEAR_BEFORE_RANKING");
        EXPECT_EQ(cleared["results"][kWinKeys[level]], 1);
        EXPECT_LT(cleared["results"][kBestKeys[level]], 5999.0);
        EXPECT_TRUE(cleared["isNewRecord"]);
        EXPECT_FALSE(cleared["timer"]["on"]);
        EXPECT_EQ(cleared["sounds"].back(), "GAME_CLEAR");
        EXPECT_FALSE(cleared["ranking"]["open"]) << "the ranking waits a second";

        const json& ranking = game.dumps[1];
        EXPECT_EQ(ranking["scene"], "CLEAR_SHOW_RANKING");
        EXPECT_TRUE(ranking["ranking"]["open"]);
        EXPECT_EQ(ranking["ranking"]["caption"], std::string(kLevels[level]) + " RANKING");

        const json& sent = game.dumps[2];
        // In a row, index 1 holds the name and index 2 the time as text, which must match the
        // label shown before sending.
        ASSERT_EQ(sent["ranking"]["rows"].size(), 1u) << sent["ranking"].dump();
        EXPECT_EQ(sent["ranking"]["rows"][0][1], "No Name");
        EXPECT_EQ(sent["ranking"]["rows"][0][2], ranking["ranking"]["scoreLabel"]) << "the time just sent";
    }
}

TEST(HeadlessRunnerTest, ALostGameCountsOnceAndLeavesTheTimerRunning) {
    const Outcome first = Play(EnterAndDig(0) + "dump\n");
    ASSERT_EQ(first.status, 0) << first.errors;
    // The second dump comes a second after the loss. It shows that the timer still runs and that
    // later frames do not count the same loss again.
    const Outcome game = Play(EnterAndDig(0) + StepOnAMine(first.dumps[0]) + "dump\nwait 1\ndump\n");
    ASSERT_EQ(game.status, 0) << game.errors;
    const json& lost = game.dumps[0];
    EXPECT_EQ(lost["scene"], "GAME_OVER");
    EXPECT_EQ(lost["results"]["loseSum_Easy"], 1);
    EXPECT_EQ(lost["results"]["winSum_Easy"], 0);
    EXPECT_EQ(lost["sounds"].back(), "GAME_OVER");
    EXPECT_TRUE(lost["timer"]["on"]);
    EXPECT_GT(game.dumps[1]["timer"]["passedTime"], lost["timer"]["passedTime"]);
    EXPECT_EQ(game.dumps[1]["results"]["loseSum_Easy"], 1);
}

TEST(HeadlessRunnerTest, ASecondRunOnTheSameFolderSeesTheFirstOnesGames) {
    testing::TempFolder folder;
    // This run has no data folder, so it reveals the board without adding a win to the folder
    // under test.
    const Outcome first = Play(EnterAndDig(0) + "dump\n");
    const std::string game = EnterAndDig(0) + DigEverySafeCell(first.dumps[0]) + "wait 1.1\nranking send\nwait 1\n";
    ASSERT_EQ(Play(game, folder.Path()).status, 0);

    // The same script with the same seed plays the same game again.
    const Outcome second = Play(game + "dump\n", folder.Path());
    ASSERT_EQ(second.status, 0) << second.errors;
    // Each of the two runs wins once and sends once, so a total of 2 can only be reached if the
    // first run's results were read back.
    EXPECT_EQ(second.dumps[0]["results"]["winSum_Easy"], 2) << "the first run's win was kept";
    EXPECT_EQ(second.dumps[0]["ranking"]["rows"].size(), 2u) << "the embedded ranking kept the first send";
}

TEST(HeadlessRunnerTest, ABadScriptStopsBeforeAnythingRunsOrIsSaved) {
    testing::TempFolder folder;
    // The fault is on the third line, after two good ones. The data folder does not exist yet, and
    // its absence afterwards shows that the script is checked before the folder is made.
    const Outcome run = Play("wait 2\npress BACKGROUND\npress JUMP\n", folder.Path() / "data");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find(":3:"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("JUMP"), std::string::npos) << run.errors;
    EXPECT_TRUE(run.dumps.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data"));
}

// Everything under the folder, so that a refused run can be seen to have written nothing.
std::vector<std::string> Contents(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    // Paths are taken relative to the folder and sorted, because the iterator gives no fixed order
    // and two listings are compared as a whole.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        found.push_back(entry.path().lexically_relative(folder).string());
    std::sort(found.begin(), found.end());
    return found;
}

TEST(HeadlessRunnerTest, BadPathsAreRefusedWithOneLineAndNothingWritten) {
    testing::TempFolder folder;
    const auto file = folder.Path() / "file";
    std::ofstream(file) << "not a folder";
    std::filesystem::create_directory(folder.Path() / "scripts");
    // One byte over the limit, the smallest size that must be refused.
    std::ofstream(folder.Path() / "huge") << std::string(kMebibyte + 1, '#');
    const auto good = (folder.Path() / "good").string();
    std::ofstream(good) << "wait 1\ndump\n";
    // The listing is taken after the test's own files are made, so any difference later comes from
    // a run.
    const auto before = Contents(folder.Path());

    // Each case has one bad path and keeps the other usable, so the message can only be about the
    // bad one. The script cases name a data folder that does not exist, and the listing would show
    // it if a refused run had made it. The /proc paths rely on Linux, where that file system takes
    // no new files or folders, even from root.
    const struct {
        const char* name;
        std::optional<std::filesystem::path> dataDir;
        std::string script;
        std::string said;
    } cases[] = {
        {"a data folder that is a file", file, good, "is not a folder"},
        {"a data folder inside a file", file / "data", good, "cannot be made: " + file.string() + " is not a folder"},
        {"an empty data folder", std::filesystem::path(), good, "is empty"},
        {"a data folder nobody may write", "/proc/self", good, "cannot be written"},
        {"a data folder that cannot be made", "/proc/self/voxtrench", good, "cannot be made: /proc/self"},
        {"a script that is a folder", folder.Path() / "data", (folder.Path() / "scripts").string(), "is a folder"},
        {"a script that is a device", folder.Path() / "data", "/dev/zero", "is a device, not a file"},
        {"a script over 1 MiB", folder.Path() / "data", (folder.Path() / "huge").string(), "is larger than 1 MiB"},
        {"a missing script", folder.Path() / "data", (folder.Path() / "missing").string(), "could not be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerOptions options;
        options.session.dataDir = c.dataDir;
        options.script = c.script;
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunHeadless(options, in, out, err), 2);
        const std::string said = err.str();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // One line break in all, and it is the last character, so the message is exactly one line.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_TRUE(said.ends_with('\n')) << said;
        EXPECT_TRUE(out.str().empty());
        EXPECT_EQ(Contents(folder.Path()), before);
    }
}

// A step the game could never advance by, or one past any frame, would hang the run or skip it.
TEST(HeadlessRunnerTest, AFrameStepThatIsNotAFinitePositiveNumberIsRefused) {
    const float kInfinity = std::numeric_limits<float>::infinity();
    // Both ends of the range are allowed. As a float, 0.0001f is slightly below the double 0.0001,
    // so a comparison against the double would refuse the smallest valid step.
    const struct {
        float dt;
        int status;
    } cases[] = {
        {std::nanf(""), 2}, {kInfinity, 2}, {-kInfinity, 2}, {0.0f, 2},    {-0.0f, 2},
        {-0.016f, 2},       {0.00001f, 2},  {1.5f, 2},       {0.0001f, 0}, {1.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt);
        RunnerOptions options;
        options.dt = c.dt;
        std::istringstream in("frames 2\ndump\n");
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunHeadless(options, in, out, err), c.status);
        if (c.status == 0) {
            EXPECT_EQ(err.str(), "");
            EXPECT_NE(out.str().find("\"scene\":\"TITLE\""), std::string::npos);
        } else {
            EXPECT_EQ(err.str(), "--dt needs the seconds of one frame, from 0.0001 to 1\n");
            EXPECT_EQ(out.str(), "");
        }
    }
}

TEST(HeadlessRunnerTest, AScriptThroughAPipeIsRead) {
    testing::TempFolder folder;
    const auto pipe = folder.Path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe for writing blocks until someone opens it for reading, so the writer needs
    // its own thread. It is joined after the run, which is the reader.
    std::thread writer([&] { std::ofstream(pipe) << "wait 1\ndump\n"; });
    RunnerOptions options;
    options.script = pipe.string();
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunHeadless(options, in, out, err), 0) << err.str();
    writer.join();
    EXPECT_NE(out.str().find("\"scene\":\"TITLE\""), std::string::npos);
}

TEST(HeadlessRunnerTest, EndlessStandardInputIsRefusedAtOneMebibyte) {
    RunnerOptions options;
    // The first line alone fills the mebibyte, and the six bytes after it take the input over the
    // limit. The name - in the message stands for standard input.
    std::istringstream in(std::string(kMebibyte, '#') + "\ndump\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunHeadless(options, in, out, err), 2);
    EXPECT_EQ(err.str(), "--script - is larger than 1 MiB\n");
}

TEST(HeadlessRunnerTest, ScriptErrorsQuoteTheLineEscaped) {
    const Outcome run = Play("press \x1b[2JDIG\n");
    EXPECT_EQ(run.status, 2);
    // The escape byte must come out as the four visible characters \x1b. Printed raw, the sequence
    // would clear the user's terminal instead of showing the faulty line.
    EXPECT_EQ(run.errors, "-:1: unknown button '\\x1b[2JDIG'\n");
}

TEST(HeadlessRunnerTest, TheFoldersItMakesAreTheUsersAlone) {
    testing::TempFolder folder;
    const auto data = folder.Path() / "new" / "data";
    ASSERT_EQ(Play("dump\n", data).status, 0);
    // Both the data folder and the parent made on the way to it must have mode 0700. The mask
    // leaves out bits such as set-group-ID, which a new folder can inherit from its parent.
    for (const auto& made : {folder.Path() / "new", data}) {
        EXPECT_EQ(std::filesystem::status(made).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all)
            << made;
    }
}

TEST(HeadlessRunnerTest, APressOnWhatIsNotOnScreenDoesNothing) {
    const Outcome run = Play("wait 2\npress DIG\ndump\n");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.dumps[0]["scene"], "TITLE");
    // No stage was entered, so there are no mines to report and the field is null. The missed
    // press is a warning in the log and not an error, so the run goes on and ends with status 0.
    EXPECT_EQ(run.dumps[0]["board"]["mines"], nullptr);
    EXPECT_NE(run.dumps[0]["log"].dump().find("line 2: press DIG is not on screen"), std::string::npos);
}

}  // namespace
}  // namespace voxtrench

namespace voxtrench {
namespace {

// Where a tap meets a cell of EASY's fresh stage, other than the cursor's, in the screen's pixels.
std::pair<std::string, glm::vec2> EasyCellOnScreen() {
    const engine::LogCapture quiet;
    HeadlessSession session(SessionOptions{}, Settings());
    // Five seconds of frames run before the press and 2.5 after it, so the stage has been entered
    // by the time its picture is asked for.
    for (int frame = 0; frame < 300; ++frame)
        session.Frame(1.0f / 60.0f);
    session.Press(GameUIButton::BACKGROUND);
    for (int frame = 0; frame < 150; ++frame)
        session.Frame(1.0f / 60.0f);
    engine::Runtime& runtime = session.Runtime();
    const auto picture = runtime.FindComponent<StageTouch>()->Picture();
    const engine::Node* background = ShownButton(runtime, &GameUI::GameUIEvent::gameUIButton, GameUIButton::BACKGROUND);
    const glm::vec2 canvas = runtime.FindComponent<engine::Canvas>()->size;
    // The cells are tried in this order and the first with a usable point wins. A point is usable
    // only if a press there reaches the background button, so a tap does not land on another
    // control.
    for (const Cell cell : {Cell{1, 1, 1}, Cell{1, 0, 0}, Cell{0, 1, 0}, Cell{0, 0, 1}}) {
        const auto point =
            picture->TouchPoint(cell, [&](glm::vec2 at) { return PressReaches(runtime, *background, at); });
        if (!point) continue;
        const SessionOptions screen;
        // The point is scaled from canvas units to pixels. The canvas measures y upwards and the
        // screen downwards, so y is turned over: a point a quarter of the way up a screen 1920
        // pixels high is at pixel 1440.
        return {std::to_string(cell.x) + "," + std::to_string(cell.y) + "," + std::to_string(cell.z),
                {point->x / canvas.x * static_cast<float>(screen.screenWidth),
                 (1.0f - point->y / canvas.y) * static_cast<float>(screen.screenHeight)}};
    }
    // With no usable cell the name stays empty, which the caller checks before it uses the pixel.
    return {};
}

TEST(HeadlessRunnerTest, TapsHoldsAndDragsLandWhereTheScriptSays) {
    const auto [cell, pixel] = EasyCellOnScreen();
    ASSERT_FALSE(cell.empty());
    const std::string at = std::to_string(pixel.x) + " " + std::to_string(pixel.y);
    // The tap and the hold use the same pixel, so the flag is expected on the cell the cursor has
    // just reached. The drag moves 500 pixels to the right at a constant height. The debug log is
    // switched on because the turn is looked up there.
    const Outcome run = Play("wait 2\npress BACKGROUND\nwait 2\ntap " + at + "\ndump\nhold " + at +
                                 "\ndump\ndrag 300 1100 800 1100\nwait 0.5\ndump\n",
                             std::nullopt, /*log=*/true);
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 3u);
    std::string cursor;
    // The axes are joined with commas to match the form in which EasyCellOnScreen names its cell,
    // such as 1,0,0.
    for (const int axis : run.dumps[0]["cursor"])
        cursor += (cursor.empty() ? "" : ",") + std::to_string(axis);
    EXPECT_EQ(cursor, cell) << "the tap brings the cursor to the cell";
    EXPECT_EQ(run.dumps[0]["scene"], "START_GAME");
    EXPECT_EQ(run.dumps[1]["board"]["flagsSum"], 1) << "the long press flags it";
    const auto log = run.dumps[2]["log"];
    EXPECT_NE(std::find(log.begin(), log.end(), "ROTATE_REVERSE"), log.end()) << "the drag to the right turns the cube";
}

}  // namespace
}  // namespace voxtrench
