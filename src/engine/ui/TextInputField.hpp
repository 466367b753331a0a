#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/Component.hpp"

namespace voxtrench::engine {

class TextLabel;

// A one-line field the player types into. Typed text is cleaned on the way in: control, line
// and paragraph separator and direction characters are dropped, and the length is bounded twice,
// in the characters the eye sees (grapheme clusters: a flag, an accented letter, a family emoji
// are one each) and in bytes, for one character may hold any number of marks. A character is
// never cut in two.
class TextInputField final : public Component {
public:
    std::size_t characterLimit = 16;
    std::size_t byteLimit = 256;
    TextLabel* textLabel = nullptr;
    TextLabel* placeholder = nullptr;
    bool focused = false;

    const std::string& Text() const { return text_; }
    // Replaces the text with the cleaned form of `text`.
    void SetText(std::string_view text);
    // Appends what the player typed, cleaned.
    void Type(std::string_view typed);
    // Removes the last character, whole.
    void Backspace();

    // The cleaned form of arbitrary bytes: valid UTF-8 only, none of the dropped characters, the
    // most whole characters from the start that are at most `characters` and `bytes` long.
    static std::string Clean(std::string_view text, std::size_t characters, std::size_t bytes);
    // Whether the text has no character that shows: only spaces, format, direction or other
    // invisible characters, or nothing at all.
    static bool ShowsNothing(std::string_view text);

    void LateUpdate(float dt) override;
    // The caret of a focused field blinks.
    Motion Moves() const override { return focused ? Motion::Ambient : Motion::Still; }

private:
    std::string text_;
};

}  // namespace voxtrench::engine
