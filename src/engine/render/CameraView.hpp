#pragma once

#include <glm/mat4x4.hpp>

namespace voxtrench::engine {

class Camera;

// The nearest distance in front of the camera that is drawn.
inline constexpr float kCameraNear = 1.0f;

// What a camera sees, for a picture `aspect` (width over height) wide: the view from its node and
// the perspective after it, the same for the drawing and for finding what lies under a finger.
glm::mat4 CameraViewMatrix(const Camera& camera);
glm::mat4 CameraProjection(const Camera& camera, float aspect);
glm::mat4 Perspective(float fieldOfViewDegrees, float aspect);

}  // namespace voxtrench::engine
