/*
 * Writes one configured orientation, given as Euler angles, straight to the four cubes.
 */
#include "presentation/MineFieldsResetter.hpp"

#include "core/GameConfig.hpp"
#include "engine/Log.hpp"
#include "engine/Math.hpp"

namespace voxtrench {

void MineFieldsResetter::Reset() {
    engine::Log::Info("Reset");
    const glm::quat rotation = engine::QuatFromEuler(GameConfig::Instance()->MinefieldDefaultRotation);
    for (engine::Node* cube : {minesField_Easy, minesField_Normal, minesField_Hard, minesField_Expert}) {
        // This sets the local rotation, so a turn of the parent still adds to it.
        cube->localRotation = rotation;
    }
}

}  // namespace voxtrench
