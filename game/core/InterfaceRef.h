// A weak reference to an object through one of its interfaces (IBackAction, ITimeElapsed,
// INetworkReciver): when the object behind it is a scene object, the reference reads as
// empty once that object has been destroyed. Plain objects that are not scene objects are
// held as raw pointers; their owner keeps them alive while they are registered.
#pragma once
#include <memory>

#include "engine/core/Object.h"

template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(I* p) : ptr_(p) {  // NOLINT: implicit, as a plain field would be
        if (auto* object = dynamic_cast<engine::Object*>(p)) token_ = object->lifeToken();
    }

    // The object, or nullptr when there is none or it has been destroyed.
    I* get() const { return (token_ && !token_->object) ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    I* operator->() const { return get(); }

    // Same object: the same address and, for scene objects, the same life (an address reused
    // by a later object is not the same object).
    bool operator==(const InterfaceRef& o) const { return ptr_ == o.ptr_ && token_ == o.token_; }
    bool Is(const I* p) const { return p != nullptr && get() == p; }
    // The address held, live or not: for hashing.
    const I* address() const { return ptr_; }

private:
    I* ptr_ = nullptr;
    std::shared_ptr<engine::detail::LifeToken> token_;
};
