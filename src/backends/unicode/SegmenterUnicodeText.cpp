#include <emscripten/emscripten.h>

#include "engine/UnicodeText.hpp"

// The segmenter and the pattern are made once; the ends are counted in UTF-8 bytes, as the
// engine keeps its text.
// clang-format off
EM_JS(int, voxtrench_grapheme_ends, (const char* text, int length, int* ends), {
    if (!Module.voxtrenchGraphemes) Module.voxtrenchGraphemes = new Intl.Segmenter(undefined, {granularity: "grapheme"});
    var count = 0;
    var at = 0;
    for (var piece of Module.voxtrenchGraphemes.segment(UTF8ToString(text, length))) {
        at += lengthBytesUTF8(piece.segment);
        HEAP32[(ends >> 2) + count] = at;
        ++count;
    }
    return count;
});

EM_JS(int, voxtrench_is_invisible, (int codePoint), {
    if (!Module.voxtrenchInvisible) {
        Module.voxtrenchInvisible = new RegExp(
            "^[\\\\p{White_Space}\\\\p{Cc}\\\\p{Cf}\\\\p{Zs}\\\\p{Zl}\\\\p{Zp}\\\\p{Default_Ignorable_Code_Point}]$", "u");
    }
    return Module.voxtrenchInvisible.test(String.fromCodePoint(codePoint)) ? 1 : 0;
});
// clang-format on

namespace voxtrench::engine::UnicodeText {

std::vector<std::size_t> GraphemeEnds(std::string_view text) {
    // There are never more characters than bytes.
    std::vector<int> ends(text.size());
    const int count = voxtrench_grapheme_ends(text.data(), static_cast<int>(text.size()), ends.data());
    return {ends.begin(), ends.begin() + count};
}

bool IsInvisible(char32_t codePoint) {
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return true;
    return voxtrench_is_invisible(static_cast<int>(codePoint)) != 0;
}

}  // namespace voxtrench::engine::UnicodeText
