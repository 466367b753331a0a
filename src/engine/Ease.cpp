/*
 * Both Out curves start fast and slow towards 1: OutQuad turns 0.5 into 0.75. Progress is not
 * clamped here.
 */
#include "engine/Ease.hpp"

#include <cmath>
#include <numbers>

namespace voxtrench::engine {

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutSine:
            return std::sin(t * std::numbers::pi_v<float> * 0.5f);
        case Ease::OutQuad:
            return t * (2.0f - t);
    }
    return t;
}

}  // namespace voxtrench::engine
