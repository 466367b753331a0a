#include "app/session/ObjectStoreChoice.hpp"

#include "backends/rest/RestObjectStore.hpp"
#include "backends/rest/RestObjectStoreSettings.hpp"

namespace voxtrench {

std::unique_ptr<ObjectStore> ChooseObjectStore(const Settings& settings,
                                               const std::function<std::unique_ptr<HttpTransport>()>& http,
                                               const std::function<std::unique_ptr<ObjectStore>()>& device) {
    if (const auto online = RestObjectStoreSettings::Read(settings))
        return std::make_unique<RestObjectStore>(*online, http());
    return device();
}

}  // namespace voxtrench
