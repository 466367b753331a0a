/*
 * Writes "Ver." and the application's version into the label once, at start.
 */
#include "ui/VersionText.hpp"

#include "platform/SystemInfo.hpp"

namespace voxtrench {

void VersionText::Start() {
    textComponent->text = "Ver." + systemInfo->ApplicationVersion();
}

}  // namespace voxtrench
