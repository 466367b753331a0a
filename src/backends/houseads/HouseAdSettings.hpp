#pragma once

#include <array>
#include <string_view>

#include "backends/houseads/HouseAdService.hpp"
#include "platform/Settings.hpp"

namespace voxtrench {

// Sets the house ads' load delay and failures from the settings, so that every advertising rule can
// be tried without a network:
//   HouseAdLoadDelay = seconds from a load request to its event (0 to 3600)
//   HouseAdBannerFailures, HouseAdInterstitialFailures = none | all | how many coming loads fail
// A value that cannot be used is warned about and leaves the service as it was.
void ApplyHouseAdSettings(HouseAdService& service, const Settings& settings);

inline constexpr std::string_view kHouseAdLoadDelay = "HouseAdLoadDelay";
inline constexpr std::string_view kHouseAdBannerFailures = "HouseAdBannerFailures";
inline constexpr std::string_view kHouseAdInterstitialFailures = "HouseAdInterstitialFailures";
inline constexpr std::array<std::string_view, 3> kHouseAdSettingNames{kHouseAdLoadDelay, kHouseAdBannerFailures,
                                                                      kHouseAdInterstitialFailures};

}  // namespace voxtrench
