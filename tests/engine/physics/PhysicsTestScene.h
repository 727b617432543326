// Small scene builders and a callback recorder shared by the physics tests.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Records every physics callback as "Kind:otherObjectName" into a shared list.
class Recorder : public Behaviour {
public:
    // Held by shared_ptr so that a test can copy it and go on reading after this Recorder is
    // destroyed.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    // Copies of the collisions from OnCollisionEnter, in the order of the calls, to be examined
    // after the run.
    std::vector<Collision> enters;

    void OnTriggerEnter(Collider& o) override { Note("TriggerEnter", o); }
    void OnTriggerStay(Collider& o) override { Note("TriggerStay", o); }
    void OnTriggerExit(Collider& o) override { Note("TriggerExit", o); }
    void OnCollisionEnter(const Collision& c) override {
        Note("CollisionEnter", *c.collider);
        enters.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", *c.collider); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", *c.collider); }

    // Compares whole entries, so pass kind and name together, as in "TriggerStay:Gate".
    int Count(const std::string& entry) const {
        int n = 0;
        for (auto& e : *log) n += e == entry;
        return n;
    }

private:
    // Uses the name of the object holding the other collider, not that of its body: a child of a
    // compound is logged under its own name.
    void Note(const char* kind, Collider& other) {
        log->push_back(std::string(kind) + ":" + other.gameObject().name);
    }
};

// Static because it gets no Rigidbody. The size is the full edge length: height 1 at y = 0 puts
// the top at 0.5.
inline GameObject& StaticBox(const std::string& name, Vector3 position, Vector3 size) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(position);
    go.AddComponent<BoxCollider>().size = size;
    return go;
}

// A dynamic body; set mass or isKinematic on it before running the world.
inline GameObject& Ball(const std::string& name, Vector3 position, float radius = 0.5f) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(position);
    go.AddComponent<Rigidbody>();
    go.AddComponent<SphereCollider>().radius = radius;
    return go;
}

}  // namespace physics_test
