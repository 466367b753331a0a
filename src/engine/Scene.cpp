/*
 * Carries components from creation to removal. Registering gives each one a rising order number
 * and puts it in the lists of the steps it takes part in; the awake, start and update passes walk
 * those lists and pass over what has not been through the step before. Destroying only sets flags,
 * and the collection at the end of the frame releases, unlists and frees what is flagged. Nodes
 * own the components while the lists hold bare pointers, so a pointer has to leave the lists
 * before its node is freed.
 */
#include "engine/Scene.hpp"

#include <algorithm>
#include <iterator>

#include "engine/Runtime.hpp"

namespace voxtrench::engine {

Scene::Scene(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

Scene::~Scene() {
    // Every component is released before any node is freed, so an OnDestroy can still reach the
    // other nodes and components of the scene.
    for (Component* component : components_)
        Release(*component);
    components_.clear();
    for (auto& root : roots_)
        ForgetTweens(*root);
    roots_.clear();
}

// Tween setters hold references into the node, so the tweens of a whole subtree are killed before
// it is freed, children included, as they go with their parent.
void Scene::ForgetTweens(Node& node) {
    runtime_.Tweens().KillLinked(&node);
    for (auto& child : node.children_)
        ForgetTweens(*child);
}

Node& Scene::CreateNode(std::string name, Node* parent) {
    auto node = std::make_unique<Node>(*this, std::move(name));
    // Taken before the move below. The node stays at the same address when its pointer moves or
    // the vector grows, so the reference holds.
    Node& created = *node;
    created.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(node));
    return created;
}

Node& Scene::Copy(const Node& original, Node* parent) {
    CopyMap map;
    std::vector<Component*> copies;
    // The whole subtree is built before any reference is remapped, since a component may point at
    // a node that comes later in the tree. Awake runs last and so sees references that already
    // point at the copies.
    Node& copy = CopyTree(original, parent, map, copies);
    for (Component* component : copies)
        component->RemapReferences(map);
    AwakePending();
    return copy;
}

Node& Scene::CopyTree(const Node& original, Node* parent, CopyMap& map, std::vector<Component*>& copies) {
    Node& copy = CreateNode(original.name, parent);
    copy.tag = original.tag;
    copy.localPosition = original.localPosition;
    copy.localRotation = original.localRotation;
    copy.localScale = original.localScale;
    copy.active_ = original.active_;
    map.Add(&original, &copy);
    for (const auto& component : original.components_) {
        if (component->destroyed_) continue;
        // A component whose Clone gives null is left out of the copy and gets no entry in the map.
        if (std::unique_ptr<Component> clone = component->Clone()) {
            Component& attached = copy.Attach(std::move(clone));
            map.Add(component.get(), &attached);
            copies.push_back(&attached);
        }
    }
    for (const auto& child : original.children_) {
        if (!child->destroyed_) CopyTree(*child, &copy, map, copies);
    }
    return copy;
}

void Scene::Destroy(Node& node) {
    MarkDestroyed(node);
    hasDestroyed_ = true;
}

void Scene::Destroy(Component& component) {
    component.destroyed_ = true;
    hasDestroyed_ = true;
}

// Flags the whole subtree, so that the lists can judge a component by its own flag without walking
// up its parents.
void Scene::MarkDestroyed(Node& node) {
    node.destroyed_ = true;
    for (auto& component : node.components_)
        component->destroyed_ = true;
    for (auto& child : node.children_)
        MarkDestroyed(*child);
}

// Searches each root's tree to its end before the next root, so the first match in that order wins
// when names repeat. Unlike FindWithTag, it does not ask whether a root is active.
Node* Scene::Find(std::string_view name) const {
    for (const auto& root : roots_) {
        if (root->destroyed_) continue;
        if (root->name == name) return root.get();
        if (Node* found = root->FindDeep(name)) return found;
    }
    return nullptr;
}

std::vector<Node*> Scene::FindWithTag(std::string_view tag) const {
    std::vector<Node*> found;
    auto visit = [&](auto&& self, const Node& node) -> void {
        if (node.IsDestroyed()) return;
        if (node.tag == tag && node.ActiveInHierarchy()) found.push_back(const_cast<Node*>(&node));
        for (const auto& child : node.Children())
            self(self, *child);
    };
    for (const auto& root : roots_)
        visit(visit, *root);
    return found;
}

void Scene::Register(Component& component) {
    // Orders start at 1, so Unpark(0) takes back everything that is parked.
    component.order_ = ++registered_;
    components_.push_back(&component);
    toAwake_.push_back(&component);
    if (component.phases_ != 0) toStart_.push_back(&component);
    if (component.TakesPart(Phase::Update)) updating_.push_back(&component);
    if (component.TakesPart(Phase::LateUpdate)) lateUpdating_.push_back(&component);
    if (component.tellsMotion_) moving_.push_back(&component);
    // Only kinds already looked up have a list to extend; OfKind fills a new kind's list from
    // components_ on its first lookup.
    for (auto& [type, kind] : kinds_) {
        if (kind.matches(component)) kind.members.push_back(&component);
    }
}

// Wakes in creation order what was added since the last pass, those that an Awake adds included.
// A pass inside an Awake (that of a copy) wakes all that wait, as a sweep of the scene would; the
// list is emptied only when the outermost pass is done.
void Scene::AwakePending() {
    ++awakeDepth_;
    // Walks by index, as an Awake may add components and move the storage. The flag is set before
    // the call so that a nested pass, which begins at 0 again, does not wake the same component
    // twice.
    for (std::size_t i = 0; i < toAwake_.size(); ++i) {
        Component* component = toAwake_[i];
        if (!component->awakened_ && !component->destroyed_) {
            component->awakened_ = true;
            component->Awake();
        }
    }
    // Were a nested pass to clear the list while the outer one stands at index 2, a component
    // added later by that same Awake would land at index 0, and the outer pass, going on at 3,
    // would miss it.
    if (--awakeDepth_ == 0) toAwake_.clear();
}

// One on an inactive node waits until it is active; one awoken by a Start (a copy) starts in the
// same pass, one merely added waits for its Awake, next frame. A node made active by a Start lets
// those after it in creation order start in the same pass, as one sweep of the list would.
void Scene::StartPending() {
    if (activated_) {
        activated_ = false;
        Unpark(0);
    }
    for (std::size_t i = 0; i < toStart_.size(); ++i) {
        Component* component = toStart_[i];
        if (component->awakened_ && !component->started_ && component->IsActiveAndEnabled()) {
            component->started_ = true;
            // A component without a Start step is still marked as started, because the update
            // steps ask for that mark.
            if (component->TakesPart(Phase::Start)) component->Start();
            // The flag stays raised until the next pass, which brings back the earlier ones too.
            // With 3 and 8 parked and 5 just started, 8 can start in this pass while 3 waits for
            // the next.
            if (activated_) Unpark(component->order_);
        }
    }
    const auto waitsOnNode = [](const Component* component) {
        return component->awakened_ && !component->destroyed_ && !component->node_->ActiveInHierarchy();
    };
    const std::size_t parkedBefore = parked_.size();
    // What has started leaves for good and what waits on an inactive node is parked. A disabled
    // component on an active node stays and is looked at each frame.
    std::erase_if(toStart_, [&](Component* component) {
        if (component->started_) return true;
        if (!waitsOnNode(component)) return false;
        parked_.push_back(component);
        return true;
    });
    if (parked_.size() == parkedBefore) return;
    const auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    // Both runs are in order already, so merging them is enough: 2 and 9 parked before with 4
    // added give 2, 4, 9. Unpark relies on this order.
    std::inplace_merge(parked_.begin(), parked_.begin() + static_cast<std::ptrdiff_t>(parkedBefore), parked_.end(),
                       byOrder);
}

// Those created after `after` (all of them for 0) go back; only the unvisited rest of the list
// takes them, as those before were looked at already.
void Scene::Unpark(std::uint64_t after) {
    const auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    const auto first = std::find_if(parked_.begin(), parked_.end(),
                                    [after](const Component* component) { return component->order_ > after; });
    if (first == parked_.end()) return;
    const auto rest = std::find_if(toStart_.begin(), toStart_.end(),
                                   [after](const Component* component) { return component->order_ > after; });
    // The part up to `after` is copied unchanged, which keeps the index of a running StartPending
    // valid. With 1, 5, 7 pending, 3, 8 parked and `after` 5, the list becomes 1, 5, 7, 8 and 3
    // stays parked.
    std::vector<Component*> merged(toStart_.begin(), rest);
    std::merge(rest, toStart_.end(), first, parked_.end(), std::back_inserter(merged), byOrder);
    toStart_.swap(merged);
    parked_.erase(first, parked_.end());
}

// Components added during the step wait for the next frame: the count is taken before it starts.
void Scene::Update(float dt) {
    const std::size_t count = updating_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = updating_[i];
        if (component->started_ && component->IsActiveAndEnabled()) component->Update(dt);
    }
}

void Scene::LateUpdate(float dt) {
    // A component added during Update is already in this list, but is passed over because it has
    // not started.
    const std::size_t count = lateUpdating_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = lateUpdating_[i];
        if (component->started_ && component->IsActiveAndEnabled()) component->LateUpdate(dt);
    }
}

Motion Scene::Moves(const SeenParts* seen) const {
    Motion motion = Motion::Still;
    for (const Component* component : moving_) {
        if (!component->started_ || !component->IsActiveAndEnabled()) continue;
        const Motion moves = component->Moves();
        // Full motion counts even outside `seen`; anything weaker counts only on a node within it.
        if (moves != Motion::Moving && seen && !seen->contains(&component->GetNode())) continue;
        motion = std::max(motion, moves);
    }
    return motion;
}

void Scene::Release(Component& component) {
    component.destroyed_ = true;
    // OnDestroy is called only where Awake was. Routines and tweens are stopped after it, so a
    // tween it links to the component is killed as well.
    if (component.awakened_) component.OnDestroy();
    runtime_.Routines().StopOwnedBy(&component);
    runtime_.Tweens().KillLinked(&component);
}

void Scene::CollectDestroyed() {
    if (!hasDestroyed_) return;
    hasDestroyed_ = false;
    for (Component* component : components_) {
        if (component->destroyed_) Release(*component);
    }
    const auto gone = [](const Component* component) { return component->destroyed_; };
    // Must come before the prune: once the nodes free their components, reading the flag through
    // these pointers would touch freed memory.
    for (auto* list : {&components_, &toAwake_, &toStart_, &parked_, &updating_, &lateUpdating_, &moving_})
        std::erase_if(*list, gone);
    for (auto& [type, kind] : kinds_)
        std::erase_if(kind.members, gone);

    auto prune = [&](auto&& self, std::vector<std::unique_ptr<Node>>& nodes) -> void {
        for (auto& node : nodes) {
            if (node->destroyed_) ForgetTweens(*node);
        }
        std::erase_if(nodes, [](const std::unique_ptr<Node>& node) { return node->destroyed_; });
        // Only surviving nodes are left here, so the descent skips subtrees that were just freed
        // whole.
        for (auto& node : nodes) {
            std::erase_if(node->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
            self(self, node->children_);
        }
    };
    prune(prune, roots_);
}

}  // namespace voxtrench::engine
