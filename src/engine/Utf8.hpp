#pragma once

#include <cstddef>
#include <string_view>

namespace voxtrench::engine {

// The length of the UTF-8 sequence that starts at `text[at]`, with its code point, or 0 when the
// bytes there are no valid sequence (overlong, a surrogate, beyond U+10FFFF or cut short).
std::size_t DecodeUtf8At(std::string_view text, std::size_t at, char32_t& codePoint);

}  // namespace voxtrench::engine
