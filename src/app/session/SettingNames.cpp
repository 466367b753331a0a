/*
 * Gathers into one list the setting names known to the game's configuration, the house
 * advertisements, the online store, the log and the motion setting. A setting read elsewhere must
 * be added here to count as known.
 */
#include "app/session/SettingNames.hpp"

#include "backends/houseads/HouseAdSettings.hpp"
#include "backends/rest/RestObjectStoreSettings.hpp"
#include "core/GameConfigSettings.hpp"
#include "ui/DebugLogSetting.hpp"
#include "ui/MotionSetting.hpp"

namespace voxtrench {

std::vector<std::string_view> SettingNames() {
    std::vector<std::string_view> names = GameConfigSettingNames();
    names.insert(names.end(), kHouseAdSettingNames.begin(), kHouseAdSettingNames.end());
    names.insert(names.end(), {RestObjectStoreSettings::kAddress, RestObjectStoreSettings::kApplicationId,
                               RestObjectStoreSettings::kRestKey, kLogSetting, kMotionSetting});
    return names;
}

}  // namespace voxtrench
