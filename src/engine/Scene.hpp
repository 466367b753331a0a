#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Node.hpp"

namespace voxtrench::engine {

class Runtime;

// Owns a tree of nodes and keeps its components in creation order, the order of their lifecycle.
// Beside the whole list it keeps, in the same order, the components each step of the frame has to
// visit and those of each kind looked up, all kept as components come and go, so that neither a
// frame nor a lookup sweeps the whole scene.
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
    // The strongest motion its started components' steps set going.
    // Ambient motion counts only in `seen`, when given.
    Motion Moves(const SeenParts* seen = nullptr) const;

private:
    friend class Node;

    // The components of one kind, with the test that tells a new component of that kind.
    struct KindList {
        bool (*matches)(const Component&);
        std::vector<Component*> members;
    };

    void Register(Component& component);
    // A node was made active or moved: components waiting on an inactive node may start now.
    void NoteActivation() { activated_ = true; }
    // Puts back into the pending list, in creation order, those set aside after `order`.
    void Unpark(std::uint64_t after);
    template <class T>
    const std::vector<Component*>& OfKind() const;
    void MarkDestroyed(Node& node);
    void Release(Component& component);
    void ForgetTweens(Node& node);
    Node& CopyTree(const Node& original, Node* parent, CopyMap& map, std::vector<Component*>& copies);

    Runtime& runtime_;
    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Component*> components_;
    std::vector<Component*> toAwake_;
    // Those taking part in a step, until they have started; those that wait on an inactive node
    // are set aside, so that a frame does not look at them again until a node is made active.
    std::vector<Component*> toStart_;
    std::vector<Component*> parked_;
    std::uint64_t registered_ = 0;
    bool activated_ = false;
    std::vector<Component*> updating_;
    std::vector<Component*> lateUpdating_;
    std::vector<Component*> moving_;
    mutable std::unordered_map<std::type_index, KindList> kinds_;
    int awakeDepth_ = 0;
    bool hasDestroyed_ = false;
};

template <class T>
const std::vector<Component*>& Scene::OfKind() const {
    auto [it, added] = kinds_.try_emplace(typeid(T));
    KindList& kind = it->second;
    if (added) {
        kind.matches = [](const Component& component) { return ComponentAs<const T>(&component) != nullptr; };
        for (Component* component : components_) {
            if (kind.matches(*component)) kind.members.push_back(component);
        }
    }
    return kind.members;
}

template <class T>
T* Scene::FindComponent() const {
    for (Component* component : OfKind<T>()) {
        if (!component->IsDestroyed() && component->GetNode().ActiveInHierarchy()) return static_cast<T*>(component);
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindComponents() const {
    std::vector<T*> found;
    for (Component* component : OfKind<T>()) {
        if (!component->IsDestroyed()) found.push_back(static_cast<T*>(component));
    }
    return found;
}

}  // namespace voxtrench::engine
