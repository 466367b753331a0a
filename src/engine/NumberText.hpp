#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace voxtrench::engine {

// Decimal text of numbers, the same on every build (the web build's library has no
// floating-point to_chars and from_chars) and in every locale.

// The shortest text that reads back as exactly `value`: "30", "0.1", "1e+300".
std::string ShortestText(double value);

// The same digits written out without an exponent, as a person reads a number: "500000", "0.001".
std::string DecimalText(double value);

// The value of `text` when all of it is one decimal number: an optional minus sign, digits with an
// optional fraction, an optional exponent. Anything else, spaces included, reads as nothing.
std::optional<double> ReadDecimal(std::string_view text);

}  // namespace voxtrench::engine
