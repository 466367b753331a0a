#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.hpp"

namespace voxtrench::engine {

class Runtime;

// Owns a tree of nodes and keeps its components in creation order, the order of their lifecycle.
class Scene {
public:
    Scene(Runtime& runtime, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Runtime& GetRuntime() const { return runtime_; }

    Node& CreateNode(std::string name, Node* parent = nullptr);
    // Copies a node with its children and components under `parent`; references inside the copied
    // subtree point at the copies. The copies are awake when this returns.
    Node& Copy(const Node& original, Node* parent);
    // Destruction takes effect at the end of the frame; until then the node is no longer found.
    void Destroy(Node& node);
    void Destroy(Component& component);

    const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }
    Node* Find(std::string_view name) const;
    std::vector<Node*> FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindComponent() const;
    template <class T>
    std::vector<T*> FindComponents() const;

    // Lifecycle steps, driven by the runtime.
    void AwakePending();
    void StartPending();
    void Update(float dt);
    void LateUpdate(float dt);
    void CollectDestroyed();

private:
    friend class Node;

    void Register(Component& component) { components_.push_back(&component); }
    void MarkDestroyed(Node& node);
    void Release(Component& component);
    void ForgetTweens(Node& node);
    Node& CopyTree(const Node& original, Node* parent, CopyMap& map, std::vector<Component*>& copies);

    Runtime& runtime_;
    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Component*> components_;
    bool hasDestroyed_ = false;
};

template <class T>
T* Scene::FindComponent() const {
    for (Component* component : components_) {
        if (component->IsDestroyed() || !component->GetNode().ActiveInHierarchy()) continue;
        if (auto* match = dynamic_cast<T*>(component)) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindComponents() const {
    std::vector<T*> found;
    for (Component* component : components_) {
        if (component->IsDestroyed()) continue;
        if (auto* match = dynamic_cast<T*>(component)) found.push_back(match);
    }
    return found;
}

}  // namespace voxtrench::engine
