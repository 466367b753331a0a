// Kills the headless game with SIGKILL at random moments while it wins, loses, quits and deletes
// records, always on the same data folder, and after every kill opens the statistics the way the
// next launch would. The script is known, so every state the game commits is known beforehand
// from where the run started: the store must hold exactly one of them, the last one the game
// showed or the one after it. A kill may cost the game in flight, never what was saved before it,
// and never half a save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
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
#include "backends/sqlite/SqlitePreferencesStore.hpp"
#include "engine/Log.hpp"
#include "support/ScriptMoves.hpp"
#include "support/TempFolder.hpp"

extern char** environ;

namespace voxtrench {
namespace {

using nlohmann::json;

constexpr std::uint64_t kSeed = 5;
constexpr int kDefaultKills = 200;
// A kill lands inside the run about five times in six; far more runs than kills means the kills
// no longer land, and the test stops rather than launching the game without end.
constexpr int kRunsPerKill = 20;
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

// What one save of the script commits: a game's end or the deletion of the records.
struct Save {
    enum class Kind { Win, Lose, Quit, Delete } kind;
    // A win's clear time, as the best time keeps it.
    float seconds = 0.0f;
};

Figures Committed(Figures figures, const Save& save) {
    // EASY's four statistics come first.
    switch (save.kind) {
        case Save::Kind::Win:
            figures[0] += 1;
            figures[3] = std::min(figures[3], static_cast<double>(save.seconds));
            break;
        case Save::Kind::Lose:
            figures[1] += 1;
            break;
        case Save::Kind::Quit:
            figures[2] += 1;
            break;
        case Save::Kind::Delete:
            figures = Defaults();
            break;
    }
    return figures;
}

// Every state a run of the script commits, in order, from the one it starts on.
std::vector<Figures> CommittedStates(const Figures& start, const std::vector<Save>& saves) {
    std::vector<Figures> states{start};
    for (const Save& save : saves)
        states.push_back(Committed(states.back(), save));
    return states;
}

// The clear time a dump shows, "mm:ss:mmm", as seconds narrowed like a best time.
float ClearSeconds(const json& dump) {
    const std::string text = dump["timer"]["text"];
    int minutes = 0;
    int seconds = 0;
    int milliseconds = 0;
    EXPECT_EQ(std::sscanf(text.c_str(), "%d:%d:%d", &minutes, &seconds, &milliseconds), 3) << text;
    return static_cast<float>((minutes * 60'000 + seconds * 1000 + milliseconds) / 1000.0);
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
std::string PlayThreeGames(std::string script, std::vector<Save::Kind>& saves) {
    saves.insert(saves.end(), {Save::Kind::Win, Save::Kind::Lose, Save::Kind::Quit});
    const std::string enter = "press BACKGROUND\nwait 2\npress DIG\n";
    script += enter;
    script += testing::DigEverySafeCell(LastDumpInProcess(script));
    script += "dump\nwait 1.1\nranking close\nwait 0.5\npress BACKGROUND\nwait 2\n" + enter;
    script += testing::StepOnAMine(LastDumpInProcess(script));
    script += "dump\nwait 0.5\npress BACKGROUND\nwait 2\n" + enter + "press BACK_TO_TITLE\ndump\nwait 2\n";
    return script;
}

std::string DeleteRecords(std::vector<Save::Kind>& saves) {
    saves.push_back(Save::Kind::Delete);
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
    // A run not killed ran the whole script and exited as the game does when all went well.
    bool exitedWell = false;
    std::chrono::microseconds length{};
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
        const auto started = std::chrono::steady_clock::now();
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
        run.length = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
        run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        run.exitedWell = WIFEXITED(status) && WEXITSTATUS(status) == 0;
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

TEST_F(CrashSafetyTest, AfterEveryKillTheStoreHoldsOneStateTheGameCommitted) {
    std::string script;
    std::vector<Save::Kind> kinds;
    {
        ScopedEnvironment noInterstitials(kNoInterstitials, "all");
        script = PlayThreeGames(PlayThreeGames("wait 2\n", kinds), kinds);
        script += DeleteRecords(kinds);
        script = PlayThreeGames(script, kinds);
    }
    WriteScript(script);
    ScopedEnvironment noInterstitials(kNoInterstitials, "all");

    // One whole run first: it must play exactly what was learnt, and it sets the range of the kills.
    const GameRun whole = Launch(std::nullopt);
    ASSERT_TRUE(whole.exitedWell) << "the game failed on its own";
    ASSERT_EQ(whole.dumps.size(), kinds.size()) << "one dump after each save";
    std::vector<Save> saves;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        saves.push_back({kinds[i], kinds[i] == Save::Kind::Win ? ClearSeconds(whole.dumps[i]) : 0.0f});
        if (kinds[i] == Save::Kind::Win) {
            ASSERT_GE(whole.dumps[i]["digSum"], 2) << "a win that sets a best time";
            ASSERT_LT(saves.back().seconds, kDefaultBestTime);
        }
    }
    std::vector<Figures> states = CommittedStates(Defaults(), saves);
    for (std::size_t i = 0; i < whole.dumps.size(); ++i) {
        ASSERT_EQ(FromDump(whole.dumps[i]), states[i + 1]) << "dump " << i << " shows what was committed";
    }
    ASSERT_EQ(OpenStore(), states.back());

    std::mt19937 random(kSeed);
    // The kills fall within the length of the last whole run, so they keep landing while the
    // machine speeds up or slows down.
    std::uniform_int_distribution<std::int64_t> moment(0, whole.length.count());
    int kills = 0;
    int runs = 0;
    // Kills that came after a save and before the game could show it.
    int betweenSaveAndDump = 0;
    while (kills < kills_) {
        const Figures start = OpenStore().value_or(Defaults());
        states = CommittedStates(start, saves);
        ASSERT_LT(runs, kRunsPerKill * kills_) << kills << " kills in " << runs << " runs: the kills no longer land";
        const GameRun run = Launch(std::chrono::microseconds(moment(random)));
        ++runs;
        kills += run.killed;
        if (!run.killed) {
            ASSERT_TRUE(run.exitedWell) << "run " << runs << ": the game failed on its own";
            moment = std::uniform_int_distribution<std::int64_t>(0, run.length.count());
        }
        ASSERT_LE(run.dumps.size(), saves.size());
        for (std::size_t i = 0; i < run.dumps.size(); ++i) {
            ASSERT_EQ(FromDump(run.dumps[i]), states[i + 1]) << "run " << runs << ", dump " << i;
        }
        // The game showed the state of its last dump after committing it; it may have committed
        // the next one before the kill, and nothing else.
        const std::size_t shown = run.dumps.size();
        const Figures now = OpenStore().value_or(Defaults());
        const bool next = shown + 1 < states.size() && now == states[shown + 1];
        ASSERT_TRUE(now == states[shown] || next) << "run " << runs << " killed " << run.killed << " after " << shown
                                                  << " dumps: the store holds no state the game committed there";
        betweenSaveAndDump += next && now != states[shown];
    }
    RecordProperty("kills", kills);
    RecordProperty("runs", runs);
    RecordProperty("killsBetweenSaveAndDump", betweenSaveAndDump);
    std::cout << kills << " kills in " << runs << " runs, " << betweenSaveAndDump
              << " of them after a save the game had not shown yet\n";
}

}  // namespace
}  // namespace voxtrench
