/*
 * Checks the browser preferences store against an in-memory key-value storage whose entries a test
 * can read, change or refuse. Values are set in the store, encoded as text with a type tag, and
 * reach the storage under a prefixed key at Save or Update. Tests look at both sides, since the
 * store's own view and the stored entries may differ until a save succeeds. Other tabs are played
 * by a second store on the same storage or by SetFromAnotherTab, and the last test follows such a
 * change into the results component.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "backends/browser/StoragePreferencesStore.hpp"
#include "core/CurrentLevelManager.hpp"
#include "core/GameConfig.hpp"
#include "core/GameDigSumManager.hpp"
#include "core/GameTimeManager.hpp"
#include "engine/Log.hpp"
#include "engine/Runtime.hpp"
#include "records/GameResultsManager.hpp"
#include "support/MemoryKeyValueStorage.hpp"

namespace voxtrench {
namespace {

using testing::MemoryKeyValueStorage;

// Gives the key as it stands in the storage. Tests that look at entries directly need it, while
// calls on the store take the bare key.
std::string Stored(std::string_view key) {
    return std::string(StoragePreferencesStore::kKeyPrefix) + std::string(key);
}

TEST(StoragePreferencesStoreTest, EveryValueComesBackFromANewStoreBitForBit) {
    const float floats[] = {0.0f,
                            -0.0f,
                            5999.999f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            std::bit_cast<float>(0x7fc00123u)};
    // Declared outside the block so that it outlives the first store. The second store can then
    // get its values only from these entries.
    MemoryKeyValueStorage storage;
    {
        StoragePreferencesStore store(storage);
        for (std::size_t i = 0; i < std::size(floats); ++i)
            store.SetFloat("f" + std::to_string(i), floats[i]);
        store.SetInt("min", std::numeric_limits<std::int32_t>::min());
        store.SetInt("max", std::numeric_limits<std::int32_t>::max());
        // The text contains a colon and a line break of its own, so decoding may treat only the
        // colon after the type tag as a separator.
        store.SetString("name", "名前 😀 a:b\nc");
        store.SetString("empty", "");
        store.Save();
    }
    StoragePreferencesStore reloaded(storage);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(reloaded.GetFloat("f" + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(floats[i]));
    }
    EXPECT_EQ(reloaded.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reloaded.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(reloaded.GetString("name"), "名前 😀 a:b\nc");
    EXPECT_TRUE(reloaded.HasKey("empty"));
    EXPECT_EQ(reloaded.GetString("empty", "fallback"), "");
}

TEST(StoragePreferencesStoreTest, NothingReachesTheStorageBeforeSave) {
    MemoryKeyValueStorage storage;
    StoragePreferencesStore store(storage);
    store.SetInt("WinSum_Easy", 3);
    // The new value is visible through the store but not yet in the storage; Save is what turns it
    // into the entry "i:3".
    EXPECT_TRUE(storage.entries.empty());
    EXPECT_EQ(store.GetInt("WinSum_Easy"), 3);
    store.Save();
    EXPECT_EQ(storage.entries.at(Stored("WinSum_Easy")), "i:3");
}

// Values are not converted: the text "12" does not read as 12, nor the integer 12 as a float or a
// text. This holds before any save, and HasKey ignores the type.
TEST(StoragePreferencesStoreTest, AValueOfAnotherTypeReadsAsTheFallback) {
    MemoryKeyValueStorage storage;
    StoragePreferencesStore store(storage);
    store.SetString("s", "12");
    store.SetInt("i", 12);
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetFloat("i", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("i", "none"), "none");
    EXPECT_TRUE(store.HasKey("s"));
    EXPECT_FALSE(store.HasKey("missing"));
}

TEST(StoragePreferencesStoreTest, UnreadableEntriesAreLeftAloneAndReadAsMissing) {
    // An integer must fill the rest of the text, without spaces or trailing letters, and fit 32
    // bits; 99999999999 is above 2147483647. A float needs exactly eight hex digits, so seven,
    // nine or a g fail. An unknown tag or a missing colon fails too. Each text serves as its own
    // key.
    const char* unreadable[] = {"",          "i",          "i:",          "i:12x", "i: 12", "i:99999999999",
                                "f:3f80000", "f:3f80000g", "f:3f8000000", "x:1",   "s",     "12"};
    MemoryKeyValueStorage storage;
    for (const char* text : unreadable)
        storage.entries[Stored(text)] = text;
    storage.entries[Stored("good")] = "i:7";
    // It has no prefix, so it belongs to someone else on the same storage. It is not readable
    // through the store and does not count towards the 12 in the message.
    storage.entries["someone else's"] = "i:1";
    // Must exist before the store is built, so that a message logged while the entries are loaded
    // is caught.
    engine::LogCapture log;
    StoragePreferencesStore store(storage);
    for (const char* text : unreadable) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(store.HasKey(text));
        EXPECT_EQ(storage.entries.at(Stored(text)), text);
    }
    EXPECT_EQ(store.GetInt("good"), 7);
    EXPECT_FALSE(store.HasKey("someone else's"));
    // The 12 is the number of texts in the list above, so adding a case there means changing this
    // message too.
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Error,
        "preferences: 12 stored entries could not be read; they are left as they are and read as missing"));
}

TEST(StoragePreferencesStoreTest, AWriteTheBrowserRefusesIsKeptAndWrittenAtTheNextSave) {
    MemoryKeyValueStorage storage;
    StoragePreferencesStore store(storage);
    store.SetInt("LoseSum_Hard", 4);
    store.SetInt("WinSum_Hard", 1);
    // Only one of the two keys is refused, which shows that the save goes on past a refusal and
    // still writes the other.
    storage.refusedKeys = {Stored("LoseSum_Hard")};
    engine::LogCapture log;
    store.Save();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "preferences: the browser refused 1 writes; they are kept and tried again at the next save"));
    EXPECT_EQ(storage.entries.at(Stored("WinSum_Hard")), "i:1");
    EXPECT_FALSE(storage.entries.contains(Stored("LoseSum_Hard")));
    EXPECT_EQ(store.GetInt("LoseSum_Hard"), 4);

    storage.refusedKeys.clear();
    // Changes the entry behind the store's back as a marker. If the next save wrote WinSum_Hard
    // again, the entry would return to "i:1".
    storage.entries[Stored("WinSum_Hard")] = "i:1000";
    store.Save();
    EXPECT_EQ(storage.entries.at(Stored("LoseSum_Hard")), "i:4");
    EXPECT_EQ(storage.entries.at(Stored("WinSum_Hard")), "i:1000") << "what was saved is not written again";
}

// Reads and writes through the store it is given, so inside Update the sum starts from the value
// Update provides and not from one the caller read earlier.
void AddOneToWins(PreferencesStore& store) {
    store.SetInt("WinSum_Easy", store.GetInt("WinSum_Easy", 0) + 1);
}

// Both stores start with no wins. The first makes it 1, the second 2, and the first again 3. A
// store that counted from its own last known value would write 1 or 2 again and lose a win.
TEST(StoragePreferencesStoreTest, AnUpdateAddsToWhatAnotherTabStored) {
    MemoryKeyValueStorage storage;
    StoragePreferencesStore first(storage);
    StoragePreferencesStore second(storage);
    ASSERT_TRUE(first.Update(AddOneToWins));
    ASSERT_TRUE(second.Update(AddOneToWins));
    ASSERT_TRUE(first.Update(AddOneToWins));
    EXPECT_EQ(storage.entries.at(Stored("WinSum_Easy")), "i:3");
    EXPECT_EQ(first.GetInt("WinSum_Easy"), 3);
}

TEST(StoragePreferencesStoreTest, AnUpdateTheBrowserRefusesInPartTakesBackWhatItWrote) {
    MemoryKeyValueStorage storage;
    storage.entries[Stored("WinSum_Easy")] = "i:5";
    StoragePreferencesStore store(storage);
    storage.refusedKeys = {Stored("WinSum_Normal")};
    engine::LogCapture log;
    // Raises an existing entry from 5 to 6, adds a new one, and sets one that the storage refuses.
    // Undoing the update therefore needs both a restored value and a removed key.
    const bool saved = store.Update([](PreferencesStore& s) {
        AddOneToWins(s);
        s.SetInt("LoseSum_Easy", 1);
        s.SetInt("WinSum_Normal", 1);
    });
    EXPECT_FALSE(saved);
    // Comparing the whole map also catches a stray entry that checks of single keys would miss.
    EXPECT_EQ(storage.entries, (std::map<std::string, std::string>{{Stored("WinSum_Easy"), "i:5"}}))
        << "what was there is put back, what was not is taken away";
    EXPECT_EQ(store.GetInt("WinSum_Easy"), 5) << "nor is the change kept here";
    EXPECT_FALSE(store.HasKey("LoseSum_Easy"));
    EXPECT_EQ(log.Lines().size(), 1u);

    storage.refusedKeys.clear();
    // Starts from 5 again and gives 6. A change left over from the refused update would have made
    // it 7.
    ASSERT_TRUE(store.Update(AddOneToWins));
    EXPECT_EQ(storage.entries.at(Stored("WinSum_Easy")), "i:6") << "added once, not twice";
}

TEST(StoragePreferencesStoreTest, WhatAnotherTabSavesIsTakenInAndSaid) {
    MemoryKeyValueStorage storage;
    StoragePreferencesStore store(storage);
    int told = 0;
    // The counter is captured by reference. It goes to 1 for the readable value and to 2 for the
    // unreadable one, since both change what the store answers.
    store.OnChangedElsewhere([&told] { ++told; });
    storage.SetFromAnotherTab(Stored("WinSum_Easy"), "i:4");
    EXPECT_EQ(store.GetInt("WinSum_Easy"), 4);
    storage.SetFromAnotherTab(Stored("WinSum_Easy"), "not a value");
    EXPECT_FALSE(store.HasKey("WinSum_Easy")) << "unreadable, it reads as missing";
    storage.SetFromAnotherTab("someone else's", "i:1");
    EXPECT_EQ(told, 2) << "told of the game's own entries only";

    store.SetString("name", "ada");
    // The incoming text is well formed and has the game's prefix, so the unsaved local value is
    // the only reason it is not taken.
    storage.SetFromAnotherTab(Stored("name"), "s:bob");
    EXPECT_EQ(store.GetString("name"), "ada") << "this tab's unsaved change stands";
}

TEST(StoragePreferencesStoreTest, TheResultsShowWhatAnotherTabSaved) {
    testing::MemoryKeyValueStorage storage;
    StoragePreferencesStore store(storage);
    engine::Runtime runtime;
    engine::Node& node = runtime.CreateScene("Tab").CreateNode("Holders");
    node.AddComponent<GameConfig>();
    node.AddComponent<CurrentLevelManager>();
    node.AddComponent<GameDigSumManager>();
    node.AddComponent<GameTimeManager>();
    auto& results = node.AddComponent<GameResultsManager>();
    // Set before the first frame, so the component already has its store when the runtime first
    // runs it.
    results.preferences = &store;
    runtime.Frame(0.0f);
    // Gives this tab a result of its own. The last check expects it to survive when the other
    // tab's sums are taken in.
    results.Lose();
    storage.SetFromAnotherTab(Stored("WinSum_Easy"), "i:2");
    // Uses the store's own encoding rather than a hand-written bit pattern. 12.5 is exact in
    // binary, so the plain comparison below is sound.
    storage.SetFromAnotherTab(Stored("BestTime_Easy"), StoragePreferencesStore::Encode(12.5f));
    EXPECT_EQ(results.winSum_Easy, 2);
    EXPECT_EQ(results.bestTime_Easy, 12.5f);
    EXPECT_EQ(results.loseSum_Easy, 1);
}

}  // namespace
}  // namespace voxtrench
