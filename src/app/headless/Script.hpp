#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace voxtrench {

// One line of a headless script.
struct ScriptCommand {
    enum class Kind {
        Press,
        Panel,
        RankingName,
        RankingSend,
        RankingClose,
        AdClose,
        Tap,
        Hold,
        Drag,
        Wait,
        Frames,
        Dump
    };

    Kind kind = Kind::Dump;
    int line = 0;
    // Press: the button's name. Panel: the panel's name and its button's name. RankingName: the text.
    std::string target;
    std::string argument;
    double seconds = 0.0;
    long frames = 0;
    // Tap and Hold: a point in the screen's pixels, x then y down from the top left. Drag: from
    // the first point to the second.
    std::array<float, 4> pixels{};
};

struct ScriptError {
    int line = 0;
    std::string message;
};

using ScriptParse = std::variant<std::vector<ScriptCommand>, ScriptError>;

// Whether the panel of that name has a button of that name: what a script may press.
using PanelButtonCheck = std::function<bool(std::string_view panel, std::string_view button)>;

// Reads a whole script. Every name is checked here, so a script with a bad line runs nothing.
ScriptParse ParseScript(std::string_view text, const PanelButtonCheck& isPanelButton);
// The same, with the game's own panels.
ScriptParse ParseScript(std::string_view text);

}  // namespace voxtrench
