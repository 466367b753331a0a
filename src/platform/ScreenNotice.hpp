#pragma once

#include <optional>
#include <string>

namespace voxtrench {

// A short message the desktop shows over the game for a few seconds, for what a phone would
// show in a system sheet.
class ScreenNotice {
public:
    static constexpr double kSeconds = 4.0;

    void Show(std::string text, double now) {
        text_ = std::move(text);
        until_ = now + kSeconds;
    }
    // The message to show at `now`, or empty.
    const std::string& At(double now) const { return now < until_ ? text_ : empty_; }
    // Seconds from `now` until the message shown goes; none while none shows.
    std::optional<double> GoesIn(double now) const {
        return now < until_ ? std::optional<double>(until_ - now) : std::nullopt;
    }

private:
    std::string text_;
    std::string empty_;
    double until_ = 0.0;
};

}  // namespace voxtrench
