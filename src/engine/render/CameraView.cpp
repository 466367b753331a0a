/*
 * Turns a camera's node and field of view into left-handed view and projection matrices, with clip
 * depth from -1 to 1 as perspectiveLH_NO gives it.
 */
#include "engine/render/CameraView.hpp"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Node.hpp"
#include "engine/render/Renderers.hpp"

namespace voxtrench::engine {
namespace {

constexpr float kFar = 20000.0f;

}  // namespace

glm::mat4 CameraViewMatrix(const Camera& camera) {
    const Node& eye = camera.GetNode();
    const glm::quat rotation = eye.WorldRotation();
    const glm::vec3 position = eye.WorldPosition();
    // The target is one unit along the node's turned +Z and up is its turned +Y, so the view also
    // rolls with the node.
    return glm::lookAtLH(position, position + rotation * glm::vec3(0, 0, 1), rotation * glm::vec3(0, 1, 0));
}

glm::mat4 CameraProjection(const Camera& camera, float aspect) {
    return Perspective(camera.fieldOfViewDegrees, aspect);
}

glm::mat4 Perspective(float fieldOfViewDegrees, float aspect) {
    return glm::perspectiveLH_NO(glm::radians(fieldOfViewDegrees), aspect, kCameraNear, kFar);
}

}  // namespace voxtrench::engine
