#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "services/IScore.hpp"

namespace voxtrench {

enum class ScoreOrder : std::int32_t { OrderByAscending, OrderByDescending };

// One ranking board: its caption, the store class that holds its entries and how its scores
// read and sort.
struct RankingInfo {
    std::string BoardName = "ハイスコアランキング";
    std::string ClassName = "HiScore";
    ScoreType Type = ScoreType::Number;
    ScoreOrder Order = ScoreOrder::OrderByAscending;
    std::string CustomFormat;

    // A score of this board's type read back from the store's text, or null when the text is
    // not such a number.
    std::unique_ptr<IScore> BuildScore(const std::string& scoreText) const;
};

}  // namespace voxtrench
