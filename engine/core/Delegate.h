// Comparable callbacks. Two delegates are equal when they are bound to the same target and
// method, or are copies of the same function object, so handlers can be removed by value.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class Sig>
class Delegate;

template <class... Args>
class Delegate<void(Args...)> {
public:
    Delegate() = default;
    // A function object: equal only to itself and its copies.
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Delegate>>>
    Delegate(F&& f)  // NOLINT: implicit so lambdas pass as handlers
        : fn_(std::forward<F>(f)), key_(NextKey()) {}
    // A free function: equal to any delegate of the same function.
    Delegate(void (*f)(Args...))  // NOLINT
        : fn_(f), key_(reinterpret_cast<uintptr_t>(f)) {}

    // A member function bound to an object; when the object is a scene Object the delegate
    // reads as empty once that object is destroyed.
    template <auto Method, class C>
    static Delegate Bind(C* target) {
        Delegate d;
        d.fn_ = [target](Args... a) { (target->*Method)(std::forward<Args>(a)...); };
        d.target_ = target;
        d.key_ = reinterpret_cast<uintptr_t>(&Thunk<Method>);
        if constexpr (std::is_base_of_v<Object, C>) d.token_ = target->lifeToken();
        return d;
    }

    bool empty() const { return !fn_ || (token_ && !token_->object); }
    explicit operator bool() const { return !empty(); }
    void operator()(Args... a) const { fn_(std::forward<Args>(a)...); }
    bool operator==(const Delegate& o) const {
        return key_ == o.key_ && target_ == o.target_ && key_ != 0;
    }

private:
    template <auto Method>
    static void Thunk() {}
    static uintptr_t NextKey() {
        static std::atomic<uintptr_t> next{1};
        // Odd values never collide with function addresses, which are aligned.
        return (next.fetch_add(1) << 1) | 1u;
    }

    std::function<void(Args...)> fn_;
    const void* target_ = nullptr;
    uintptr_t key_ = 0;
    std::shared_ptr<detail::LifeToken> token_;
};

}  // namespace engine
