/*
 * Copies the figures of four levels from GameResultsManager into the labels of the records panel.
 * Set pairs each level's labels with its figures, and Write turns one such pair into text, working
 * out the try count, which is not read from the manager.
 */
#include "records/GameRecordCanvas/GameRecordSetter.hpp"

#include <cstdint>
#include <string>

#include "core/GameConverter.hpp"
#include "engine/Log.hpp"
#include "records/GameResultsManager.hpp"

namespace voxtrench::GameRecordCanvas {
namespace {

struct Labels {
    engine::TextLabel* trySum;
    engine::TextLabel* winSum;
    engine::TextLabel* loseSum;
    engine::TextLabel* quitSum;
    engine::TextLabel* bestTime;
};

// With 3 wins, 5 losses and 2 quits the try label reads "( TRY : 10 )".
void Write(const Labels& labels, std::int32_t win, std::int32_t lose, std::int32_t quit,
           float bestTime) {
    // Summed wide: three counts near the top of their range must not wrap into a negative try
    // count.
    const std::int64_t tries = std::int64_t{win} + lose + quit;
    labels.trySum->text = "( TRY : " + std::to_string(tries) + " )";
    labels.winSum->text = std::to_string(win);
    labels.loseSum->text = std::to_string(lose);
    labels.quitSum->text = std::to_string(quit);
    labels.bestTime->text = GameConverter::ConvertToString(TimeSpan::FromSeconds(bestTime));
}

}  // namespace

void GameRecordSetter::Set() {
    engine::Log::Info("Set");
    const auto* r = GameResultsManager::Instance();
    // Without a results manager the labels keep the text they had.
    if (r == nullptr)
        return;
    // Labels and figures are matched by position alone, so two swapped counts would still compile
    // and show under the wrong heading.
    Write({TrySumText_Easy, WinSumText_Easy, LoseSumText_Easy, QuitSumText_Easy, BestTimeText_Easy},
          r->winSum_Easy, r->loseSum_Easy, r->quitSum_Easy, r->bestTime_Easy);
    Write({TrySumText_Normal, WinSumText_Normal, LoseSumText_Normal, QuitSumText_Normal,
           BestTimeText_Normal},
          r->winSum_Normal, r->loseSum_Normal, r->quitSum_Normal, r->bestTime_Normal);
    Write({TrySumText_Hard, WinSumText_Hard, LoseSumText_Hard, QuitSumText_Hard, BestTimeText_Hard},
          r->winSum_Hard, r->loseSum_Hard, r->quitSum_Hard, r->bestTime_Hard);
    Write({TrySumText_Expert, WinSumText_Expert, LoseSumText_Expert, QuitSumText_Expert,
           BestTimeText_Expert},
          r->winSum_Expert, r->loseSum_Expert, r->quitSum_Expert, r->bestTime_Expert);
}

}  // namespace voxtrench::GameRecordCanvas
