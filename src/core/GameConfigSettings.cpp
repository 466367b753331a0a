/*
 * Copies chosen settings over GameConfig's text fields. A table pairs each setting name with a
 * pointer to its member, and both ApplySettings and GameConfigSettingNames walk it, so one new row
 * makes a text setting both read and listed. The device list is handled beside the table.
 */
#include "core/GameConfigSettings.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace voxtrench {
namespace {

using TextField = std::string GameConfig::*;

// Kept out of the table because its field is a vector of strings, which a TextField cannot point
// to.
constexpr std::string_view kTestDeviceIds = "TestDeviceIDs";

constexpr std::array<std::pair<std::string_view, TextField>, 16> kTextSettings{{
    {"AppID_Android", &GameConfig::AppID_Android},
    {"AppID_iOS", &GameConfig::AppID_iOS},
    {"BannerTestAdUnitID_Android", &GameConfig::BannerTestAdUnitID_Android},
    {"BannerTestAdUnitID_iOS", &GameConfig::BannerTestAdUnitID_iOS},
    {"BannerAdUnitID_Android", &GameConfig::BannerAdUnitID_Android},
    {"BannerAdUnitID_iOS", &GameConfig::BannerAdUnitID_iOS},
    {"ShareUrl_Android", &GameConfig::ShareUrl_Android},
    {"PrivacyPolicyUrl", &GameConfig::PrivacyPolicyUrl},
    {"InterstitialTestAdUnitID_Android", &GameConfig::InterstitialTestAdUnitID_Android},
    {"InterstitialAdUnitID_Android", &GameConfig::InterstitialAdUnitID_Android},
    {"InterstitialAdUnitID_iOS", &GameConfig::InterstitialAdUnitID_iOS},
    {"PackageName", &GameConfig::PackageName},
    {"AppStoreId", &GameConfig::AppStoreId},
    {"BugReportUrl", &GameConfig::BugReportUrl},
    {"ShareUrl_IOS", &GameConfig::ShareUrl_IOS},
    {"BannerAdUnitID_Android_Test", &GameConfig::BannerAdUnitID_Android_Test},
}};

// Cuts at commas, trims spaces and tabs and drops blank items: "a, ,b " gives "a" and "b", and an
// empty text gives an empty list.
std::vector<std::string> SplitList(std::string_view text) {
    std::vector<std::string> items;
    while (true) {
        const auto comma = text.find(',');
        // With no comma left, the position is npos and substr takes the whole rest.
        const auto item = text.substr(0, comma);
        const auto first = item.find_first_not_of(" \t");
        if (first != std::string_view::npos) {
            items.emplace_back(item.substr(first, item.find_last_not_of(" \t") - first + 1));
        }
        if (comma == std::string_view::npos) return items;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

void ApplySettings(GameConfig& config, const Settings& settings) {
    for (const auto& [name, field] : kTextSettings) {
        // An absent setting leaves the field alone; a present one is moved in even when empty.
        if (auto value = settings.Get(name)) config.*field = std::move(*value);
    }
    if (auto devices = settings.Get(kTestDeviceIds)) config.TestDeviceIDs = SplitList(*devices);
}

// The views refer to string literals, so they stay valid after the vector is gone.
std::vector<std::string_view> GameConfigSettingNames() {
    std::vector<std::string_view> names{kTestDeviceIds};
    for (const auto& [name, field] : kTextSettings)
        names.push_back(name);
    return names;
}

}  // namespace voxtrench
