#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace voxtrench {

// The replacement character stands in for every byte that does not start a valid sequence, so
// that whatever a player types or a file holds can still be drawn.
inline constexpr std::uint32_t kReplacementCharacter = 0xFFFD;

// The code points of `text`, read as UTF-8.
std::vector<std::uint32_t> DecodeUtf8(std::string_view text);
// One code point as UTF-8; one that cannot be encoded gives the replacement character.
std::string EncodeUtf8(std::uint32_t codePoint);

}  // namespace voxtrench
