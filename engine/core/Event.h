// Multicast event: handlers run in the order they were added, over the list as it was when
// the raise began. Adding or removing during a raise takes effect from the next raise.
// Raising allocates nothing for member handlers (Delegate::Bind) and small lambdas.
//
// A listener that may outlive the event, or be outlived by it, holds a Subscription instead of
// a pointer to the event: it removes the handler when it goes and reads as empty once the event
// is gone.
//
//   engine::Subscription reload_ = globals.reloadStatistics.Subscribe(handler);
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

// One handler on one event. Not copyable; moving hands the handler over.
class Subscription {
public:
    Subscription() = default;
    ~Subscription() { Reset(); }
    Subscription(Subscription&& o) noexcept
        : anchor_(std::move(o.anchor_)), id_(std::exchange(o.id_, 0)), ops_(o.ops_) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            anchor_ = std::move(o.anchor_);
            id_ = std::exchange(o.id_, 0);
            ops_ = o.ops_;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // True while the event exists and still holds the handler (not reset, removed or cleared).
    bool connected() const {
        if (id_ == 0) return false;
        std::shared_ptr<void> anchor = anchor_.lock();
        return anchor && ops_->holds(anchor.get(), id_);
    }
    explicit operator bool() const { return connected(); }

    // Removes the handler from its event if both are still there; then reads as empty.
    void Reset() {
        if (id_ == 0) return;
        if (std::shared_ptr<void> anchor = anchor_.lock()) ops_->remove(anchor.get(), id_);
        anchor_.reset();
        id_ = 0;
    }

private:
    template <class...>
    friend class Event;
    struct Ops {
        void (*remove)(void* anchor, uint64_t id);
        bool (*holds)(const void* anchor, uint64_t id);
    };
    Subscription(std::weak_ptr<void> anchor, uint64_t id, const Ops* ops)
        : anchor_(std::move(anchor)), id_(id), ops_(ops) {}

    std::weak_ptr<void> anchor_;  // expires with the event
    uint64_t id_ = 0;             // 0: empty
    const Ops* ops_ = nullptr;
};

template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    Event() = default;
    ~Event() = default;
    // Subscriptions follow a moved event; a copy would leave them on the original, so an event
    // is not copied.
    Event(Event&& o) noexcept { *this = std::move(o); }
    Event& operator=(Event&& o) noexcept {
        if (this != &o) {
            entries_ = std::move(o.entries_);
            depth_ = std::exchange(o.depth_, 0);
            pendingRemovals_ = std::exchange(o.pendingRemovals_, false);
            raiseCounter_ = o.raiseCounter_;
            nextId_ = o.nextId_;
            anchor_ = std::move(o.anchor_);  // the subscriptions come along
            if (anchor_) *anchor_ = this;
            o.entries_.clear();
        }
        return *this;
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Add(Handler h) { entries_.push_back(Entry{std::move(h)}); }
    // Adds the handler for as long as the returned subscription lives (and the event does).
    [[nodiscard]] Subscription Subscribe(Handler h) {
        if (!anchor_) anchor_ = std::make_shared<Event*>(this);
        const uint64_t id = ++nextId_;
        entries_.push_back(Entry{std::move(h), id});
        return Subscription(std::weak_ptr<void>(anchor_), id, &kOps);
    }
    // Removes the last equal handler, as multicast delegates do.
    void Remove(const Handler& h) {
        for (size_t i = entries_.size(); i-- > 0;) {
            if (!entries_[i].removed && entries_[i].handler == h) {
                RemoveAt(i);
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
            const Entry& en = entries_[i];
            // Removed during a raise that began before this one: gone for this raise.
            // Removed after this raise began: still runs, as the snapshot had it.
            if (en.removed && en.removedAt < raise) continue;
            if (en.handler.empty()) continue;
            // Call a copy: a handler that adds a handler may move the list's storage, and the
            // running handler with it.
            const Handler handler = en.handler;
            handler(args...);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        Handler handler;
        uint64_t id = 0;  // its subscription's, 0 for Add
        bool removed = false;
        unsigned removedAt = 0;  // latest raise id when it was removed
    };
    void RemoveAt(size_t i) {
        if (depth_ > 0) {
            entries_[i].removed = true;
            entries_[i].removedAt = raiseCounter_;
            pendingRemovals_ = true;
        } else {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    void RemoveId(uint64_t id) {
        for (size_t i = entries_.size(); i-- > 0;) {
            if (entries_[i].id == id && !entries_[i].removed) {
                RemoveAt(i);
                return;
            }
        }
    }
    bool HoldsId(uint64_t id) const {
        for (const Entry& e : entries_)
            if (e.id == id && !e.removed) return true;
        return false;
    }
    void Compact() {
        pendingRemovals_ = false;
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    static inline const Subscription::Ops kOps{
        [](void* anchor, uint64_t id) { (*static_cast<Event**>(anchor))->RemoveId(id); },
        [](const void* anchor, uint64_t id) {
            return (*static_cast<Event* const*>(anchor))->HoldsId(id);
        },
    };

    std::vector<Entry> entries_;
    int depth_ = 0;
    bool pendingRemovals_ = false;
    unsigned raiseCounter_ = 0;
    uint64_t nextId_ = 0;
    std::shared_ptr<Event*> anchor_;  // made by the first Subscribe; points at this event
};

}  // namespace engine
