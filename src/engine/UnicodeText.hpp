#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace voxtrench::engine::UnicodeText {

// What the engine asks of Unicode's own tables, never written out by hand. Each build links the
// library it has: utf8proc natively, the browser's Intl.Segmenter and property escapes on the page.

// The byte offsets, in increasing order, at which the user-perceived characters (extended grapheme
// clusters) of valid UTF-8 text end; the last is text.size(), and empty text has none.
std::vector<std::size_t> GraphemeEnds(std::string_view text);

// Whether a code point shows nothing by itself: a space, a control, a format or direction
// character, or another that Unicode says to ignore by default (a filler, a variation selector).
bool IsInvisible(char32_t codePoint);

}  // namespace voxtrench::engine::UnicodeText
