/*
 * Turns UTF-8 bytes into code points and a single code point back into bytes. Decoding takes a
 * length from the lead byte, checks and assembles the sequence, and on failure emits a replacement
 * and resumes one byte on. No input makes it throw for being malformed.
 */
#include "backends/gles/Utf8.hpp"

#include <array>

namespace voxtrench {
namespace {

// A stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and above gives 0, which DecodeOne
// refuses.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 0;
}

// The code point of the sequence at `text[i]` of `length` bytes, or none when it is malformed,
// overlong, a surrogate or out of range.
bool DecodeOne(std::string_view text, std::size_t i, std::size_t length, std::uint32_t& codePoint) {
    if (length == 0 || i + length > text.size()) return false;
    const auto lead = static_cast<unsigned char>(text[i]);
    // The mask strips the length bits from the lead: 0x1F, 0x0F or 0x07. For C3 A9 it leaves 3,
    // and the loop makes (3 << 6) | 0x29 = 0xE9.
    codePoint = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next >> 6) != 0x2) return false;
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    // Indexed by length, so C0 80, which decodes to 0, is refused as a two-byte form below 0x80.
    constexpr std::array<std::uint32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
    return codePoint >= kSmallest[length] && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

}  // namespace

std::vector<std::uint32_t> DecodeUtf8(std::string_view text) {
    std::vector<std::uint32_t> codePoints;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
        std::uint32_t codePoint = 0;
        if (DecodeOne(text, i, length, codePoint)) {
            codePoints.push_back(codePoint);
            i += length;
        } else {
            codePoints.push_back(kReplacementCharacter);
            // Skipping just one byte keeps valid text after a broken sequence: E2 41 gives a
            // replacement, then 'A'.
            ++i;
        }
    }
    return codePoints;
}

std::string EncodeUtf8(std::uint32_t codePoint) {
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = kReplacementCharacter;
    const auto byte = [](std::uint32_t value) { return static_cast<char>(value); };
    if (codePoint < 0x80) return {byte(codePoint)};
    if (codePoint < 0x800) return {byte(0xC0 | (codePoint >> 6)), byte(0x80 | (codePoint & 0x3F))};
    if (codePoint < 0x10000) {
        return {byte(0xE0 | (codePoint >> 12)), byte(0x80 | ((codePoint >> 6) & 0x3F)),
                byte(0x80 | (codePoint & 0x3F))};
    }
    return {byte(0xF0 | (codePoint >> 18)), byte(0x80 | ((codePoint >> 12) & 0x3F)),
            byte(0x80 | ((codePoint >> 6) & 0x3F)), byte(0x80 | (codePoint & 0x3F))};
}

}  // namespace voxtrench
