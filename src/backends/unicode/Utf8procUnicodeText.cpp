/*
 * Splits UTF-8 text into grapheme clusters and tells which code points show nothing, both from
 * utf8proc's tables. GraphemeEnds returns the byte offset just past each cluster, in rising order,
 * and gives an empty list for empty text.
 */
#include <utf8proc.h>

#include "engine/UnicodeText.hpp"

namespace voxtrench::engine::UnicodeText {

std::vector<std::size_t> GraphemeEnds(std::string_view text) {
    std::vector<std::size_t> ends;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_int32_t previous = -1;
    utf8proc_int32_t state = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        utf8proc_int32_t codePoint = -1;
        const auto length = utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(text.size() - at), &codePoint);
        // A byte that is no UTF-8 stands alone, so a caller's unchecked text still splits somewhere.
        if (length <= 0) codePoint = -1;
        if (previous >= 0 && (codePoint < 0 || utf8proc_grapheme_break_stateful(previous, codePoint, &state)))
            ends.push_back(at);
        // The bad byte gets an end of its own and the break state starts afresh. The bytes 'a',
        // 0xFF, 'b' give 1, 2, 3.
        if (codePoint < 0) {
            ends.push_back(++at);
            state = 0;
        } else {
            at += static_cast<std::size_t>(length);
        }
        previous = codePoint;
    }
    // The last cluster has no following break to close it; after a bad last byte, its end is
    // already in the list.
    if (previous >= 0) ends.push_back(text.size());
    return ends;
}

bool IsInvisible(char32_t codePoint) {
    const auto c = static_cast<utf8proc_int32_t>(codePoint);
    // Surrogates and values above 0x10FFFF have no properties to look up, so they count as
    // invisible.
    if (!utf8proc_codepoint_valid(c)) return true;
    switch (utf8proc_category(c)) {
        case UTF8PROC_CATEGORY_CC:
        case UTF8PROC_CATEGORY_CF:
        case UTF8PROC_CATEGORY_ZS:
        case UTF8PROC_CATEGORY_ZL:
        case UTF8PROC_CATEGORY_ZP:
            return true;
        default:
            return utf8proc_get_property(c)->ignorable;
    }
}

}  // namespace voxtrench::engine::UnicodeText
