/*
 * Writes a number either through a display pattern or as its shortest plain text. For display, the
 * format is first split into prefix, digit counts and suffix, then the number is rounded and
 * trimmed to those counts. Saved text ignores the format, so a board's pattern never affects what
 * is stored.
 */
#include "services/NumberScore.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/NumberText.hpp"

namespace voxtrench {
namespace {

constexpr std::string_view kPatternCharacters = "0#.";

struct NumberPattern {
    std::string prefix;
    std::string suffix;
    int minimumIntegerDigits = 0;
    int requiredDecimals = 0;
    int optionalDecimals = 0;
};

// "0.## pts" gives one integer digit, two optional decimals and the suffix " pts". A '#' before
// the point counts for nothing, and other characters between the first and last pattern character
// are dropped.
NumberPattern ParsePattern(const std::string& format) {
    NumberPattern pattern;
    const auto first = format.find_first_of(kPatternCharacters);
    if (first == std::string::npos) {
        pattern.prefix = format;
        return pattern;
    }
    const auto last = format.find_last_of(kPatternCharacters);
    pattern.prefix = format.substr(0, first);
    pattern.suffix = format.substr(last + 1);
    bool afterPoint = false;
    for (char c : std::string_view(format).substr(first, last - first + 1)) {
        if (c == '.') afterPoint = true;
        if (c == '0') ++(afterPoint ? pattern.requiredDecimals : pattern.minimumIntegerDigits);
        if (c == '#' && afterPoint) ++pattern.optionalDecimals;
    }
    return pattern;
}

std::string ApplyPattern(double number, const NumberPattern& pattern) {
    const int decimals = pattern.requiredDecimals + pattern.optionalDecimals;
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::abs(number));
    std::string text = buffer;
    std::string integer = text.substr(0, text.find('.'));
    std::string fraction = decimals > 0 ? text.substr(text.find('.') + 1) : std::string();
    // Only optional zeros are trimmed: under "0.0#", 2.50 becomes "2.5" and 3.00 becomes "3.0".
    while (static_cast<int>(fraction.size()) > pattern.requiredDecimals && fraction.back() == '0') {
        fraction.pop_back();
    }
    // Under "#.##", 0.5 reads ".5"; zero leaves an empty body, which is written as "0" below.
    if (integer == "0" && pattern.minimumIntegerDigits == 0) integer.clear();
    if (static_cast<int>(integer.size()) < pattern.minimumIntegerDigits) {
        integer.insert(0, pattern.minimumIntegerDigits - integer.size(), '0');
    }
    // The minus sign needs a nonzero digit left after rounding: -0.001 under "0.00" reads "0.00".
    const bool negative =
        std::signbit(number) && std::any_of(buffer, buffer + text.size(), [](char c) { return c >= '1' && c <= '9'; });
    std::string body = (negative ? "-" : "") + integer + (fraction.empty() ? "" : "." + fraction);
    return pattern.prefix + (body.empty() ? "0" : body) + pattern.suffix;
}

}  // namespace

std::string NumberScore::DefaultText(double number) {
    return engine::ShortestText(number);
}

std::string NumberScore::TextForDisplay() const {
    // Infinity and NaN have no digits to fit into a pattern.
    if (format.empty() || !std::isfinite(score)) return DefaultText(score);
    return ApplyPattern(score, ParsePattern(format));
}

std::string NumberScore::TextForSave() const {
    return DefaultText(score);
}

}  // namespace voxtrench
