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

    Subject() = default;
    // A copy takes the callbacks, never the walks of a Rise under way on the original.
    Subject(const Subject& o) : _observers(o._observers) {}
    Subject& operator=(const Subject& o) {
        if (this != &o) {
            RemoveAllObservers();
            _observers = o._observers;
        }
        return *this;
    }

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
                EraseAt(i);
                return;
            }
        }
    }

    // Walks from the newest entry to the oldest. An empty entry (its target object was
    // destroyed) is dropped at that position instead of being called. Each callback runs at
    // most once per Rise, whatever the callbacks unregister on the way; one registered during
    // a Rise runs from the next one.
    void Rise(Args... args) {
        Walk walk{_observers.size(), walks_};
        walks_ = &walk;
        struct Done {
            Subject* s;
            Walk* w;
            ~Done() { s->walks_ = w->outer; }
        } done{this, &walk};
        while (walk.next > 0) {
            const size_t i = --walk.next;
            if (_observers[i].empty()) {
                EraseAt(i);
                continue;
            }
            // Call a copy: the callback may unregister itself and free the stored one.
            Callback callback = _observers[i];
            callback(args...);
        }
    }

    void RemoveAllObservers() {
        _observers.clear();
        for (Walk* w = walks_; w; w = w->outer) w->next = 0;
    }

    size_t Count() const { return _observers.size(); }

private:
    // A Rise under way (nested ones chain outwards): `next` counts the entries below the one
    // being called, those still to visit. Removing one of them moves the count down, so the
    // walk neither repeats an entry that slid down nor skips one.
    struct Walk {
        size_t next;
        Walk* outer;
    };
    void EraseAt(size_t i) {
        _observers.erase(_observers.begin() + static_cast<std::ptrdiff_t>(i));
        for (Walk* w = walks_; w; w = w->outer)
            if (i < w->next) --w->next;
    }

    std::vector<Callback> _observers;
    Walk* walks_ = nullptr;
};

}  // namespace Observable
