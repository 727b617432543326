// Components belong to one GameObject; Behaviour adds `enabled` and the engine callbacks.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Coroutine;
class Behaviour;

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // This component as a Behaviour, or nullptr: a flag test where the engine walks every
    // component of an object (callbacks, activation), instead of a dynamic_cast.
    Behaviour* AsBehaviour();

protected:
    Component() = default;
    explicit Component(bool behaviour) : isBehaviour_(behaviour) {}

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;  // Awake has run (components only track it for OnDestroy)
    bool isBehaviour_ = false;
};

// Handle of a running coroutine, for StopCoroutine. Empty when default-constructed.
struct CoroutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CoroutineHandle&) const = default;
};

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // OnEnable has run and OnDisable not since: the runtime disables every behaviour of an
    // object tree the moment it leaves the active hierarchy, so no parent walk is needed.
    bool isActiveAndEnabled() const { return enabled_ && enabledCalled_; }

    // Starts a coroutine at once (it runs to its first wait) and keeps it running until it
    // ends, is stopped, or this object is deactivated or destroyed.
    CoroutineHandle StartCoroutine(Coroutine&& routine);
    void StopCoroutine(CoroutineHandle h);
    void StopAllCoroutines();

    // Engine callbacks. The order follows the usual engine contract: Awake when the object
    // first becomes active, OnEnable at every enabling, Start once before the first update.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

protected:
    Behaviour() : Component(true) {}

private:
    friend class Runtime;
    friend class GameObject;
    // Which of FixedUpdate, Update and LateUpdate the concrete class overrides: the runtime
    // walks only the overriders each step. AddComponent fills it in from the type; a behaviour
    // made any other way is taken to override all three.
    enum : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllSteps = 7 };
    uint8_t stepCallbacks_ = kAllSteps;
    bool enabled_ = true;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    int registryIndex_ = -1;
    int fixedUpdateIndex_ = -1, updateIndex_ = -1, lateUpdateIndex_ = -1;  // in those walks
};

inline Behaviour* Component::AsBehaviour() {
    return isBehaviour_ ? static_cast<Behaviour*>(this) : nullptr;
}

}  // namespace engine
