/*
 * Reads three optional settings as text, parses them strictly and passes them to the service's
 * load delay and its two failure plans. Each setting stands alone: a missing one is skipped
 * silently, and a bad one is warned about without stopping the others.
 */
#include "backends/houseads/HouseAdSettings.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace voxtrench {
namespace {

constexpr double kLongestLoadDelay = 3600.0;

template <class T>
std::optional<T> ParseEntire(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "3x" is refused by the position,
    // and empty text or an overflowing number by the error.
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// Emscripten's libc++ reads no floating point with from_chars. strtod reads more forms (blanks
// before, a sign, hexadecimal), which are refused first, so both read the same numbers.
template <>
std::optional<double> ParseEntire<double>(const std::string& text) {
    // The filter checks characters, not form: "-" or "1e" gets through and is refused below, where
    // strtod stops short of the end.
    if (text.empty() || text.find_first_not_of("0123456789.-eE") != std::string::npos) return std::nullopt;
    char* stop = nullptr;
    // strtod sets errno on overflow but never clears it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    const double value = std::strtod(text.c_str(), &stop);
    if (errno == ERANGE || stop != text.c_str() + text.size()) return std::nullopt;
    return value;
}

void ApplyLoadDelay(HouseAdService& service, const Settings& settings) {
    auto text = settings.Get(kHouseAdLoadDelay);
    if (!text) return;
    auto seconds = ParseEntire<double>(*text);
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0 || *seconds > kLongestLoadDelay) {
        settings.Warn(kHouseAdLoadDelay, "is not a number of seconds from 0 to 3600; the delay stays");
        return;
    }
    service.SetLoadDelay(*seconds);
}

// "2" plans two failures, while "-1" parses as a number but is still warned about and changes
// nothing.
void ApplyFailures(FailurePlan& plan, const Settings& settings, std::string_view name) {
    auto text = settings.Get(name);
    if (!text) return;
    if (*text == "none") {
        plan.Clear();
    } else if (*text == "all") {
        plan.FailAll(HouseAdService::kNoFill);
    } else if (auto count = ParseEntire<int>(*text); count && *count >= 0) {
        plan.FailNext(*count, HouseAdService::kNoFill);
    } else {
        settings.Warn(name, "is not none, all or a count of loads; the loads are left as they were");
    }
}

}  // namespace

void ApplyHouseAdSettings(HouseAdService& service, const Settings& settings) {
    ApplyLoadDelay(service, settings);
    ApplyFailures(service.BannerFailures(), settings, kHouseAdBannerFailures);
    ApplyFailures(service.InterstitialFailures(), settings, kHouseAdInterstitialFailures);
}

}  // namespace voxtrench
