#pragma once

#include <functional>
#include <memory>

#include "backends/rest/HttpTransport.hpp"
#include "platform/ObjectStore.hpp"
#include "platform/Settings.hpp"

namespace voxtrench {

// The ranking goes online, through the build's own HTTP client, when a store address is
// configured; else, or when that client cannot start (it throws std::runtime_error), it is a
// board of this device, in the device's own store.
std::unique_ptr<ObjectStore> ChooseObjectStore(const Settings& settings,
                                               const std::function<std::unique_ptr<HttpTransport>()>& http,
                                               const std::function<std::unique_ptr<ObjectStore>()>& device);

}  // namespace voxtrench
