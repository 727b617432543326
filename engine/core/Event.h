// Multicast event: handlers run in the order they were added, over the list as it was when
// the raise began. Adding or removing during a raise takes effect from the next raise.
// Raising allocates nothing.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    void Add(Handler h) { entries_.push_back(Entry{std::move(h), false}); }
    // Removes the last equal handler, as multicast delegates do.
    void Remove(const Handler& h) {
        for (size_t i = entries_.size(); i-- > 0;) {
            if (!entries_[i].removed && entries_[i].handler == h) {
                if (depth_ > 0) {
                    entries_[i].removed = true;
                    entries_[i].removedAt = raiseCounter_;
                    pendingRemovals_ = true;
                } else {
                    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                }
                return;
            }
        }
    }
    Event& operator+=(Handler h) { Add(std::move(h)); return *this; }
    Event& operator-=(const Handler& h) { Remove(h); return *this; }

    void Clear() {
        if (depth_ > 0) {
            for (auto& e : entries_)
                if (!e.removed) e.removed = true, e.removedAt = raiseCounter_;
            pendingRemovals_ = true;
        } else {
            entries_.clear();
        }
    }
    bool HasHandlers() const {
        for (auto& e : entries_)
            if (!e.removed) return true;
        return false;
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& e : entries_) n += e.removed ? 0 : 1;
        return n;
    }

    // A handler that throws stops the rest of this raise; the exception propagates.
    void Invoke(Args... args) {
        const size_t n = entries_.size();
        struct Guard {
            Event* e;
            ~Guard() {
                if (--e->depth_ == 0 && e->pendingRemovals_) e->Compact();
            }
        } guard{this};
        ++depth_;
        const unsigned raise = ++raiseCounter_;
        for (size_t i = 0; i < n && i < entries_.size(); ++i) {
            Entry& en = entries_[i];
            // Removed during a raise that began before this one: gone for this raise.
            // Removed after this raise began: still runs, as the snapshot had it.
            if (en.removed && en.removedAt < raise) continue;
            if (en.handler.empty()) continue;
            en.handler(args...);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        Handler handler;
        bool removed = false;
        unsigned removedAt = 0;  // latest raise id when it was removed
    };
    void Compact() {
        pendingRemovals_ = false;
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> entries_;
    int depth_ = 0;
    bool pendingRemovals_ = false;
    unsigned raiseCounter_ = 0;
};

}  // namespace engine
