#pragma once

#include <string>
#include <typeinfo>

#include "engine/Log.hpp"
#include "engine/Runtime.hpp"
#include "engine/TypeName.hpp"

namespace voxtrench::engine {

// One shared instance per type in a run. The first component of a type to be created registers
// itself with the run; a later one removes itself (its node stays). A lookup that finds none logs
// an error and yields nothing, and looks again on the next call.
template <class T>
class SingletonComponent : public Component {
public:
    static T* Instance() {
        T* instance = Runtime::Exists() ? Runtime::Current().Single<T>() : nullptr;
        if (instance == nullptr) {
            Log::Error(TypeName<T>() + " を付けたノードがシーンにひとつもありません。");
        }
        return instance;
    }

    void Awake() override { CheckInstance(); }

    ~SingletonComponent() override {
        if (Runtime::Exists()) Runtime::Current().ReleaseSingle(typeid(T), *this);
    }

protected:
    bool CheckInstance() {
        if (GetRuntime().ClaimSingle(typeid(T), *this)) return true;
        GetScene().Destroy(*this);
        return false;
    }
};

}  // namespace voxtrench::engine
