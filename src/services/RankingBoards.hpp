#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/RankingInfo.hpp"

namespace voxtrench {

// The ranking boards of the game; a board id is an index into `items`.
struct RankingBoards {
    std::vector<RankingInfo> items;

    // The board with this id, or none (logged) when there is no such board.
    std::optional<RankingInfo> GetRankingInfo(int id) const;
    // Logs the first class name that two boards share: their entries would mix in the store.
    void CheckDuplicateClassName() const;
};

}  // namespace voxtrench
