// A named object in a scene: tag, layer, active flag, a Transform and the components it owns.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    // Creates an object in the scene being built, or the active scene. The scene owns it.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    // Set by Create; the scene owns this object, not the reverse.
    Scene* scene() const { return scene_; }

    // This object's own flag, which can be true while an inactive ancestor keeps activeInHierarchy
    // false.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Constructs T, records its step callbacks and only then attaches it, so the mask is in place
    // when the runtime learns of the component. T's constructor runs before the owner is set, so
    // it must not use gameObject() or transform(). The returned reference survives later
    // additions, since each component has its own heap allocation.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        if constexpr (std::is_base_of_v<Behaviour, T>)
            ref.Behaviour::stepCallbacks_ = StepCallbacksOf<T>();
        Attach(std::move(c));
        return ref;
    }
    // Matches by dynamic_cast, so T may be a base class, and the earliest added match wins. The
    // Transform is always the first entry, so asking for Component yields it unless its
    // destruction was requested. Components awaiting destruction are skipped.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Repeated at each level of the recursion, so an inactive child hides its whole subtree
        // while its siblings are still searched.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_->children())
            if (T* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Starts with this object and climbs to the root; unlike the child searches, it does not test
    // whether objects are active.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // First active object with this name (a '/' path walks from a root), or nullptr.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

private:
    friend class Runtime;
    friend class Scene;
    friend class Transform;
    // Private, so that objects come from Create, which also gives them their scene.
    explicit GameObject(std::string n);
    // The step callbacks T overrides. `&T::Update` names Behaviour's own function unless a
    // class on the way down to T declares one; a name that is hidden, overloaded or not
    // accessible here counts as overridden, which only costs a call.
    template <class T>
    static constexpr uint8_t StepCallbacksOf() {
        using Step = void (Behaviour::*)();
        // Example: a T that declares only a public Update makes &T::Update a void (T::*)(), which
        // differs from Step, while the two inherited names still have type Step. The mask is then
        // kUpdate, 2, and the runtime can leave T out of the other two walks.
        uint8_t mask = 0;
        if constexpr (requires { &T::FixedUpdate; }) {
            if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Step>)
                mask |= Behaviour::kFixedUpdate;
        } else {
            // Taking the address failed, so the override cannot be ruled out and the bit is set to
            // avoid missing a callback.
            mask |= Behaviour::kFixedUpdate;
        }
        if constexpr (requires { &T::Update; }) {
            if constexpr (!std::is_same_v<decltype(&T::Update), Step>) mask |= Behaviour::kUpdate;
        } else {
            mask |= Behaviour::kUpdate;
        }
        if constexpr (requires { &T::LateUpdate; }) {
            if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Step>)
                mask |= Behaviour::kLateUpdate;
        } else {
            mask |= Behaviour::kLateUpdate;
        }
        return mask;
    }
    // Takes ownership, sets the component's owner and reports it to the runtime.
    void Attach(std::unique_ptr<Component> c);
    // Appends to one shared vector, parent before children, so the recursion builds no temporary
    // lists.
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
        for (Transform* ch : transform_->children())
            ch->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    // Owns the components in the order they were added, starting with the Transform from the
    // constructor.
    std::vector<std::unique_ptr<Component>> components_;
    // Points into components_ to spare a search; it is not a second owner.
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
};

// The Component templates are defined here because their bodies need the complete GameObject,
// which Component.h only forward-declares. Code calling them must include this header.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
