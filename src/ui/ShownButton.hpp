#pragma once

#include "engine/Runtime.hpp"

namespace voxtrench {

// The node of the first event component of type T on screen whose `field` is `value`: a button
// by the name the game gives it.
template <class T, class E>
const engine::Node* ShownButton(const engine::Runtime& runtime, E T::*field, E value) {
    for (const auto& scene : runtime.Scenes()) {
        for (T* event : scene->FindComponents<T>()) {
            if (event->*field == value && event->GetNode().ActiveInHierarchy()) return &event->GetNode();
        }
    }
    return nullptr;
}

}  // namespace voxtrench
