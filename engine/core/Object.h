// Base of everything the scene owns, and the weak reference that outlives it safely.
#pragma once
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

namespace detail {
// Shared life token: the object clears `object` when it is finally destroyed, so every
// Ref that still holds the token reads empty from then on.
struct LifeToken {
    Object* object = nullptr;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int64_t GetInstanceID() const { return instanceId_; }
    // True from a Destroy request until the object is gone (end of frame).
    bool IsDestroyRequested() const { return destroyRequested_; }

    // Deferred destroy: takes effect at the end of the frame (OnDisable, then OnDestroy).
    static void Destroy(Object* obj, float delaySeconds = 0.0f);
    static void Destroy(Object& obj, float delaySeconds = 0.0f) { Destroy(&obj, delaySeconds); }
    // Immediate destroy; never call it on an object whose callback is on the stack.
    static void DestroyImmediate(Object* obj);
    static void DestroyImmediate(Object& obj) { DestroyImmediate(&obj); }

    const std::shared_ptr<detail::LifeToken>& lifeToken() const { return token_; }

protected:
    void KillToken() { token_->object = nullptr; }
    bool destroyRequested_ = false;
    friend class Runtime;

private:
    std::shared_ptr<detail::LifeToken> token_;
    int64_t instanceId_;
};

// Weak reference to a scene object: empty once the object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) { Reset(p); }  // NOLINT: implicit, as a plain object field would be
    Ref(T& p) { Reset(&p); }  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {  // NOLINT
        Reset(o.get());
    }

    T* get() const { return (token_ && token_->object) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "Ref is empty: check it before use, the object may have been destroyed");
        return p;
    }
    T& operator*() const { return *operator->(); }
    void Reset(T* p = nullptr) {
        ptr_ = p;
        token_ = p ? static_cast<const Object*>(p)->lifeToken() : nullptr;
    }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // Checked down-cast; empty when the object is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    std::shared_ptr<detail::LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace engine
