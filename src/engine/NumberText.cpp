#include "engine/NumberText.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace voxtrench::engine {
namespace {

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Moves `at` past a run of digits and tells whether there was one.
bool SkipDigits(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at > start;
}

bool IsDecimal(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') ++at;
    const bool whole = SkipDigits(text, at);
    bool fraction = false;
    if (at < text.size() && text[at] == '.') {
        ++at;
        fraction = SkipDigits(text, at);
    }
    if (!whole && !fraction) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (!SkipDigits(text, at)) return false;
    }
    return at == text.size();
}

// Writes the significant digits `digits` (no point) times ten to `exponent` without an exponent.
std::string FixedText(bool negative, const std::string& digits, int exponent) {
    std::string text;
    if (exponent < 0) {
        text = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto point = static_cast<std::size_t>(exponent) + 1;
        text = digits.size() <= point ? digits + std::string(point - digits.size(), '0')
                                      : digits.substr(0, point) + "." + digits.substr(point);
    }
    return negative ? "-" + text : text;
}

// The fewest significant digits that read back as exactly `value`, in scientific form.
std::string ShortestScientific(double value) {
    char scientific[40];
    for (int precision = 0; precision <= 16; ++precision) {
        std::snprintf(scientific, sizeof scientific, "%.*e", precision, value);
        if (std::strtod(scientific, nullptr) == value) break;
    }
    return scientific;
}

// The digits of a scientific text written out in full.
std::string Unfolded(const std::string& scientific) {
    const bool negative = scientific[0] == '-';
    const std::size_t e = scientific.find('e');
    std::string digits = scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    std::erase(digits, '.');
    return FixedText(negative, digits, std::atoi(scientific.c_str() + e + 1));
}

std::optional<std::string> NonFiniteText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    return std::nullopt;
}

}  // namespace

std::string ShortestText(double value) {
    if (const auto text = NonFiniteText(value)) return *text;
    const std::string scientific = ShortestScientific(value);
    // Like the standard's shortest form: plain digits unless the exponent form is shorter.
    const std::string fixed = Unfolded(scientific);
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

std::string DecimalText(double value) {
    if (const auto text = NonFiniteText(value)) return *text;
    return Unfolded(ShortestScientific(value));
}

std::optional<double> ReadDecimal(std::string_view text) {
    if (!IsDecimal(text)) return std::nullopt;
    const std::string copy(text);
    return std::strtod(copy.c_str(), nullptr);
}

}  // namespace voxtrench::engine
