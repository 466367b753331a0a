// Two copies of the game on one data folder, as two windows would be: both read the statistics
// before either saves, and each saves its own game. Both games must be kept, and what was there
// before them.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/headless/HeadlessRunner.hpp"
#include "backends/sqlite/SqlitePreferencesStore.hpp"
#include "support/ScriptMoves.hpp"
#include "support/TempFolder.hpp"

// POSIX leaves this declaration to the program. It hands the test's own environment on to the
// copies.
extern char** environ;

namespace voxtrench {
namespace {

using nlohmann::json;

// Far above anything the two games could add, so a save that lost the earlier figure would show.
constexpr int kEarlierQuits = 3001;

// Plays the script inside the test process and returns the dump taken after it, from which the
// moves of both scripts are worked out.
json AfterFirstDig(const std::string& script) {
    RunnerOptions options;
    // Must match the --seed given to the copies, or their mines would lie elsewhere.
    options.session.seed = 5;
    std::istringstream in(script + "dump\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunHeadless(options, in, out, err), 0) << err.str();
    std::istringstream lines(out.str());
    std::string last;
    // The script dumps once before the dig too, so only the last line printed is kept.
    for (std::string line; std::getline(lines, line);)
        last = line;
    return json::parse(last);
}

// One copy of the game, playing its script on the folder; its dumps are read as it prints them.
class Copy {
public:
    // Starts the game with its standard output joined to a pipe, and keeps the reading end.
    Copy(const std::string& executable, const std::string& dataDir, const std::string& script) {
        int out[2];
        EXPECT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&files, out[0]);
        const char* const argv[] = {executable.c_str(), "--headless", "--seed",       "5",    "--data-dir",
                                    dataDir.c_str(),    "--script",   script.c_str(), nullptr};
        EXPECT_EQ(posix_spawn(&pid_, executable.c_str(), &files, nullptr, const_cast<char**>(argv), environ), 0);
        posix_spawn_file_actions_destroy(&files);
        // The test must give up its own writing end, or reading would never meet the end of the
        // output after the copy exits.
        close(out[1]);
        out_ = fdopen(out[0], "r");
    }
    // The pipe is closed before the wait, so a copy still printing cannot block on a full pipe
    // while the test waits for it. After Exit the pid is -1 and there is nothing to wait for.
    ~Copy() {
        if (out_) std::fclose(out_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    // Waits for one whole line. Output that has ended or is no JSON gives a discarded value
    // instead of an exception, which is_object then reports as false.
    json NextDump() {
        std::string line;
        for (int c = 0; out_ && (c = std::fgetc(out_)) != EOF && c != '\n';)
            line += static_cast<char>(c);
        return json::parse(line, nullptr, false);
    }

    // Waits for the copy to end and gives its exit code, or -1 when it did not exit normally, as
    // after a signal.
    int Exit() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    std::FILE* out_ = nullptr;
};

TEST(TwoCopiesTest, TwoCopiesOnOneFolderKeepBothGamesAndWhatWasThere) {
    const char* executable = std::getenv("VOXTRENCH_EXECUTABLE");
    if (executable == nullptr) GTEST_SKIP() << "VOXTRENCH_EXECUTABLE names no game to run";
    testing::TempFolder folder;
    const auto data = folder.Path() / "data";
    std::filesystem::create_directories(data);
    const auto file = data / SqlitePreferencesStore::kFileName;
    {
        // The block ends this store's life before the lock is taken and the copies start.
        SqlitePreferencesStore earlier(file);
        earlier.SetInt("QuitSum_Easy", kEarlierQuits);
        earlier.Save();
    }

    // The same seed and the same frames up to the first dig give both copies the same mines.
    const std::string start = "wait 2\ndump\npress BACKGROUND\nwait 2\npress DIG\n";
    const json mines = AfterFirstDig(start);
    const auto won = folder.Path() / "won.txt";
    const auto lost = folder.Path() / "lost.txt";
    // The unnamed stream is closed at the end of the statement, so the script is complete on disk
    // before a copy opens it.
    std::ofstream(won) << start << testing::DigEverySafeCell(mines) << "dump\n";
    std::ofstream(lost) << start << testing::StepOnAMine(mines) << "dump\n";

    // Holding the file's write lock keeps both saves waiting until both copies have read it.
    sqlite3* lock = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &lock), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first write.
    ASSERT_EQ(sqlite3_exec(lock, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Copy winner(executable, data.string(), won.string());
    Copy loser(executable, data.string(), lost.string());
    for (Copy* copy : {&winner, &loser}) {
        // The dump from before the first dig. Having it from both copies proves both have loaded,
        // so the lock can go.
        const json loaded = copy->NextDump();
        ASSERT_TRUE(loaded.is_object());
        EXPECT_EQ(loaded["results"]["quitSum_Easy"], kEarlierQuits) << "read what was there";
        EXPECT_EQ(loaded["results"]["winSum_Easy"], 0) << "read before the other copy saved";
        EXPECT_EQ(loaded["results"]["loseSum_Easy"], 0);
    }
    // Nothing was written under the lock; ending the transaction lets the saves through.
    sqlite3_exec(lock, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(lock);

    const json afterWin = winner.NextDump();
    const json afterLoss = loser.NextDump();
    // Both processes must have ended before the file is read for the final figures.
    EXPECT_EQ(winner.Exit(), 0);
    EXPECT_EQ(loser.Exit(), 0);
    EXPECT_EQ(afterWin["results"]["winSum_Easy"], 1);
    EXPECT_EQ(afterLoss["results"]["loseSum_Easy"], 1);
    const SqlitePreferencesStore stored(file);
    EXPECT_EQ(stored.GetInt("WinSum_Easy", 0), 1);
    EXPECT_EQ(stored.GetInt("LoseSum_Easy", 0), 1);
    EXPECT_EQ(stored.GetInt("QuitSum_Easy", 0), kEarlierQuits);
    EXPECT_EQ(stored.GetFloat("BestTime_Easy", 0.0f), static_cast<float>(afterWin["results"]["bestTime_Easy"]));
    // Below the starting value, so a time was really stored.
    EXPECT_LT(stored.GetFloat("BestTime_Easy", 0.0f), 5999.999f);
}

}  // namespace
}  // namespace voxtrench
