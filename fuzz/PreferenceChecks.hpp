#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/PreferencesStore.hpp"

namespace voxtrench::fuzz {

// The keys the game keeps: the sixteen statistics and one ranking board's kept id.
inline constexpr const char* kPreferenceKeys[] = {"WinSum_Easy",
                                                  "LoseSum_Easy",
                                                  "QuitSum_Easy",
                                                  "BestTime_Easy",
                                                  "WinSum_Normal",
                                                  "LoseSum_Normal",
                                                  "QuitSum_Normal",
                                                  "BestTime_Normal",
                                                  "WinSum_Hard",
                                                  "LoseSum_Hard",
                                                  "QuitSum_Hard",
                                                  "BestTime_Hard",
                                                  "BestTime_Expert",
                                                  "WinSum_Expert",
                                                  "LoseSum_Expert",
                                                  "QuitSum_Expert",
                                                  "board_Ranking_Easy_objectId"};

// What a key holds, read through every typed getter; a fallback nobody stores marks "absent".
struct Seen {
    bool present;
    std::int32_t number;
    std::uint32_t realBits;
    std::string text;
    bool operator==(const Seen&) const = default;
};

// What each of the kept keys holds, in the order of the list.
std::vector<Seen> Look(const PreferencesStore& store);

}  // namespace voxtrench::fuzz
