// Touching pairs of a step, compared with the previous step's, become Enter/Stay/Exit callbacks.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine::physics_detail {

namespace {

// Orders pairs by collider ids and then by the trigger flag, which is the order the merge in
// GatherContacts walks both lists in. Because the flag is part of the key, a pair that turns from
// solid to trigger counts as a different pair: the old one exits and the new one enters.
bool PairLess(const PairRecord& x, const PairRecord& y) {
    if (x.aId != y.aId) return x.aId < y.aId;
    if (x.bId != y.bId) return x.bId < y.bId;
    return x.trigger < y.trigger;
}

Vector3 VelocityOf(const ColliderProxy& c) {
    return c.body ? c.body->preStepVelocity : Vector3{};
}

}  // namespace

// Must run after the simulation step. Dispatch later reads both `events` and the contact ranges
// that they keep into `raw`, so neither may be refilled in between.
void WorldImpl::GatherContacts() {
    raw.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // For a compound body the point's index names the child shape, so one manifold between
            // two bodies can yield several collider pairs.
            ColliderProxy* c0 = ColliderOf(o0, pt.m_index0);
            ColliderProxy* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // Bullet's normal points from body 1 towards body 0.
            Vector3 normal = FromBt(pt.m_normalWorldOnB);
            // The lower id goes first whichever way round Bullet holds the bodies, so a pair keeps
            // the same key from step to step. The normal flips with the swap and therefore points
            // from b towards a.
            if (c1->id < c0->id) {
                std::swap(c0, c1);
                normal = -normal;
            }
            const Vector3 point =
                FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            raw.push_back(RawContact{c0, c1, point, normal, static_cast<float>(pt.getDistance()),
                                     static_cast<float>(pt.getAppliedImpulse())});
        }
    }
    // Brings the points of a pair together so the loop below can cut `raw` into runs. Points of
    // pairs (1,2), (1,2), (1,5) give one record with first 0 and count 2, then one with first 2
    // and count 1.
    std::sort(raw.begin(), raw.end(), [](const RawContact& x, const RawContact& y) {
        return x.a->id != y.a->id ? x.a->id < y.a->id : x.b->id < y.b->id;
    });
    pairs.clear();
    for (uint32_t i = 0; i < raw.size();) {
        uint32_t j = i + 1;
        while (j < raw.size() && raw[j].a == raw[i].a && raw[j].b == raw[i].b) ++j;
        const RawContact& r = raw[i];
        pairs.push_back(
            PairRecord{r.a, r.b, r.a->id, r.b->id, r.a->trigger || r.b->trigger, i, j - i});
        i = j;
    }
    // `previous` is sorted already: it is last step's `pairs`.

    events.clear();
    auto add = [&](EventKind kind, const PairRecord& p, bool withContacts) {
        PairEvent e;
        e.kind = kind;
        e.trigger = p.trigger;
        e.a = p.a->owner;
        e.b = p.b->owner;
        e.bodyA = p.a->body ? p.a->body->owner : nullptr;
        e.bodyB = p.b->body ? p.b->body->owner : nullptr;
        e.velocityA = VelocityOf(*p.a);
        e.velocityB = VelocityOf(*p.b);
        // An Exit comes from last step's record, whose range refers to contents `raw` no longer
        // has, so it is given an empty range.
        e.first = withContacts ? p.first : 0;
        e.count = withContacts ? p.count : 0;
        events.push_back(std::move(e));
    };
    // Merges two sorted lists. With pairs (1,2), (1,4) and previous (1,2), (1,3), the result is
    // Stay for (1,2), Exit for (1,3) and Enter for (1,4).
    size_t i = 0, j = 0;
    while (i < pairs.size() || j < previous.size()) {
        if (j == previous.size() || (i < pairs.size() && PairLess(pairs[i], previous[j]))) {
            add(EventKind::Enter, pairs[i++], true);
        } else if (i == pairs.size() || PairLess(previous[j], pairs[i])) {
            add(EventKind::Exit, previous[j++], false);
        } else {
            add(EventKind::Stay, pairs[i++], true);
            ++j;
        }
    }
    // This step's pairs become the next comparison's `previous`, and the old buffer is reused
    // after its clear.
    std::swap(previous, pairs);
}

namespace {

template <class F>
void SendTo(GameObject& go, F&& call) {
    if (!go.activeInHierarchy()) return;
    // The Ref is tested before `go` is touched again, because a handler may destroy the object
    // whose components are being walked.
    Ref<GameObject> alive(&go);
    // Index loop: a callback may add components.
    for (size_t k = 0; alive && k < go.components().size(); ++k) {
        if (Behaviour* b = go.components()[k]->AsBehaviour()) call(*b);
    }
}

// The collider's object, then its body's object when that is another one.
template <class F>
void SendToBoth(Collider& self, Rigidbody* body, F&& call) {
    GameObject& own = self.gameObject();
    // Taken before the first round of calls, since a handler on the collider's object may destroy
    // the body.
    Ref<Rigidbody> bodyRef(body);
    SendTo(own, call);
    if (Rigidbody* rb = bodyRef.get(); rb && &rb->gameObject() != &own)
        SendTo(rb->gameObject(), call);
}

}  // namespace

void WorldImpl::Dispatch() {
    // Events hold Refs: a callback may destroy anything, and what is gone gets no more calls.
    for (size_t e = 0; e < events.size(); ++e) {
        for (int side = 0; side < 2; ++side) {
            const PairEvent& ev = events[e];
            Collider* self = side == 0 ? ev.a.get() : ev.b.get();
            Collider* other = side == 0 ? ev.b.get() : ev.a.get();
            // The Refs are read anew for the second side, so a collider destroyed by the first
            // side's handlers ends the event here.
            if (!self || !other) break;
            Rigidbody* selfBody = side == 0 ? ev.bodyA.get() : ev.bodyB.get();
            Rigidbody* otherBody = side == 0 ? ev.bodyB.get() : ev.bodyA.get();
            if (ev.trigger) {
                Ref<Collider> selfRef(self), otherRef(other);
                const EventKind kind = ev.kind;
                SendToBoth(*self, selfBody, [&](Behaviour& b) {
                    Collider* o = otherRef.get();
                    if (!o || !selfRef) return;
                    if (kind == EventKind::Enter)
                        b.OnTriggerEnter(*o);
                    else if (kind == EventKind::Stay)
                        b.OnTriggerStay(*o);
                    else
                        b.OnTriggerExit(*o);
                });
                continue;
            }
            // One Collision is refilled for each side of each event, which keeps the capacity of
            // its contact list. Its contents last until the next side is prepared.
            Collision& c = scratch;
            c.collider = other;
            c.gameObject = &other->gameObject();
            c.rigidbody = otherBody;
            c.transform = otherBody ? &otherBody->transform() : &other->transform();
            // Stored normals point towards a. Side 0 uses them as they are and side 1 negates
            // them, so each receiver sees normals and impulse pointing towards itself, and
            // relative velocity as other minus self.
            const float sign = side == 0 ? 1.0f : -1.0f;
            c.relativeVelocity =
                side == 0 ? ev.velocityB - ev.velocityA : ev.velocityA - ev.velocityB;
            c.impulse = Vector3{};
            c.contacts.clear();
            // For an Exit the count is 0, leaving the contacts empty and the impulse zero.
            for (uint32_t k = ev.first; k < ev.first + ev.count; ++k) {
                const RawContact& r = raw[k];
                c.contacts.push_back(
                    ContactPoint{r.point, r.normal * sign, r.separation, self, other});
                c.impulse += r.normal * (sign * r.impulse);
            }
            const EventKind kind = ev.kind;
            Ref<Collider> selfRef(self), otherRef(other);
            SendToBoth(*self, selfBody, [&](Behaviour& b) {
                if (!otherRef || !selfRef) return;  // an earlier handler destroyed one
                if (kind == EventKind::Enter)
                    b.OnCollisionEnter(c);
                else if (kind == EventKind::Stay)
                    b.OnCollisionStay(c);
                else
                    b.OnCollisionExit(c);
            });
        }
    }
    events.clear();
}

}  // namespace engine::physics_detail
