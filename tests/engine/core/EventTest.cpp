/*
 * Checks the order in which an Event runs its handlers, and what happens when handlers or their
 * owners change or disappear. Handlers are Delegates, added directly or through Subscribe, whose
 * Subscription removes the handler when it ends. Changes made during a raise count from the next
 * one, which several tests show by invoking twice and comparing the recorded output.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

struct Listener {
    std::vector<int>* out;
    int id;
    // Packs the listener and the value into one number: id 2 with value 6 records 206, so a shared
    // vector shows who ran and when.
    void On(int v) { out->push_back(id * 100 + v); }
};

TEST(EventTest, HandlersRunInOrderAddedAndRemoveByValue) {
    std::vector<int> out;
    Listener a{&out, 1}, b{&out, 2};
    Event<int> e;
    e += Delegate<void(int)>::Bind<&Listener::On>(&a);
    e += Delegate<void(int)>::Bind<&Listener::On>(&b);
    e.Invoke(5);
    // A freshly built delegate removes the earlier one, since the same method on the same object
    // compares equal.
    e -= Delegate<void(int)>::Bind<&Listener::On>(&a);
    e.Invoke(6);
    EXPECT_EQ(out, (std::vector<int>{105, 205, 206}));
}

TEST(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    std::vector<std::string> out;
    Event<> e;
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
    // Left in place, first would run again, record itself and add late a second time.
    e.Remove(first);
    e.Invoke();
    EXPECT_EQ(out, (std::vector<std::string>{"late"}));
}

TEST(EventTest, AHandlerThatAddsHandlersKeepsRunningOnItsOwnCopy) {
    // A one-pointer lambda lives inside the handler list's storage; adding to the list moves
    // that storage while the lambda still runs and reads its capture afterwards.
    struct Ctx {
        Event<> e;
        std::vector<std::string> out;
    } ctx;
    ctx.e += [c = &ctx] {
        // Eight additions make the list outgrow its storage during the call. They stay silent in
        // this raise; the next one runs 1 + 8 = 9 handlers and adds eight more that would wait for
        // a third.
        for (int i = 0; i < 8; ++i) c->e.Add([c] { c->out.push_back("added"); });
        c->out.push_back("first");
    };
    ctx.e.Invoke();
    EXPECT_EQ(ctx.out, (std::vector<std::string>{"first"}));
    ctx.out.clear();
    ctx.e.Invoke();
    EXPECT_EQ(ctx.out.size(), 9u) << "the first handler and the eight it added";
}

TEST(EventTest, ASubscriptionRemovesItsHandlerAndReadsEmptyOnceTheEventIsGone) {
    std::vector<int> out;
    Listener a{&out, 1}, b{&out, 2};
    auto event = std::make_unique<Event<int>>();
    Subscription sa = event->Subscribe(Delegate<void(int)>::Bind<&Listener::On>(&a));
    {
        Subscription sb = event->Subscribe(Delegate<void(int)>::Bind<&Listener::On>(&b));
        EXPECT_TRUE(sb.connected());
        event->Invoke(1);
    }  // sb goes: its handler with it
    event->Invoke(2);
    EXPECT_EQ(out, (std::vector<int>{101, 201, 102}));

    // Moved subscriptions keep the handler; a moved event keeps its subscriptions.
    Subscription moved = std::move(sa);
    EXPECT_FALSE(sa.connected());
    // The handler moves to other while the old Event object lives on empty, so the subscription
    // must follow to its new owner for the Reset below to reach it.
    Event<int> other = std::move(*event);
    EXPECT_TRUE(moved.connected());
    moved.Reset();
    EXPECT_FALSE(other.HasHandlers());

    // The event goes first: the subscription reads empty and its end touches nothing.
    Subscription last = other.Subscribe(Delegate<void(int)>::Bind<&Listener::On>(&a));
    event.reset();
    { Event<int> gone = std::move(other); }
    EXPECT_FALSE(last.connected());
    last.Reset();
}

TEST(EventTest, ASubscriptionEndedDuringARaiseStillRunsInThatRaise) {
    std::vector<std::string> out;
    Event<> e;
    // Declared before first so that the lambda can capture it by reference, and filled in
    // afterwards. The second raise resets it again, when it is already empty.
    Subscription second;
    Subscription first = e.Subscribe([&] {
        out.push_back("first");
        second.Reset();
    });
    second = e.Subscribe([&] { out.push_back("second"); });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(out, (std::vector<std::string>{"first", "second", "first"}));
    e.Clear();
    EXPECT_FALSE(first.connected()) << "a cleared event no longer holds the handler";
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
    // Destruction waits for the end of the frame, so a frame must run before the delegate reads
    // empty. The event still holds its copy and has to pass over it.
    Object::Destroy(go);
    world.RunFrames(1);
    EXPECT_TRUE(d.empty());
    e.Invoke();  // must not touch the freed target
}

}  // namespace
