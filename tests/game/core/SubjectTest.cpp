/*
 * Checks Subject, a list of callbacks that Rise calls from the newest to the oldest. The list may
 * change while a Rise is running: a callback removed before its turn is not called, one added
 * waits for the next Rise, and a nested Rise leaves the outer one where it was. A callback bound
 * to an engine object drops out once that object is destroyed. Unregister finds an entry by its
 * delegate, so callers keep the delegate they registered.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "game/core/Subject.h"

namespace {

using Callback = engine::Delegate<void(int, const std::string&)>;

// Collects calls as name, number and text, such as "A:7x". The callbacks hold a pointer to this
// object, so it has to stay in place for as long as they can be called.
struct Calls {
    std::vector<std::string> names;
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
    // A repeated registration keeps the first position. Had A moved to the newest place, the order
    // below would be C, A, B.
    subject.Register(a);  // already there
    subject.Register(c);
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
    // Declared first and assigned afterwards, because the callback refers to b itself in order to
    // unregister it.
    engine::Delegate<void()> b;
    b = engine::Delegate<void()>([&] {
        subject.Unregister(b);
        order.push_back('B');  // still runs with its captures after leaving the list
    });

    subject.Register(a);
    subject.Register(b);
    subject.Register(c);
    subject.Rise();
    subject.Rise();
    EXPECT_EQ(order, (std::vector<char>{'C', 'B', 'A', 'C', 'A'}));
    EXPECT_EQ(subject.Count(), 2u);
}

// A, B and C registered in that order; one of them changes the list while it is called.
// Every callback runs at most once per Rise, and none still registered is passed over.
TEST(SubjectTest, ChangesDuringARiseCallEachRemainingCallbackOnce) {
    struct Case {
        const char* what;
        char actor;
        const char* action;  // letters: "-X" unregisters X, "+D" registers D, "*" removes all
        const char* firstRise;
        const char* secondRise;
    };
    // Example for "-A-C" by B: C has already run and B is running, so only A is lost from the
    // first Rise, giving "CB". The second finds B alone. With "+D" the first Rise is unchanged,
    // and D then comes first as the newest.
    const Case cases[] = {
        {"the newest unregisters the oldest", 'C', "-A", "CB", "CB"},
        {"the newest unregisters itself and the oldest", 'C', "-C-A", "CB", "B"},
        {"the middle one unregisters the oldest and the newest", 'B', "-A-C", "CB", "B"},
        {"the middle one unregisters the one after it in the walk", 'B', "-A", "CB", "CB"},
        {"the newest removes everything", 'C', "*", "C", ""},
        {"a callback registered during a Rise runs from the next", 'C', "+D", "CBA", "DCBA"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Observable::Subject<> subject;
        std::string order;
        std::map<char, engine::Delegate<void()>> callbacks;
        // The actor changes the list once, so the second Rise shows the result of that change and
        // not a further one.
        bool acted = false;
        for (char name : std::string("ABCD")) {
            // The name is captured by value because the loop variable is gone by the time the
            // callback runs.
            callbacks[name] = engine::Delegate<void()>([&, name] {
                order += name;
                if (name != test.actor || acted) return;
                acted = true;
                for (const char* op = test.action; *op; ++op) {
                    if (*op == '*') subject.RemoveAllObservers();
                    // ++op steps to the letter after the sign, and the loop's own ++op then passes
                    // it, so "-C-A" is read as two operations.
                    if (*op == '-') subject.Unregister(callbacks[*++op]);
                    if (*op == '+') subject.Register(callbacks[*++op]);
                }
            });
        }
        // D is created above but left out here, ready for the "+D" case.
        for (char name : std::string("ABC")) subject.Register(callbacks[name]);
        subject.Rise();
        EXPECT_EQ(order, test.firstRise);
        order.clear();
        subject.Rise();
        EXPECT_EQ(order, test.secondRise);
    }
}

TEST(SubjectTest, ANestedRiseLeavesTheOuterWalkWhole) {
    Observable::Subject<> subject;
    std::string order;
    bool nested = false;
    engine::Delegate<void()> a([&] { order += 'A'; });
    engine::Delegate<void()> b([&] { order += 'B'; });
    engine::Delegate<void()> c([&] {
        order += 'C';
        if (nested) return;
        // Set before the nested Rise, which calls this callback again; otherwise it would recurse
        // without end.
        nested = true;
        subject.Unregister(b);  // the outer walk has B still to visit
        order += '(';
        subject.Rise();
        order += ')';
    });
    subject.Register(a);
    subject.Register(b);
    subject.Register(c);
    subject.Rise();
    // The outer Rise calls C, which removes B. The nested Rise calls C, which returns early, and
    // A. The outer one then goes on past the removed B to A, which therefore runs twice.
    EXPECT_EQ(order, "C(CA)A");
}

// Writes into a vector owned by the test, so the values can still be read after the component is
// destroyed. The pointer must be set before the first Rise.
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
    // Bind ties the delegate to the component, which lets the subject tell that its target is
    // gone; a plain lambda holding the pointer would not show this.
    subject.Register(engine::Delegate<void(float)>::Bind<&Listener::OnValue>(&alive));
    subject.Register(engine::Delegate<void(float)>::Bind<&Listener::OnValue>(&doomed));
    subject.Rise(1.5f);
    // The object is destroyed at once and not at the end of a frame, so the next Rise already
    // meets a dead target.
    engine::Object::DestroyImmediate(doomed.gameObject());
    subject.Rise(2.5f);

    EXPECT_EQ(kept, (std::vector<float>{1.5f, 2.5f}));
    EXPECT_EQ(gone, (std::vector<float>{1.5f}));
    // The dead entry has left the list without an Unregister call.
    EXPECT_EQ(subject.Count(), 1u);
}

}  // namespace
