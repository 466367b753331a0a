/*
 * Builds the online store when its settings can be read, and otherwise, or when that fails, the
 * device's own.
 */
#include "app/session/ObjectStoreChoice.hpp"

#include "backends/rest/RestObjectStore.hpp"
#include "backends/rest/RestObjectStoreSettings.hpp"
#include "engine/Log.hpp"

namespace voxtrench {

std::unique_ptr<ObjectStore> ChooseObjectStore(const Settings& settings,
                                               const std::function<std::unique_ptr<HttpTransport>()>& http,
                                               const std::function<std::unique_ptr<ObjectStore>()>& device) {
    if (const auto online = RestObjectStoreSettings::Read(settings)) {
        try {
            // http() is called inside the try, so a client that cannot start ends in the device
            // store. Exceptions not derived from std::runtime_error go on to the caller.
            return std::make_unique<RestObjectStore>(*online, http());
        } catch (const std::runtime_error& error) {
            engine::Log::Warning(std::string("online ranking off, the ranking stays on this device: ") + error.what());
        }
    }
    return device();
}

}  // namespace voxtrench
