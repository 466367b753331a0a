// Writes a preferences file, a ranking file and the web's page storage as the game writes them,
// into the folders the fuzz targets take as their corpora: FuzzSeeds CORPUS_FOLDER.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "backends/browser/DeviceObjectStore.hpp"
#include "backends/browser/StoragePreferencesStore.hpp"
#include "backends/sqlite/SqliteObjectStore.hpp"
#include "backends/sqlite/SqlitePreferencesStore.hpp"
#include "support/MemoryKeyValueStorage.hpp"

namespace {

using voxtrench::CloudObject;
using voxtrench::ObjectStore;
using voxtrench::PreferencesStore;
using voxtrench::SqliteObjectStore;
using voxtrench::SqlitePreferencesStore;

// The counter runs on through the levels, so no two statistics share a value: Easy gets 1, 2 and
// 3, and its best time is 12.345 times the already advanced 4, about 49.38; Normal gets 4, 5 and
// 6.
void FillPreferences(PreferencesStore& store) {
    const char* const levels[] = {"Easy", "Normal", "Hard", "Expert"};
    int count = 1;
    for (const char* level : levels) {
        store.SetInt(std::string("WinSum_") + level, count++);
        store.SetInt(std::string("LoseSum_") + level, count++);
        store.SetInt(std::string("QuitSum_") + level, count++);
        store.SetFloat(std::string("BestTime_") + level, 12.345f * static_cast<float>(count));
    }
    store.SetString("board_Ranking_Easy_objectId", "a1B2c3D4e5");
    store.Save();
}

// The score is divided by three after each save and not reset between boards: Ranking_Easy gets
// 123456789, 41152263 and 13717421, Ranking_Normal goes on with about 4572473.67.
// WebStorageFuzz.cpp saves the first of these scores again to meet a tie, so change both together.
void FillRanking(ObjectStore& store) {
    const char* const names[] = {"No Name", "ぷれいやー", "#1"};
    double score = 123456789.0;
    for (const char* className : {"Ranking_Easy", "Ranking_Normal"}) {
        for (const char* name : names) {
            auto object = std::make_shared<CloudObject>(className);
            object->Set("name", std::string(name));
            object->Set("score", score);
            score /= 3.0;
            store.Save(object);
        }
    }
    store.Poll();
}

void WritePreferences(const std::filesystem::path& file) {
    SqlitePreferencesStore store(file);
    FillPreferences(store);
}

void WriteRanking(const std::filesystem::path& file) {
    SqliteObjectStore store(file, 7);
    FillRanking(store);
}

// Every entry as its key and its value, each ended by a NUL byte.
void WriteWebStorage(const std::filesystem::path& file) {
    // Both stores write into this one storage, because the web target opens both on a single
    // input.
    voxtrench::testing::MemoryKeyValueStorage storage;
    voxtrench::StoragePreferencesStore preferences(storage);
    FillPreferences(preferences);
    voxtrench::DeviceObjectStore ranking(storage, 7);
    FillRanking(ranking);
    std::ofstream out(file, std::ios::binary);
    // StorageOf in WebStorageFuzz.cpp splits at these NUL bytes, so a NUL inside a key or value
    // would shift the pairs after it.
    for (const auto& [key, value] : storage.entries)
        out << key << '\0' << value << '\0';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: FuzzSeeds CORPUS_FOLDER\n");
        return 2;
    }
    const std::filesystem::path corpus = argv[1];
    std::filesystem::create_directories(corpus / "PreferencesStoreFuzz");
    std::filesystem::create_directories(corpus / "ObjectStoreFuzz");
    std::filesystem::create_directories(corpus / "WebStorageFuzz");
    const auto preferences = corpus / "PreferencesStoreFuzz" / "seed-statistics";
    const auto ranking = corpus / "ObjectStoreFuzz" / "seed-boards";
    // The stores open a file that already exists and go on from its contents, so the files of an
    // earlier run must go first. Removing a missing file is no error, and the web seed needs no
    // removal since its stream truncates the file.
    std::filesystem::remove(preferences);
    std::filesystem::remove(ranking);
    WritePreferences(preferences);
    WriteRanking(ranking);
    WriteWebStorage(corpus / "WebStorageFuzz" / "seed-statistics-and-boards");
    return 0;
}
