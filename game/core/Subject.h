// Callback lists of one object (a panel's OnPanelShow, ...). Unlike engine::Event, Rise calls
// the newest registration first, and a callback may unregister itself while it is called.
//
//   Observable::Subject<> onShow;           // parameterless
//   Observable::Subject<int, float> onHit;  // Rise(int, float) passes both to every callback
//   onShow.Register(engine::Delegate<void()>::Bind<&Badge::Refresh>(this));
//
// Not thread-safe; main thread only.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"

namespace Observable {

template <class... Args>
class Subject {
public:
    using Callback = engine::Delegate<void(Args...)>;

    // Appends the callback unless an equal one (same target and method) is already there.
    void Register(Callback callback) {
        for (const Callback& c : _observers)
            if (c == callback) return;
        _observers.push_back(std::move(callback));
    }

    // Removes the first equal callback; nothing happens when there is none.
    void Unregister(const Callback& callback) {
        for (size_t i = 0; i < _observers.size(); ++i) {
            if (_observers[i] == callback) {
                _observers.erase(_observers.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    // Walks from the newest entry to the oldest. An empty entry (its target object was
    // destroyed) is dropped at that position instead of being called.
    void Rise(Args... args) {
        size_t i = _observers.size();
        while (i > 0) {
            --i;
            // A callback removed more than itself: continue from the new end.
            if (i >= _observers.size()) {
                i = _observers.size();
                continue;
            }
            if (_observers[i].empty()) {
                _observers.erase(_observers.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            // Call a copy: the callback may unregister itself and free the stored one.
            Callback callback = _observers[i];
            callback(args...);
        }
    }

    void RemoveAllObservers() { _observers.clear(); }

    size_t Count() const { return _observers.size(); }

private:
    std::vector<Callback> _observers;
};

}  // namespace Observable
