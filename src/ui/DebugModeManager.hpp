#pragma once

#include "engine/Node.hpp"
#include "engine/Runtime.hpp"
#include "engine/SingletonComponent.hpp"

namespace voxtrench {

// Debug switches set in the scene and fixed for the run.
class DebugModeManager final : public engine::SingletonComponent<DebugModeManager> {
public:
    bool IsLogEnabled = true;
    bool IsTestAdMode = true;
    bool IsFpsShow = false;
    engine::Node* fpsTextObject = nullptr;

    void Start() override {
        GetRuntime().SetLogEnabled(IsLogEnabled);
        if (fpsTextObject) fpsTextObject->SetActive(IsFpsShow);
    }
};

}  // namespace voxtrench
