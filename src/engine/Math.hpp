#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace voxtrench::engine {

// Euler angles in degrees, applied about Z first, then X, then Y.
glm::quat QuatFromEuler(const glm::vec3& degrees);
// The inverse of QuatFromEuler, each angle normalised to [0, 360).
glm::vec3 EulerFromQuat(const glm::quat& rotation);
// A turn by `degrees` about `axis` (any length but zero).
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// The smallest angle in degrees between two orientations.
float AngleBetween(const glm::quat& a, const glm::quat& b);

}  // namespace voxtrench::engine
