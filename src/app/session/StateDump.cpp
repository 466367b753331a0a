/*
 * Writes the state kept in the game's holders as one JSON object. DumpHolders is the way in: it
 * reads the single values itself and takes the timer, animation flags, board and results from a
 * helper each. The holders are reached through Instance() and used at once, so they must exist
 * before a dump is made. Nothing is changed by it.
 */
#include "app/session/StateDump.hpp"

#include <string>

#include "core/EnumNames.hpp"
#include "core/GameConverter.hpp"
#include "core/GameTimeManager.hpp"
#include "core/Holders.hpp"
#include "core/ModeNames.hpp"
#include "field/CurrentCursorManager.hpp"
#include "field/CurrentMineFieldManager.hpp"
#include "field/MinesPositionManager.hpp"
#include "records/GameResultsManager.hpp"

namespace voxtrench {
namespace {

using nlohmann::json;

// Gives the time twice: passedTime as the timer holds it, and text as the converter writes the
// timer's score.
json DumpTimer() {
    const GameTimeManager& timer = *GameTimeManager::Instance();
    return {{"on", timer.isOn},
            {"passedTime", timer.passedTime},
            {"text", GameConverter::ConvertToString(timer.GetTimeScore())}};
}

json DumpAnimating() {
    const AnimatingStateManager& flags = *AnimatingStateManager::Instance();
    json animating = json::object();
    // kFlags pairs each name with a pointer to a member, and flags.*flag reads that member. A flag
    // added to kFlags therefore shows up in the dump without a change here.
    for (const auto& [name, flag] : AnimatingStateManager::kFlags)
        animating[name] = flags.*flag;
    return animating;
}

// Cells as letters, x outermost and z innermost, so that a board reads the same in every dump.
json DumpBoard() {
    const CurrentMineFieldManager& field = *CurrentMineFieldManager::Instance();
    std::string states;
    for (const MineFieldCurrentState state : field.mineFieldCurrentStatesMap) {
        // Any state other than DIGGED and FLAG is written as U. With an edge of 3, the cell x, y,
        // z stands at index 9x + 3y + z, so cell 1, 0, 2 is the letter at index 11.
        states += state == MineFieldCurrentState::DIGGED ? 'D' : state == MineFieldCurrentState::FLAG ? 'F' : 'U';
    }
    // Stays null while the answer map is empty, which keeps "no mines laid out yet" apart from a
    // board whose cells are all 0.
    json mines = nullptr;
    if (const auto& answer = MinesPositionManager::Instance()->answerMinesMap; !answer.Empty()) {
        std::string cells;
        for (const bool mine : answer)
            cells += mine ? '1' : '0';
        mines = cells;
    }
    return {{"edge", field.mineFieldCurrentStatesMap.GetLength(0)},
            {"states", states},
            {"mines", mines},
            {"flagsSum", field.GetFlagsSum()}};
}

json DumpResults() {
    const GameResultsManager& r = *GameResultsManager::Instance();
    return {{"winSum_Easy", r.winSum_Easy},       {"loseSum_Easy", r.loseSum_Easy},
            {"quitSum_Easy", r.quitSum_Easy},     {"bestTime_Easy", r.bestTime_Easy},
            {"winSum_Normal", r.winSum_Normal},   {"loseSum_Normal", r.loseSum_Normal},
            {"quitSum_Normal", r.quitSum_Normal}, {"bestTime_Normal", r.bestTime_Normal},
            {"winSum_Hard", r.winSum_Hard},       {"loseSum_Hard", r.loseSum_Hard},
            {"quitSum_Hard", r.quitSum_Hard},     {"bestTime_Hard", r.bestTime_Hard},
            {"winSum_Expert", r.winSum_Expert},   {"loseSum_Expert", r.loseSum_Expert},
            {"quitSum_Expert", r.quitSum_Expert}, {"bestTime_Expert", r.bestTime_Expert}};
}

}  // namespace

json DumpHolders() {
    const CurrentCursorManager& cursor = *CurrentCursorManager::Instance();
    const CurrentModeManager& mode = *CurrentModeManager::Instance();
    // The three cursor numbers become a JSON array, since the library makes an object only from
    // pairs that begin with a string.
    json holders = {{"scene", EnumName(CurrentSceneManager::Instance()->CurrentScene)},
                    {"mode", ModeName(mode.CurrentMode)},
                    {"level", EnumName(CurrentLevelManager::Instance()->CurrentLevel)},
                    {"cursor", {cursor.pointX, cursor.pointY, cursor.pointZ}},
                    {"angle", static_cast<int>(CurrentMineFieldManager::Instance()->mineFieldCurrentRotateAngle)},
                    {"digSum", GameDigSumManager::Instance()->DigSum},
                    {"isNewRecord", LastGameResultManager::Instance()->isNewRecord},
                    {"bgmOn", CurrentBgmSettingManager::Instance()->isBgmOn},
                    {"timer", DumpTimer()},
                    {"animating", DumpAnimating()},
                    {"board", DumpBoard()},
                    {"results", DumpResults()}};
    // The date key exists in DAILY mode only; in other modes it is absent, not null.
    if (mode.CurrentMode == GameMode::DAILY) holders["date"] = mode.dailyDate.Text();
    return holders;
}

}  // namespace voxtrench
