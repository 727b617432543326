/*
 * Checks in which order Observable::Subject calls its registered delegates and how its list
 * shrinks. The callbacks append to local vectors, so comparing a vector after Rise shows who ran,
 * how often and in what order. The list is changed from outside between calls, from inside a
 * running callback, and by destroying the object a delegate is bound to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "game/core/Subject.h"

namespace {

using Callback = engine::Delegate<void(int, const std::string&)>;

struct Calls {
    std::vector<std::string> names;
    // The delegate keeps the address of this Calls and its own copy of the name, so the Calls
    // object must stay in place while the delegate can still run.
    Callback Make(const std::string& name) {
        return Callback([this, name](int n, const std::string& text) {
            names.push_back(name + ":" + std::to_string(n) + text);
        });
    }
};

TEST(SubjectTest, RiseCallsNewestFirstAndIgnoresRepeatedRegistration) {
    Calls calls;
    Observable::Subject<int, const std::string&> subject;
    Callback a = calls.Make("A"), b = calls.Make("B"), c = calls.Make("C");
    subject.Register(a);
    subject.Register(b);
    subject.Register(a);  // already there
    subject.Register(c);
    // Make builds a new delegate here that matches no entry, so all three entries must remain for
    // the Rise below.
    subject.Unregister(calls.Make("never registered"));

    subject.Rise(7, "x");
    EXPECT_EQ(calls.names, (std::vector<std::string>{"C:7x", "B:7x", "A:7x"}));

    calls.names.clear();
    subject.Unregister(b);
    subject.Rise(1, "");
    EXPECT_EQ(calls.names, (std::vector<std::string>{"C:1", "A:1"}));

    calls.names.clear();
    subject.RemoveAllObservers();
    subject.Rise(2, "");
    EXPECT_TRUE(calls.names.empty());
}

TEST(SubjectTest, CallbackMayUnregisterItselfDuringRise) {
    Observable::Subject<> subject;
    std::vector<char> order;
    engine::Delegate<void()> a([&] { order.push_back('A'); });
    engine::Delegate<void()> c([&] { order.push_back('C'); });
    engine::Delegate<void()> b;
    // Captures a copy of itself made after construction, so it can find its own entry.
    auto self = std::make_shared<engine::Delegate<void()>>();
    // Takes self by value, so the shared delegate lives as long as the callback does; it is filled
    // only after b exists.
    b = engine::Delegate<void()>([&, self] {
        subject.Unregister(*self);
        order.push_back('B');  // still runs with its captures after leaving the list
    });
    *self = b;

    subject.Register(a);
    subject.Register(b);
    subject.Register(c);
    subject.Rise();
    subject.Rise();
    // The first Rise gives C, B, A: B's removal must not make the walk skip A. The second gives C,
    // A.
    EXPECT_EQ(order, (std::vector<char>{'C', 'B', 'A', 'C', 'A'}));
    EXPECT_EQ(subject.Count(), 2u);
}

class Listener : public engine::Behaviour {
public:
    std::vector<float>* received = nullptr;
    void OnValue(float v) { received->push_back(v); }
};

TEST(SubjectTest, EntryOfDestroyedObjectIsRemovedInsteadOfCalled) {
    engine::testing::World world;
    std::vector<float> kept, gone;
    Listener& alive = engine::GameObject::Create("alive").AddComponent<Listener>();
    Listener& doomed = engine::GameObject::Create("doomed").AddComponent<Listener>();
    alive.received = &kept;
    doomed.received = &gone;

    Observable::Subject<float> subject;
    subject.Register(engine::Delegate<void(float)>::Bind<&Listener::OnValue>(&alive));
    subject.Register(engine::Delegate<void(float)>::Bind<&Listener::OnValue>(&doomed));
    subject.Rise(1.5f);
    // Destroyed at once, so the next Rise already meets the dead entry and drops it, leaving a
    // count of 1.
    engine::Object::DestroyImmediate(doomed.gameObject());
    subject.Rise(2.5f);

    EXPECT_EQ(kept, (std::vector<float>{1.5f, 2.5f}));
    EXPECT_EQ(gone, (std::vector<float>{1.5f}));
    EXPECT_EQ(subject.Count(), 1u);
}

}  // namespace
