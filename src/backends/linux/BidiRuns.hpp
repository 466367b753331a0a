#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace voxtrench {

// A stretch of a line that reads one way, by its place in the line as stored.
struct DirectionRun {
    std::size_t start = 0;
    std::size_t length = 0;
    bool rightToLeft = false;
};

// The runs of one line in the order they are drawn, left to right, by Unicode's bidirectional
// algorithm (FriBidi's), and the line's own direction: its first letter's that has one, left to
// right when none has.
struct BidiLine {
    std::vector<DirectionRun> runs;
    bool rightToLeft = false;
};
BidiLine VisualRuns(std::u32string_view line);

}  // namespace voxtrench
