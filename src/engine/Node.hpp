#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace voxtrench::engine {

class Component;
class Scene;

// A node of the scene tree: a name, a tag, an active flag, a transform relative to its parent,
// children, and the components that give it behaviour.
class Node {
public:
    Node(Scene& scene, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    std::string tag;
    // Survives the loading of other scenes (every load here is additive, so nothing else reads it).
    bool keepOnSceneLoad = false;

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    Scene& GetScene() const { return scene_; }
    Node* Parent() const { return parent_; }
    // Children in order, including those destroyed this frame (they go at the end of the frame).
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    // Living children only.
    std::vector<Node*> LiveChildren() const;

    // Moves this node under `parent` (or to the scene's root), keeping its local transform.
    void SetParent(Node* parent);

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::vec3 WorldPosition() const;
    glm::quat WorldRotation() const;
    void SetWorldRotation(const glm::quat& rotation);

    // A living direct child by name.
    Node* Find(std::string_view childName) const;
    // A living descendant by name, depth first.
    Node* FindDeep(std::string_view nodeName) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // Adds a component made earlier, for one that others must point at before it may start.
    template <class T>
    T& AddComponent(std::unique_ptr<T> component);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;

    Component& Attach(std::unique_ptr<Component> component);

    Scene& scene_;
    Node* parent_ = nullptr;
    bool active_ = true;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace voxtrench::engine

#include "engine/Component.hpp"

namespace voxtrench::engine {

template <class T, class... Args>
T& Node::AddComponent(Args&&... args) {
    return AddComponent(std::make_unique<T>(std::forward<Args>(args)...));
}

template <class T>
T& Node::AddComponent(std::unique_ptr<T> component) {
    component->phases_ = PhasesOf<T>();
    component->tellsMotion_ = TellsMotion<T>();
    return static_cast<T&>(Attach(std::move(component)));
}

template <class T>
T* Node::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* match = ComponentAs<T>(component.get()); match && !component->IsDestroyed()) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
T* Node::GetComponentInChildren() const {
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
        if (child->destroyed_) continue;
        if (T* found = child->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
}

}  // namespace voxtrench::engine
