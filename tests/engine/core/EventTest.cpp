/*
 * Raises events and checks which handlers run, in what order, and what happens when the list
 * changes, a handler throws or a bound object is gone. A raise works on the handlers present when
 * it began, so adding or removing inside a handler affects only later raises.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

struct Listener {
    std::vector<int>* out;
    int id;
    // Packs listener and value into one number, so listener 2 called with 5 adds 205.
    void On(int v) { out->push_back(id * 100 + v); }
};

TEST(EventTest, HandlersRunInOrderAddedAndRemoveByValue) {
    std::vector<int> out;
    Listener a{&out, 1}, b{&out, 2};
    Event<int> e;
    e += Delegate<void(int)>::Bind<&Listener::On>(&a);
    e += Delegate<void(int)>::Bind<&Listener::On>(&b);
    e.Invoke(5);
    // A delegate built anew matches the stored one because it has the same object and method.
    e -= Delegate<void(int)>::Bind<&Listener::On>(&a);
    e.Invoke(6);
    EXPECT_EQ(out, (std::vector<int>{105, 205, 206}));
}

TEST(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    std::vector<std::string> out;
    Event<> e;
    // Named delegates, because a handler can be removed only by a value equal to the one added.
    Delegate<void()> late = [&] { out.push_back("late"); };
    Delegate<void()> second = [&] { out.push_back("second"); };
    Delegate<void()> first = [&] {
        out.push_back("first");
        e.Remove(second);
        e.Add(late);
    };
    e += first;
    e += second;
    e.Invoke();
    EXPECT_EQ(out, (std::vector<std::string>{"first", "second"}));
    out.clear();
    // Leaves late alone in the list: second was already removed during the first raise.
    e.Remove(first);
    e.Invoke();
    EXPECT_EQ(out, (std::vector<std::string>{"late"}));
}

TEST(EventTest, ThrowingHandlerStopsTheRest) {
    int after = 0;
    Event<> e;
    e += [] { throw std::runtime_error("boom"); };
    e += [&] { ++after; };
    EXPECT_THROW(e.Invoke(), std::runtime_error);
    EXPECT_EQ(after, 0);
    e.Clear();
    EXPECT_FALSE(e.HasHandlers());
}

TEST(EventTest, DelegateBoundToDestroyedObjectReadsEmpty) {
    engine::testing::World world;
    struct Target : Behaviour {
        int hits = 0;
        void Hit() { ++hits; }
    };
    auto& go = GameObject::Create("t");
    auto& t = go.AddComponent<Target>();
    auto d = Delegate<void()>::Bind<&Target::Hit>(&t);
    Event<> e;
    e += d;
    e.Invoke();
    EXPECT_EQ(t.hits, 1);
    // The target is freed at the end of the frame, after which both d and the copy in e read as
    // empty.
    Object::Destroy(go);
    world.RunFrames(1);
    EXPECT_TRUE(d.empty());
    e.Invoke();  // must not touch the freed target
}

}  // namespace
