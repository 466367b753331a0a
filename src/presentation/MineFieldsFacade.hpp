#pragma once

#include <functional>

#include "core/GameEnum.hpp"
#include "engine/Component.hpp"

namespace voxtrench {

class MineFieldsMover;
class MineFieldsAutomaticallyRotator;
class MineFieldsResetter;
class MineFieldMaterialSetter;
class MineField90Rotator;
class MineFieldsInitializer;

// The director's one way to the cube objects: their look, their placement and their motion.
class MineFieldsFacade final : public engine::Component {
public:
    MineFieldsMover* mineFieldsMover = nullptr;
    MineFieldsAutomaticallyRotator* mineFieldsAutomaticallyRotator = nullptr;
    MineFieldsResetter* mineFieldsResetter = nullptr;
    MineFieldMaterialSetter* mineFieldMaterialSetter = nullptr;
    MineField90Rotator* mineField90Rotator = nullptr;
    MineFieldsInitializer* mineFieldsInitializer = nullptr;

    void MoveFollowing();
    void MovePrevious();
    void StopAndReset();
    void SetMineFieldMaterial();
    // `callback` runs once the quarter turn has ended.
    void RotateMineFields90(Rotate90Direction rotateDirection, std::function<void()> callback);
    void InitializeMinesField();
    void RotateMineFieldsAutomatically();
};

}  // namespace voxtrench
