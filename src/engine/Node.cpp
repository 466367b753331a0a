/*
 * Keeps the scene tree, in which a node is owned by its parent's child list or, without a parent,
 * by the scene's root list. World transforms are not cached but worked out on request by recursing
 * up to the root. Destroyed nodes can still sit in the lists, so the lookups here skip them by
 * their flag.
 */
#include "engine/Node.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Scene.hpp"

namespace voxtrench::engine {

Node::Node(Scene& scene, std::string nodeName) : name(std::move(nodeName)), scene_(scene) {}

Node::~Node() = default;

std::vector<Node*> Node::LiveChildren() const {
    std::vector<Node*> live;
    for (const auto& child : children_) {
        if (!child->destroyed_) live.push_back(child.get());
    }
    return live;
}

// `parent` must be neither this node nor one below it, since walks up the tree end only at a null
// parent. Passing the present parent moves the node to the end of its list.
void Node::SetParent(Node* parent) {
    auto& from = parent_ ? parent_->children_ : scene_.roots_;
    auto& to = parent ? parent->children_ : scene_.roots_;
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (it->get() == this) {
            // Ownership is taken out first, as erasing a filled slot would destroy this node
            // during its own call.
            std::unique_ptr<Node> self = std::move(*it);
            from.erase(it);
            to.push_back(std::move(self));
            break;
        }
    }
    parent_ = parent;
    scene_.NoteActivation();
}

void Node::SetActive(bool active) {
    if (active && !active_) scene_.NoteActivation();
    active_ = active;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->active_ || node->destroyed_) return false;
    }
    return true;
}

// Applied to a point, this scales first, then rotates, then translates.
glm::mat4 Node::LocalMatrix() const {
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), localPosition);
    matrix *= glm::mat4_cast(localRotation);
    return glm::scale(matrix, localScale);
}

glm::mat4 Node::WorldMatrix() const {
    return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Node::WorldPosition() const {
    // A node's own rotation and scale do not move its origin, so only the parent's matrix is
    // needed.
    return parent_ ? glm::vec3(parent_->WorldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

glm::quat Node::WorldRotation() const {
    return parent_ ? glm::normalize(parent_->WorldRotation() * localRotation) : localRotation;
}

void Node::SetWorldRotation(const glm::quat& rotation) {
    // Solves parent * local = rotation: under a parent turned 30 degrees about Y, a wanted 90
    // about Y gives a local 60.
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->WorldRotation()) * rotation) : rotation;
}

Node* Node::Find(std::string_view childName) const {
    for (const auto& child : children_) {
        if (!child->destroyed_ && child->name == childName) return child.get();
    }
    return nullptr;
}

// A match deep under an earlier child wins over a later direct child.
Node* Node::FindDeep(std::string_view nodeName) const {
    for (const auto& child : children_) {
        if (child->destroyed_) continue;
        if (child->name == nodeName) return child.get();
        if (Node* found = child->FindDeep(nodeName)) return found;
    }
    return nullptr;
}

Component& Node::Attach(std::unique_ptr<Component> component) {
    // The reference is taken before the move empties `component`; the object itself stays where it
    // is.
    Component& attached = *component;
    attached.node_ = this;
    attached.awakened_ = false;
    attached.started_ = false;
    attached.destroyed_ = false;
    components_.push_back(std::move(component));
    scene_.Register(attached);
    return attached;
}

}  // namespace voxtrench::engine
