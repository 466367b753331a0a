/*
 * Looks boards up by position and checks that their store classes are distinct. Both report
 * problems to the log and leave the boards unchanged.
 */
#include "services/RankingBoards.hpp"

#include <map>

#include "engine/Log.hpp"

namespace voxtrench {

// Returns a copy of the board. With four boards, ids 0 to 3 pass; an empty list refuses even 0 and
// logs two errors.
std::optional<RankingInfo> RankingBoards::GetRankingInfo(int id) const {
    if (items.empty())
        engine::Log::Error("ランキング設定が１つも見つかりませんでした。");
    const int count = static_cast<int>(items.size());
    if (id < 0 || id >= count) {
        engine::Log::Error("存在しないランキングIDが指定されました。指定可能[0~" +
                           std::to_string(count - 1) + "] 指定[" + std::to_string(id) + "]");
        return std::nullopt;
    }
    return items[static_cast<std::size_t>(id)];
}

void RankingBoards::CheckDuplicateClassName() const {
    std::map<std::string, int> uses;
    for (const RankingInfo& info : items)
        ++uses[info.ClassName];
    // The first name, in the boards' order, that more than one board uses.
    for (const RankingInfo& info : items) {
        // Walking the items rather than the map makes the reported name follow board order instead
        // of alphabetical order.
        if (uses[info.ClassName] > 1) {
            engine::Log::Error("いくつかのRanking設定でClassNameが重複しています。ClassName=[" +
                               info.ClassName + "]");
            return;
        }
    }
}

}  // namespace voxtrench
