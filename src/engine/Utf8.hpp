#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace voxtrench::engine {

// The replacement character stands in for every byte that does not start a valid sequence, so
// that whatever a player types or a file holds can still be drawn.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The length of the UTF-8 sequence that starts at `text[at]`, with its code point, or 0 when the
// bytes there are no valid sequence (overlong, a surrogate, beyond U+10FFFF or cut short).
std::size_t DecodeUtf8At(std::string_view text, std::size_t at, char32_t& codePoint);
// The code points of `text`, each byte of an invalid sequence read as the replacement character.
std::vector<char32_t> DecodeUtf8(std::string_view text);
// One code point as UTF-8; one that cannot be encoded gives the replacement character.
std::string EncodeUtf8(char32_t codePoint);

}  // namespace voxtrench::engine
