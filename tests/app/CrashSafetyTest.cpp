// Kills the headless game with SIGKILL at random moments while it wins, loses, quits and deletes
// records, always on the same data folder, and after every kill opens the statistics the way the
// next launch would. A kill may cost the game in flight, never what was saved before it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/headless/HeadlessRunner.hpp"
#include "backends/TempFolder.hpp"
#include "backends/desktop/SqlitePreferencesStore.hpp"
#include "engine/Log.hpp"
#include "support/ScriptMoves.hpp"

extern char** environ;

namespace voxtrench {
namespace {

using nlohmann::json;

constexpr std::uint64_t kSeed = 5;
constexpr int kDefaultKills = 200;
// No interstitial ever loads, so that every run of the script sees the same frames, whatever
// the statistics it starts from, and so the same mines.
constexpr const char* kNoInterstitials = "VOXTRENCH_HOUSEADINTERSTITIALFAILURES";

// The sixteen statistics: the store's key and the dump's field.
struct Statistic {
    const char* key;
    const char* field;
    bool bestTime;
};
constexpr std::array<Statistic, 16> kStatistics = {{
    {"WinSum_Easy", "winSum_Easy", false},
    {"LoseSum_Easy", "loseSum_Easy", false},
    {"QuitSum_Easy", "quitSum_Easy", false},
    {"BestTime_Easy", "bestTime_Easy", true},
    {"WinSum_Normal", "winSum_Normal", false},
    {"LoseSum_Normal", "loseSum_Normal", false},
    {"QuitSum_Normal", "quitSum_Normal", false},
    {"BestTime_Normal", "bestTime_Normal", true},
    {"WinSum_Hard", "winSum_Hard", false},
    {"LoseSum_Hard", "loseSum_Hard", false},
    {"QuitSum_Hard", "quitSum_Hard", false},
    {"BestTime_Hard", "bestTime_Hard", true},
    {"WinSum_Expert", "winSum_Expert", false},
    {"LoseSum_Expert", "loseSum_Expert", false},
    {"QuitSum_Expert", "quitSum_Expert", false},
    {"BestTime_Expert", "bestTime_Expert", true},
}};
constexpr float kDefaultBestTime = 5999.999f;

// The statistics as numbers, in the order above; best times as floats widened without change.
using Figures = std::array<double, 16>;

Figures Defaults() {
    Figures figures{};
    for (std::size_t i = 0; i < kStatistics.size(); ++i)
        figures[i] = kStatistics[i].bestTime ? kDefaultBestTime : 0;
    return figures;
}

Figures FromDump(const json& dump) {
    Figures figures{};
    for (std::size_t i = 0; i < kStatistics.size(); ++i) {
        const double value = dump["results"][kStatistics[i].field];
        figures[i] = kStatistics[i].bestTime ? static_cast<double>(static_cast<float>(value)) : value;
    }
    return figures;
}

// True when `after` is `before` changed by one saved game at most: one count up by one and, on a
// win, a best time lowered. A deletion is the only way back to the defaults.
bool OneStepAtMost(const Figures& before, const Figures& after) {
    if (after == before || after == Defaults()) return true;
    int raised = 0;
    for (std::size_t i = 0; i < kStatistics.size(); ++i) {
        const double change = after[i] - before[i];
        if (kStatistics[i].bestTime ? change > 0 : (change != 0 && change != 1)) return false;
        raised += !kStatistics[i].bestTime && change == 1;
    }
    return raised == 1;
}

std::vector<json> Dumps(const std::string& out) {
    std::vector<json> dumps;
    std::istringstream lines(out);
    // The last line of a killed run may have been cut short; only whole lines are dumps.
    for (std::string line; std::getline(lines, line);) {
        if (lines.eof()) break;
        dumps.push_back(json::parse(line));
    }
    return dumps;
}

json LastDumpInProcess(const std::string& script) {
    RunnerOptions options;
    options.session.seed = kSeed;
    std::istringstream in(script + "dump\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunHeadless(options, in, out, err), 0) << err.str();
    std::string text = out.str();
    return Dumps(text).back();
}

// Three games of EASY (won, lost, abandoned), each followed by a dump; the mines of each game
// are learnt by playing the script so far up to its first dig.
std::string PlayThreeGames(std::string script) {
    const std::string enter = "press BACKGROUND\nwait 2\npress DIG\n";
    script += enter;
    script += testing::DigEverySafeCell(LastDumpInProcess(script));
    script += "dump\nwait 1.1\nranking close\nwait 0.5\npress BACKGROUND\nwait 2\n" + enter;
    script += testing::StepOnAMine(LastDumpInProcess(script));
    script += "dump\nwait 0.5\npress BACKGROUND\nwait 2\n" + enter + "press BACK_TO_TITLE\ndump\nwait 2\n";
    return script;
}

std::string DeleteRecords() {
    return "press GAME_RECORD\nwait 1.2\npanel GameRecord DELETE_RECORD\npanel GameRecord DELETE_OK\ndump\n"
           "panel GameRecord BACKGROUND\nwait 1.2\n";
}

class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) { setenv(name, value, 1); }
    ~ScopedEnvironment() { unsetenv(name_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
};

struct GameRun {
    bool killed = false;
    std::vector<json> dumps;
};

class CrashSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* executable = std::getenv("VOXTRENCH_EXECUTABLE");
        if (executable == nullptr) GTEST_SKIP() << "VOXTRENCH_EXECUTABLE names no game to kill";
        executable_ = executable;
        if (const char* kills = std::getenv("VOXTRENCH_CRASH_KILLS")) kills_ = std::atoi(kills);
    }

    // Runs the game on the script; with `killAfter`, kills it then unless it has ended.
    GameRun Launch(std::optional<std::chrono::microseconds> killAfter) {
        const std::string dataDir = (folder_.Path() / "data").string();
        const std::string outPath = (folder_.Path() / "out.jsonl").string();
        const std::string script = ScriptPath().string();
        const char* const argv[] = {executable_.c_str(), "--headless", "--seed",       "5",    "--data-dir",
                                    dataDir.c_str(),     "--script",   script.c_str(), nullptr};
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int spawned =
            posix_spawn(&child, executable_.c_str(), &files, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&files);
        EXPECT_EQ(spawned, 0);
        if (killAfter) {
            std::this_thread::sleep_for(*killAfter);
            kill(child, SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        GameRun run;
        run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!run.killed) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game failed on its own";
        }
        std::ifstream out(outPath, std::ios::binary);
        run.dumps = Dumps(std::string(std::istreambuf_iterator<char>(out), {}));
        return run;
    }

    std::filesystem::path ScriptPath() const { return folder_.Path() / "script.txt"; }

    void WriteScript(const std::string& script) const { std::ofstream(ScriptPath()) << script; }

    // The store as the next launch finds it: whole, with all sixteen keys or none.
    std::optional<Figures> OpenStore() {
        engine::LogCapture log;
        const SqlitePreferencesStore store(folder_.Path() / "data" / SqlitePreferencesStore::kFileName);
        for (const auto& line : log.Lines()) {
            ADD_FAILURE() << "opening the store after a kill: " << line.text;
        }
        int present = 0;
        Figures figures{};
        for (std::size_t i = 0; i < kStatistics.size(); ++i) {
            present += store.HasKey(kStatistics[i].key);
            figures[i] = kStatistics[i].bestTime ? static_cast<double>(store.GetFloat(kStatistics[i].key, -1.0f))
                                                 : store.GetInt(kStatistics[i].key, -1);
        }
        if (present == 0) return std::nullopt;
        EXPECT_EQ(present, 16) << "a store with some of the statistics is torn";
        return figures;
    }

    testing::TempFolder folder_;
    std::string executable_;
    int kills_ = kDefaultKills;
};

TEST_F(CrashSafetyTest, AKillNeverTearsTheStatisticsNorLosesWhatWasSaved) {
    std::string script;
    {
        ScopedEnvironment noInterstitials(kNoInterstitials, "all");
        script = PlayThreeGames(PlayThreeGames("wait 2\n")) + DeleteRecords();
        script = PlayThreeGames(script);
    }
    WriteScript(script);
    ScopedEnvironment noInterstitials(kNoInterstitials, "all");

    // One whole run first: it must play exactly what was learnt, and it sets the range of the kills.
    const auto started = std::chrono::steady_clock::now();
    const GameRun whole = Launch(std::nullopt);
    const auto length =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    ASSERT_EQ(whole.dumps.size(), 10u);
    const Figures end = FromDump(whole.dumps.back());
    EXPECT_EQ(end[0], 1) << "a won game";
    EXPECT_EQ(end[1], 1) << "a lost game";
    EXPECT_EQ(end[2], 1) << "an abandoned game";
    EXPECT_LT(end[3], kDefaultBestTime) << "a best time";
    ASSERT_EQ(OpenStore(), end);

    std::mt19937 random(kSeed);
    std::uniform_int_distribution<std::int64_t> moment(0, length.count());
    std::optional<Figures> saved = OpenStore();
    int kills = 0;
    int runs = 0;
    // Kills that came after a save and before the game could show it.
    int betweenSaveAndDump = 0;
    while (kills < kills_) {
        const GameRun run = Launch(std::chrono::microseconds(moment(random)));
        ++runs;
        kills += run.killed;
        // What the run last showed was saved, and the store holds that or one game more.
        Figures shown = saved.value_or(Defaults());
        for (const json& dump : run.dumps) {
            const Figures next = FromDump(dump);
            ASSERT_TRUE(OneStepAtMost(shown, next)) << "run " << runs << ": the game itself lost a count";
            shown = next;
        }
        const std::optional<Figures> now = OpenStore();
        if (!now) {
            ASSERT_FALSE(saved) << "run " << runs << ": the statistics vanished";
            continue;
        }
        ASSERT_TRUE(OneStepAtMost(shown, *now))
            << "run " << runs << " killed " << run.killed << ": the store is not what the game last showed";
        betweenSaveAndDump += *now != shown;
        saved = now;
    }
    RecordProperty("kills", kills);
    RecordProperty("runs", runs);
    RecordProperty("killsBetweenSaveAndDump", betweenSaveAndDump);
    std::cout << kills << " kills in " << runs << " runs, " << betweenSaveAndDump
              << " of them after a save the game had not shown yet\n";
}

}  // namespace
}  // namespace voxtrench
