#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/Pace.hpp"
#include "engine/Routine.hpp"

namespace voxtrench::engine {

class Node;
class Scene;
class Runtime;

// Maps the nodes and components of a copied subtree to their copies.
class CopyMap {
public:
    void Add(const void* original, void* copy) { map_[original] = copy; }
    // Points `reference` at the copy of what it pointed to, when that lies inside the copied subtree.
    template <class T>
    void Remap(T*& reference) const {
        if (auto it = map_.find(reference); it != map_.end()) reference = static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const void*, void*> map_;
};

// The per-frame steps a component takes part in. A frame visits a component in a step only when
// its class overrides that step, so the many components that only hold data cost the frame nothing.
enum class Phase : std::uint8_t { Start = 1, Update = 2, LateUpdate = 4 };

// Behaviour attached to a node. Awake when the scene is built (or the node copied), Start before
// the component's first frame, then Update and LateUpdate every frame, all in creation order.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void LateUpdate(float /*dt*/) {}
    virtual void OnDestroy() {}
    // What its Update or LateUpdate sets moving on screen; most only follow what others change.
    virtual Motion Moves() const { return Motion::Still; }

    // Copying a node copies its components; those that can be copied say how.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // After a copy, points references into the copied subtree at the copies.
    virtual void RemapReferences(const CopyMap& /*map*/) {}

    Node& GetNode() const { return *node_; }
    Scene& GetScene() const;
    Runtime& GetRuntime() const;

    bool enabled = true;
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    // Starts a frame routine owned by this component; it runs at once up to its first wait.
    void StartRoutine(Routine routine);

protected:
    Component(const Component&) = default;

private:
    friend class Node;
    friend class Scene;

    bool TakesPart(Phase phase) const { return (phases_ & static_cast<std::uint8_t>(phase)) != 0; }

    Node* node_ = nullptr;
    // Set when the component is added; a copy keeps its original's, being of the same class.
    std::uint8_t phases_ = 0;
    // Whether its class says what it moves, so that only those are asked.
    bool tellsMotion_ = false;
    // Its place in the scene's creation order.
    std::uint64_t order_ = 0;
    bool awakened_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

// The steps class T overrides: naming a method it inherits unchanged names Component's own.
template <class T>
constexpr std::uint8_t PhasesOf() {
    std::uint8_t phases = 0;
    if (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) phases |= static_cast<std::uint8_t>(Phase::Start);
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)(float)>)
        phases |= static_cast<std::uint8_t>(Phase::Update);
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)(float)>)
        phases |= static_cast<std::uint8_t>(Phase::LateUpdate);
    return phases;
}

// Whether class T says what it moves.
template <class T>
constexpr bool TellsMotion() {
    return !std::is_same_v<decltype(&T::Moves), Motion (Component::*)() const>;
}

// The component as a T, or null. A final class is told by one look at the component's class, where
// a cast that fails searches the class's bases: the drawers ask this of every node each frame.
// T is const for a const component.
template <class T, class C>
T* ComponentAs(C* component) {
    static_assert(std::is_base_of_v<Component, std::remove_cv_t<C>>);
    if constexpr (std::is_final_v<T>) {
        return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

// The Clone() every copyable component writes the same way.
template <class Derived, class Base = Component>
class CopyableComponent : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace voxtrench::engine
