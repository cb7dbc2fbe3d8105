// GameObject's own members: names, layers, and the calls it hands to its scene (activation,
// parenting, components). Creation and removal live in the scene (scene.cpp).
#include "platform/core/game_object.h"

#include <string>

#include "platform/core/check.h"
#include "platform/core/scene.h"

namespace pindrow {

// Hands activation, parenting and component changes to the scene, but edits the child list itself.
// A child that leaves turns into a null hole, so its siblings keep their indices; LiveChildren
// closes the holes before the next read. AddChild and RemoveChild work on the raw list and leave
// the child's own parent pointer to their caller.
GameObject::~GameObject() = default;

void GameObject::SetLayer(int value) {
    if (value < 0 || value >= kLayerCount) {
        MisuseIgnored(&GetScene().log, "SetLayer(" + std::to_string(value) + ") on '" + name +
                                           "': layers are 0 to 31");
        return;
    }
    layer = value;
}

void GameObject::SetActive(bool value) { GetScene().SetObjectActive(*this, value); }

void GameObject::SetParent(GameObject* newParent, bool keepWorldPlacement) {
    GetScene().SetObjectParent(*this, newParent, keepWorldPlacement);
}

void GameObject::Adopt(std::unique_ptr<Component> component, bool runHooks) {
    GetScene().AttachComponent(*this, std::move(component), runHooks);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        // "a/b" takes "a", then "b"; with no slash left, substr up to npos is the whole rest. "a/"
        // finds the same child as "a".
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* c : at->LiveChildren()) {
            if (c->name == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path skips the loop and ends here as nullptr.
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

void GameObject::AddChild(GameObject& child) {
    // Holes count as places: after [A, null, C] the new child gets 3, until compaction makes it 2.
    child.siblingIndex = children.size();
    child.transform.parentTransform = &transform;
    children.push_back(&child);
    ++GetScene().hierarchyVersion;
}

void GameObject::RemoveChild(GameObject& child) {
    // The child must be in this list, since its index alone picks the place cleared.
    children[child.siblingIndex] = nullptr;
    child.transform.parentTransform = nullptr;
    ++childHoles;
    ++GetScene().hierarchyVersion;
}

void GameObject::CompactChildren() const {
    std::size_t out = 0;
    for (GameObject* c : children) {
        if (!c) continue;
        c->siblingIndex = out;
        // The write place never passes the read place, so no unread child is lost.
        children[out++] = c;
    }
    children.resize(out);
    childHoles = 0;
}

bool GameObject::IsSelfOrDescendant(const GameObject& other) const {
    for (const GameObject* o = &other; o; o = o->parent) {
        if (o == this) return true;
    }
    return false;
}

}  // namespace pindrow
