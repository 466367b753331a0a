#include "engine/Math.hpp"

#include <algorithm>
#include <cmath>

namespace voxtrench::engine {
namespace {

float Normalised(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}

}  // namespace

glm::quat QuatFromEuler(const glm::vec3& degrees) {
    const glm::quat x = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
    const glm::quat y = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
    const glm::quat z = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
    return y * x * z;
}

glm::vec3 EulerFromQuat(const glm::quat& rotation) {
    // For R = Ry * Rx * Rz: R[1][2] = -sin(x), R[0][2] / R[2][2] give y, R[1][0] / R[1][1] give z
    // (row, column); glm stores columns first.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: the roll folds into the turn.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Normalised(glm::degrees(x)), Normalised(glm::degrees(y)), Normalised(glm::degrees(z))};
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

float AngleBetween(const glm::quat& a, const glm::quat& b) {
    const float dot = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(dot));
}

}  // namespace voxtrench::engine
