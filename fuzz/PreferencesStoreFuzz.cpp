// Opens whatever bytes lie in the preferences file, as after a crash, a full disk or a player's
// tinkering. Whatever the file held, the store must open, report at most one error, keep every
// value it accepted through a save, and keep the value saved.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "FuzzFolder.hpp"
#include "PreferenceChecks.hpp"
#include "backends/sqlite/SqlitePreferencesStore.hpp"
#include "engine/Log.hpp"

namespace voxtrench::fuzz {
namespace {

constexpr const char* kSavedKey = "WinSum_Easy";
constexpr std::int32_t kSavedValue = 424242;

std::size_t Errors(const engine::LogCapture& log) {
    std::size_t errors = 0;
    for (const auto& line : log.Lines())
        errors += line.level == engine::LogLevel::Error;
    return errors;
}

}  // namespace
}  // namespace voxtrench::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voxtrench;
    using namespace voxtrench::fuzz;
    const auto path = FuzzFolder::Write(SqlitePreferencesStore::kFileName, data, size);
    engine::LogCapture log;
    std::vector<Seen> before;
    {
        SqlitePreferencesStore store(path);
        const std::size_t errorsAtOpen = Errors(log);
        if (errorsAtOpen > 1) Fail("more than one error at open");
        before = Look(store);
        // Nothing here is busy, read-only or full: whatever the file held, the save goes through.
        if (!store.Update([](PreferencesStore& s) { s.SetInt(kSavedKey, kSavedValue); })) {
            Fail("the store could not save");
        }
        if (Errors(log) != errorsAtOpen) Fail("a save said something went wrong");
    }
    log.Take();
    SqlitePreferencesStore reopened(path);
    if (Errors(log) != 0) Fail("the file the store saved was not readable again");
    if (reopened.GetInt(kSavedKey, -1) != kSavedValue) Fail("the saved value was lost");
    const std::vector<Seen> after = Look(reopened);
    for (std::size_t i = 1; i < after.size(); ++i) {
        if (after[i] != before[i]) Fail(std::string("a save changed the untouched key ") + kPreferenceKeys[i]);
    }
    return 0;
}
