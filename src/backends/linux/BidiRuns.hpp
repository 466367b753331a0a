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
// algorithm (FriBidi's), the line's own direction set by its first letter that has one, left to
// right when none has.
std::vector<DirectionRun> VisualRuns(std::u32string_view line);

}  // namespace voxtrench
