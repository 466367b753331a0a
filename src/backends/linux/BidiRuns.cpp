/*
 * Splits a line into stretches of equal embedding level and puts them in drawing order. FriBidi
 * supplies a level for each character, VisualRuns groups neighbours with the same level, and
 * Reorder permutes the groups. Only the order of runs changes: their positions still refer to the
 * stored line, and the characters inside a right-to-left run are not reversed here.
 */
#include "backends/linux/BidiRuns.hpp"

#include <fribidi.h>

#include <algorithm>

namespace voxtrench {
namespace {

struct LevelRun {
    DirectionRun run;
    FriBidiLevel level;
};

// Reverses, from the highest level down to the lowest odd one, every stretch of runs at that
// level or above: the algorithm's rule for the order of a line's runs.
void Reorder(std::vector<LevelRun>& runs) {
    int highest = 0;
    // Starts above any level, so a line without right-to-left runs skips the loop below.
    int lowestOdd = FRIBIDI_BIDI_MAX_EXPLICIT_LEVEL + 2;
    for (const LevelRun& run : runs) {
        highest = std::max<int>(highest, run.level);
        if (FRIBIDI_LEVEL_IS_RTL(run.level)) lowestOdd = std::min<int>(lowestOdd, run.level);
    }
    // With runs A to E at levels 0, 1, 2, 1, 0, level 2 reverses C alone and level 1 turns B C D
    // into D C B, giving A D C B E.
    for (int level = highest; level >= lowestOdd; --level) {
        for (auto first = runs.begin(); first != runs.end();) {
            if (first->level < level) {
                ++first;
                continue;
            }
            auto last = std::find_if(first, runs.end(), [&](const LevelRun& run) { return run.level < level; });
            std::reverse(first, last);
            first = last;
        }
    }
}

}  // namespace

BidiLine VisualRuns(std::u32string_view line) {
    if (line.empty()) return {};
    const auto length = static_cast<FriBidiStrIndex>(line.size());
    const auto* characters = reinterpret_cast<const FriBidiChar*>(line.data());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    fribidi_get_bidi_types(characters, length, types.data());
    fribidi_get_bracket_types(characters, length, types.data(), brackets.data());
    // Neutral asks FriBidi to find the direction from the text; the call writes the result back
    // here.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    // Zero means failure; the whole line then becomes one left-to-right run, so it can still be
    // drawn.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0) {
        return {{{0, line.size(), false}}, false};
    }
    std::vector<LevelRun> runs;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Levels are compared, not directions: 1 and 3 both read right to left but reorder
        // differently.
        if (runs.empty() || runs.back().level != levels[i]) {
            runs.push_back({{i, 0, FRIBIDI_LEVEL_IS_RTL(levels[i]) != 0}, levels[i]});
        }
        ++runs.back().run.length;
    }
    Reorder(runs);
    BidiLine visual{{}, FRIBIDI_IS_RTL(direction) != 0};
    for (const LevelRun& run : runs)
        visual.runs.push_back(run.run);
    return visual;
}

}  // namespace voxtrench
