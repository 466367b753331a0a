#pragma once

#include <string>

#include "engine/Log.hpp"
#include "engine/Runtime.hpp"
#include "engine/TypeName.hpp"

namespace voxtrench::engine {

// One shared instance per type. The first component of a type to be created registers itself;
// a later one removes itself (its node stays). A lookup that finds none logs an error and yields
// nothing, and looks again on the next call.
template <class T>
class SingletonComponent : public Component {
public:
    static T* Instance() {
        if (instance_ == nullptr && Runtime::Exists()) {
            instance_ = Runtime::Current().FindComponent<T>();
        }
        if (instance_ == nullptr) {
            Log::Error(TypeName<T>() + " を付けたノードがシーンにひとつもありません。");
        }
        return instance_;
    }

    void Awake() override { CheckInstance(); }

    ~SingletonComponent() override {
        if (instance_ == this) instance_ = nullptr;
    }

protected:
    bool CheckInstance() {
        if (instance_ == nullptr) {
            instance_ = static_cast<T*>(this);
            return true;
        }
        if (Instance() == this) return true;
        GetScene().Destroy(*this);
        return false;
    }

private:
    inline static T* instance_ = nullptr;
};

}  // namespace voxtrench::engine
