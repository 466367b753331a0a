/*
 * Looks up a board by id, wraps the raw time or number in a score carrying that board's format,
 * and keeps both for the ranking screen before loading its scene. The overloads that take an id
 * end in the one that takes a board, where the types are compared. A refused score leaves
 * CurrentRanking and LastScore as they were.
 */
#include "services/RankingLoader.hpp"

#include <stdexcept>
#include <typeinfo>

#include "engine/Log.hpp"
#include "engine/NumberText.hpp"
#include "engine/Runtime.hpp"
#include "engine/TypeName.hpp"
#include "services/NumberScore.hpp"
#include "services/RankingSceneName.hpp"
#include "services/TimeScore.hpp"

namespace voxtrench {
namespace {

std::string TypeText(ScoreType type) {
    return type == ScoreType::Time ? "Time" : "Number";
}

}  // namespace

RankingLoader::~RankingLoader() {
    // The runtime may already be gone when this runs, so it is asked for only while it exists.
    if (engine::Runtime::Exists()) engine::Runtime::Current().ReleaseSingle(typeid(RankingLoader), *this);
}

RankingLoader* RankingLoader::Instance() {
    RankingLoader* instance = engine::Runtime::Exists() ? engine::Runtime::Current().Single<RankingLoader>() : nullptr;
    if (instance == nullptr) engine::Log::Error(engine::TypeName<RankingLoader>() + "is nothing");
    return instance;
}

void RankingLoader::Start() {
    if (RankingBoards) RankingBoards->CheckDuplicateClassName();
}

std::optional<RankingInfo> RankingLoader::Board(int boardId) const {
    // With no boards set, an empty list answers instead, so any id is treated like an unknown one.
    static const voxtrench::RankingBoards kNoBoards;
    return (RankingBoards ? *RankingBoards : kNoBoards).GetRankingInfo(boardId);
}

void RankingLoader::SendScoreAndShowRanking(TimeSpan time, int boardId) {
    const auto board = Board(boardId);
    if (!board) return;
    SendScoreAndShowRanking(std::make_shared<TimeScore>(time, board->CustomFormat), *board);
}

void RankingLoader::SendScoreAndShowRanking(double score, int boardId) {
    const auto board = Board(boardId);
    if (!board) return;
    SendScoreAndShowRanking(std::make_shared<NumberScore>(score, board->CustomFormat), *board);
}

void RankingLoader::SendScoreAndShowRanking(std::shared_ptr<const IScore> score, const RankingInfo& board) {
    engine::Log::Info(engine::DecimalText(score->Value()));
    if (board.Type != score->Type()) {
        engine::Log::Info(TypeText(board.Type));
        engine::Log::Info(TypeText(score->Type()));
        throw std::invalid_argument("スコアの型が違います。");
    }
    // Set before the load, because the screen reads both when it starts.
    CurrentRanking = board;
    LastScore = std::move(score);
    GetRuntime().LoadScene(kRankingSceneName);
}

}  // namespace voxtrench
