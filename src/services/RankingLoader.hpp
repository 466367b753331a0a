#pragma once

#include <memory>
#include <optional>

#include "core/TimeSpan.hpp"
#include "engine/Component.hpp"
#include "services/IScore.hpp"
#include "services/RankingBoards.hpp"
#include "services/RankingInfo.hpp"

namespace voxtrench {

// Lives in the game scene and opens the "Ranking" scene on top of it for one board and one
// score, which the screen reads when it starts. It sends nothing: sending is the player's choice.
class RankingLoader final : public engine::Component {
public:
    std::shared_ptr<const voxtrench::RankingBoards> RankingBoards;
    std::optional<RankingInfo> CurrentRanking;
    std::shared_ptr<const IScore> LastScore;

    ~RankingLoader() override;

    // The loader of the loaded scenes, or null (logged) when there is none.
    static RankingLoader* Instance();

    void Start() override;

    void SendScoreAndShowRanking(TimeSpan time, int boardId);
    void SendScoreAndShowRanking(double score, int boardId);
    // Throws std::invalid_argument when the board does not hold scores of this type.
    void SendScoreAndShowRanking(std::shared_ptr<const IScore> score, const RankingInfo& board);

private:
    std::optional<RankingInfo> Board(int boardId) const;
};

}  // namespace voxtrench
