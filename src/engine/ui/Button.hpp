#pragma once

#include <functional>
#include <vector>

#include "engine/Component.hpp"

namespace voxtrench::engine {

// Calls its listeners when pressed, unless it is not interactable.
class Button final : public CopyableComponent<Button> {
public:
    bool interactable = true;
    // The keyboard's focus is on it: Enter presses it, and the drawer rings it.
    bool focused = false;
    // It lies beneath everything as the screen's background: the world has the presses that reach
    // it first (see WorldTouch), and it is clicked only by those the world leaves.
    bool yieldsToWorld = false;
    std::vector<std::function<void()>> onClick;

    void Click() {
        if (!interactable) return;
        // A listener may add listeners; those wait for the next press.
        const auto listeners = onClick;
        for (const auto& listener : listeners)
            listener();
    }
};

}  // namespace voxtrench::engine
