#pragma once

#include <chrono>
#include <cstdint>

#include "engine/SingletonComponent.hpp"
#include "field/Array3.hpp"

namespace voxtrench {

// The answer map: where the mines of the current game lie.
class MinesPositionManager final : public engine::SingletonComponent<MinesPositionManager> {
public:
    // Empty until the first placement of the run.
    Array3<bool> answerMinesMap;

    // Places the current level's mines, none on the cursor cell or its face neighbours: in the
    // classic mode from the shared random source, in the added modes the board their key names.
    void SetMines();
    std::int32_t GetAroundMinesSum(std::int32_t x, std::int32_t y, std::int32_t z) const;
    std::int32_t GetDistanceFromCursor(std::int32_t x, std::int32_t y, std::int32_t z) const;

    // The seed of the run's first no-guess board; each later one takes the next number. A seeded
    // run gives its own, so that it replays its boards; on a player's device it is the clock's.
    void SeedBoards(std::uint64_t seed) { nextBoardSeed_ = seed; }

private:
    std::uint64_t nextBoardSeed_ =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
};

}  // namespace voxtrench
