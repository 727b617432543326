/*
 * Builds scene objects, tells the runtime about activation and new components, and looks objects
 * up by name or tag. Create gives the object to a scene and links it under its parent. SetActive
 * and Attach update the object first and notify the runtime afterwards, so the runtime sees the
 * new state. The lookups go through Runtime::ForEachObject and accept only active objects.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {
    auto t = std::unique_ptr<Transform>(new Transform());
    transform_ = t.get();
    t->gameObject_ = this;
    // The Transform bypasses Attach, so its owner and awoken flag are set by hand here.
    t->awoken_ = true;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Runtime& rt = Runtime::current();
    // A parent's scene wins over the default, which keeps a child in the same scene as its parent.
    Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene()
                                                          : rt.sceneForNewObjects();
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& ref = *go;
    ref.scene_ = &scene;
    scene.objects_.push_back(std::move(go));
    if (parent) {
        ref.transform_->parent_ = parent;
        parent->children_.push_back(ref.transform_);
    }
    return ref;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Compares effective state, not just the flag: setting a child active under an inactive parent
    // gives false before and after, so the runtime is not notified.
    const bool before = activeInHierarchy();
    activeSelf_ = active;
    const bool after = activeInHierarchy();
    if (before != after) Runtime::current().OnActiveChanged(*this, after);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.gameObject_ = this;
    components_.push_back(std::move(c));
    Runtime::current().OnComponentAttached(ref);
}

GameObject* GameObject::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    GameObject* found = nullptr;
    const bool isPath = name.find('/') != std::string_view::npos;
    Runtime::current().ForEachObject([&](GameObject& go) {
        // The walk has no early exit, so once something is found the remaining visits return at
        // once.
        if (found || go.IsDestroyRequested() || !go.activeInHierarchy()) return;
        if (isPath) {
            if (go.transform().parent()) return;
            std::string_view p = name;
            // For "/Car/Wheel" the leading slash goes, "Car" must name a root, and "Wheel" is then
            // searched from that root's transform. If that fails, the walk goes on to other roots
            // named "Car".
            if (p.front() == '/') p.remove_prefix(1);
            size_t slash = p.find('/');
            if (go.name != p.substr(0, slash)) return;
            if (slash == std::string_view::npos) {
                found = &go;
                return;
            }
            if (Transform* t = go.transform().Find(p.substr(slash + 1));
                t && t->gameObject().activeInHierarchy())
                found = &t->gameObject();
        } else if (go.name == name) {
            found = &go;
        }
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    Runtime::current().ForEachObject([&](GameObject& go) {
        if (!found && !go.IsDestroyRequested() && go.tag == tag && go.activeInHierarchy())
            found = &go;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Runtime::current().ForEachObject([&](GameObject& go) {
        if (!go.IsDestroyRequested() && go.tag == tag && go.activeInHierarchy()) out.push_back(&go);
    });
    return out;
}

}  // namespace engine
