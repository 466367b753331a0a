/*
 * Checks that the chosen game mode survives between starts through the preferences store. One
 * suite fills the store under "mode" before the holders are built and looks at the mode the game
 * starts in; the other chooses a mode and looks at what was stored.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string_view>

#include "support/HolderFixture.hpp"

namespace voxtrench {
namespace {

struct Kept {
    std::string_view name;
    // Puts the store into the state under test; it runs before any holder of the test is built.
    std::function<void(PreferencesStore&)> store;
    GameMode mode;
};

void PrintTo(const Kept& kept, std::ostream* out) {
    *out << kept.name;
}

// What the store holds under the mode's key when the game starts.
class KeptModeTest : public testing::HolderFixture, public ::testing::WithParamInterface<Kept> {
protected:
    void SetUp() override {
        // The store is filled first because the test reads the mode straight after BuildHolders,
        // with no later step that could load it.
        GetParam().store(store);
        BuildHolders();
    }
};

TEST_P(KeptModeTest, GameStartsInTheModeKeptLastTime) {
    EXPECT_EQ(CurrentModeManager::Instance()->CurrentMode, GetParam().mode);
}

// Stored names must match exactly: the enumerator's spelling "NO_GUESS" is not "no-guess", so it
// falls back to CLASSIC, as does a number under the key.
INSTANTIATE_TEST_SUITE_P(
    Stores, KeptModeTest,
    ::testing::Values(Kept{"Nothing", [](PreferencesStore&) {}, GameMode::CLASSIC},
                      Kept{"NoGuess", [](PreferencesStore& s) { s.SetString("mode", "no-guess"); }, GameMode::NO_GUESS},
                      Kept{"Daily", [](PreferencesStore& s) { s.SetString("mode", "daily"); }, GameMode::DAILY},
                      Kept{"UnknownName", [](PreferencesStore& s) { s.SetString("mode", "NO_GUESS"); },
                           GameMode::CLASSIC},
                      Kept{"Number", [](PreferencesStore& s) { s.SetInt("mode", 1); }, GameMode::CLASSIC}),
    [](const ::testing::TestParamInfo<Kept>& info) { return std::string(info.param.name); });

using ModeChoiceTest = testing::HolderFixture;

TEST_F(ModeChoiceTest, ChoiceIsPlayedAndKeptByItsName) {
    CurrentModeManager::Instance()->Choose(GameMode::NO_GUESS);
    EXPECT_EQ(CurrentModeManager::Instance()->CurrentMode, GameMode::NO_GUESS);
    // No frame runs after Choose, so the choice must reach the store within the call.
    EXPECT_EQ(store.GetString("mode"), "no-guess");
}

}  // namespace
}  // namespace voxtrench
