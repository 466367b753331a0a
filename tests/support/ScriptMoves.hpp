#pragma once

#include <array>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace voxtrench::testing {

// Lines of headless scripts that play a game from what a dump after its first dig shows.

// Presses that walk the cursor from `from` to `to` on an unturned cube, where UP_X adds one to x.
inline std::string Walk(std::array<int, 3>& from, const std::array<int, 3>& to, int edge) {
    static const char* const kUp[] = {"UP_X", "UP_Y", "UP_Z"};
    std::string presses;
    for (int axis = 0; axis < 3; ++axis) {
        const int steps = ((to[axis] - from[axis]) % edge + edge) % edge;
        for (int i = 0; i < steps; ++i)
            presses += std::string("press ") + kUp[axis] + "\n";
    }
    from = to;
    return presses;
}

// The cell of a dump's board string at `index`: x outermost, z innermost.
inline std::array<int, 3> CellAt(std::size_t index, int edge) {
    const int i = static_cast<int>(index);
    return {i / (edge * edge), (i / edge) % edge, i % edge};
}

// From the first dig at (0, 0, 0): a DIG on every safe cell clears the cube (a DIG on a dug cell
// with no flags around it does nothing).
inline std::string DigEverySafeCell(const nlohmann::json& afterFirstDig) {
    const int edge = afterFirstDig["board"]["edge"];
    const std::string mines = afterFirstDig["board"]["mines"];
    std::array<int, 3> cursor{0, 0, 0};
    std::string script;
    for (std::size_t i = 0; i < mines.size(); ++i) {
        if (mines[i] == '1') continue;
        script += Walk(cursor, CellAt(i, edge), edge) + "press DIG\n";
    }
    return script;
}

inline std::string StepOnAMine(const nlohmann::json& afterFirstDig) {
    const int edge = afterFirstDig["board"]["edge"];
    const std::string mines = afterFirstDig["board"]["mines"];
    std::array<int, 3> cursor{0, 0, 0};
    return Walk(cursor, CellAt(mines.find('1'), edge), edge) + "press DIG\n";
}

}  // namespace voxtrench::testing
