/*
 * Answers per-level questions about cube edge and mine count, and lowers counts that leave too
 * little room for the first dig. Awake runs the clamp once CheckInstance has accepted this
 * instance, so later readers of MinesSum see the lowered numbers.
 */
#include "core/GameConfig.hpp"

#include <algorithm>

#include "core/EnumNames.hpp"

namespace voxtrench {

void GameConfig::Awake() {
    if (CheckInstance()) ClampMineCounts();
}

std::int32_t GameConfig::FieldEdgeSum(GameLevel level) const {
    switch (level) {
        case GameLevel::EASY:
            return FieldEdgeSum_Easy;
        case GameLevel::NORMAL:
            return FieldEdgeSum_Normal;
        case GameLevel::HARD:
            return FieldEdgeSum_Hard;
        case GameLevel::EXPERT:
            return FieldEdgeSum_Expert;
    }
    return 0;
}

std::int32_t GameConfig::MinesSum(GameLevel level) const {
    switch (level) {
        case GameLevel::EASY:
            return MinesSum_Easy;
        case GameLevel::NORMAL:
            return MinesSum_Normal;
        case GameLevel::HARD:
            return MinesSum_Hard;
        case GameLevel::EXPERT:
            return MinesSum_Expert;
    }
    return 0;
}

// Gives write access to the same field MinesSum reads, and null for a value outside the four
// levels.
std::int32_t* GameConfig::MinesField(GameLevel level) {
    switch (level) {
        case GameLevel::EASY:
            return &MinesSum_Easy;
        case GameLevel::NORMAL:
            return &MinesSum_Normal;
        case GameLevel::HARD:
            return &MinesSum_Hard;
        case GameLevel::EXPERT:
            return &MinesSum_Expert;
    }
    return nullptr;
}

std::int32_t GameConfig::MaxMinesFor(std::int32_t edge) {
    // Without this, the formula below would go negative: edge 1 would give 1 - 7 = -6.
    if (edge <= 1) return 0;
    // The tightest spot keeps the cursor cell and as many face neighbours as a cell can have:
    // three on the corners of a 2-cube, six inside anything bigger.
    const std::int32_t keptFree = edge == 2 ? 4 : 7;
    // Edge 2 allows 8 - 4 = 4 mines and edge 3 allows 27 - 7 = 20, so the default counts of 3 and
    // 6 stay as they are.
    return edge * edge * edge - keptFree;
}

void GameConfig::ClampMineCounts() {
    for (GameLevel level : kLevels) {
        // The dereference relies on kLevels holding only levels that MinesField handles; a level
        // added there needs a case here too.
        std::int32_t& mines = *MinesField(level);
        const std::int32_t limit = MaxMinesFor(FieldEdgeSum(level));
        if (mines > limit) {
            engine::Log::Error("GameConfig: " + std::string(EnumName(level)) + " asks for " + std::to_string(mines) +
                               " mines, but a cube of edge " + std::to_string(FieldEdgeSum(level)) + " holds at most " +
                               std::to_string(limit) + " away from the first dig; using " + std::to_string(limit));
            mines = limit;
        }
    }
}

}  // namespace voxtrench
