/*
 * Drives an event system through scripted mouse and touch input and checks which UI object gets
 * which event, and in which frame. A test builds rects under a canvas, queues input through the
 * driver, then runs frames; queued input takes effect only as frames run, so the frame counts
 * between steps are part of each check. Results come back through click counters, through a log
 * shared by the probes of a test, or through button states. The screen centre is at {960, 540}, so
 * an object at {-300, 0} on the canvas is pressed at {660, 540}.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
namespace et = engine::testing;

namespace {

// Logs every pointer event it gets as "<object>:<event>".
struct Probe : Behaviour,
               IPointerDownHandler,
               IPointerUpHandler,
               IPointerEnterHandler,
               IPointerExitHandler,
               IPointerClickHandler {
    std::vector<std::string>* log = nullptr;
    // Follows down and up only. An exit leaves it set, so it tells whether the object still owns a
    // press after the pointer has slid away.
    bool held = false;
    void Note(const char* what) {
        // The object's name in each entry lets several probes write to one list and still be told
        // apart. Without a list the event is dropped, though held is still updated.
        if (log) log->push_back(name() + ":" + what);
    }
    void OnPointerDown(const PointerEventData&) override { held = true, Note("down"); }
    void OnPointerUp(const PointerEventData&) override { held = false, Note("up"); }
    void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("exit"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
};

// Counts the phases of a drag without handling down, up or click, so it can sit on a parent while
// a button below it keeps the press.
struct DragProbe : Behaviour, IBeginDragHandler, IDragHandler, IEndDragHandler {
    int begins = 0, drags = 0, ends = 0;
    void OnBeginDrag(const PointerEventData&) override { ++begins; }
    void OnDrag(const PointerEventData&) override { ++drags; }
    void OnEndDrag(const PointerEventData&) override { ++ends; }
};

RectTransform& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    // Created without a parent, so each call makes a separate root canvas. Calls with equal
    // sorting orders are told apart by creation order, which the stacking cases rely on.
    auto& rt = RectTransform::Create(name);
    rt.gameObject().AddComponent<Canvas>().sortingOrder = sortingOrder;
    rt.gameObject().AddComponent<CanvasScaler>();
    return rt;
}

// The position is the offset of the rect's centre from its parent's centre, so nested offsets add
// up: {0, -100} inside a panel at {300, 0} lies at {300, -100} from the canvas centre.
RectTransform& MakeRect(const std::string& name, Transform& parent, Vector2 pos, Vector2 size) {
    auto& rt = RectTransform::Create(name, &parent);
    rt.SetAnchoredPosition(pos);
    rt.SetSizeDelta(size);
    return rt;
}

struct ClickCounter {
    int clicks = 0;
    Button* button = nullptr;
};

Button& MakeButton(const std::string& name, Transform& parent, Vector2 pos, Vector2 size,
                   int& clicks) {
    auto& go = MakeRect(name, parent, pos, size).gameObject();
    // The image is what a pointer hits; the button only reacts to hits on it. Switching the image
    // off lets a tap through to whatever lies below.
    go.AddComponent<Image>();
    auto& b = go.AddComponent<Button>();
    // The counter is captured by reference, so it must outlive every frame that can still deliver
    // a click. The handler is added to a list, so a test can add its own beside it.
    b.onClick += [&clicks] { ++clicks; };
    return b;
}

struct UiFixture : ::testing::Test {
    // Must stay above the canvas: members are initialised in declaration order, and the canvas
    // initialiser already creates objects that need a world.
    et::World world;
    RectTransform& canvas = MakeCanvas("Canvas");
    // One list for all probes of a test, so the order of events between different objects can be
    // checked as well as the order within one.
    std::vector<std::string> log;

    Probe& MakeProbe(const std::string& name, Transform& parent, Vector2 pos, Vector2 size) {
        auto& go = MakeRect(name, parent, pos, size).gameObject();
        go.AddComponent<Image>();
        auto& p = go.AddComponent<Probe>();
        p.log = &log;
        return p;
    }
};

TEST_F(UiFixture, TapOnAButtonClicksItOnce) {
    int clicks = 0;
    auto& panel = MakeRect("Panel", canvas.transform(), {300, 0}, {600, 600});
    MakeButton("Play", panel.transform(), {0, -100}, {200, 80}, clicks);
    world.RunFrames(1);

    // Tap queues a press for the next frame and a release for the one after, and returns whether
    // the path named an object. That is why one frame gives no click and two give one.
    ASSERT_TRUE(et::Tap("Canvas/Panel/Play"));
    world.RunFrames(1);
    EXPECT_EQ(clicks, 0) << "down only; the click comes with the release";
    world.RunFrames(1);
    EXPECT_EQ(clicks, 1);
    world.RunFrames(10);
    EXPECT_EQ(clicks, 1);

    EXPECT_FALSE(et::Tap("Canvas/Panel/Missing"));
    // The panel covers x from 960 to 1560, so x = 50 is well outside it.
    et::TapAt({50, 50});  // empty canvas area
    world.RunFrames(3);
    EXPECT_EQ(clicks, 1);
}

// Two overlapping buttons, A the first sibling and B the second; each case changes the
// arrangement and names the one that must get the click.
struct StackCase {
    // Also becomes the test's name through the generator at the end of the suite, so it must be
    // unique and made of letters, digits or underscores, as GoogleTest demands.
    const char* name;
    // Runs once both buttons exist but before the first frame, so the first hit test already sees
    // the changed arrangement.
    std::function<void(Button& a, Button& b, RectTransform& canvas)> arrange;
    char winner;  // 'a', 'b' or '-' for none
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StackCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const StackCase& c, std::ostream* os) {
    *os << c.name;
}

class Stacking : public ::testing::TestWithParam<StackCase> {};

TEST_P(Stacking, TopmostTargetGetsTheClick) {
    et::World world;
    auto& canvas = MakeCanvas("Canvas");
    int a = 0, b = 0;
    auto& ba = MakeButton("A", canvas.transform(), {0, 0}, {300, 300}, a);
    auto& bb = MakeButton("B", canvas.transform(), {50, 0}, {300, 300}, b);
    GetParam().arrange(ba, bb, canvas);
    world.RunFrames(1);
    // A covers x from 810 to 1110 and B from 860 to 1160, so x = 980 is in both and only the
    // stacking order decides.
    et::TapAt({980, 540});  // inside both
    world.RunFrames(3);
    // Both counters are checked, so a case fails when the wrong button is clicked and also when
    // both are. With '-' neither may count, which shows that a blocked tap does not fall through
    // to the other button.
    EXPECT_EQ(a, GetParam().winner == 'a' ? 1 : 0);
    EXPECT_EQ(b, GetParam().winner == 'b' ? 1 : 0);
}

// The button must still lie under the tap point after the move, or a case that expects it to lose
// would pass for the wrong reason. The new canvas is always created after the first one.
void MoveToNewCanvas(Button& button, int sortingOrder) {
    auto& other = MakeCanvas("Other", sortingOrder);
    button.transform().SetParent(&other.transform(), false);
}

INSTANTIATE_TEST_SUITE_P(
    Ui, Stacking,
    ::testing::Values(
        StackCase{"LaterSiblingIsOnTop", [](Button&, Button&, RectTransform&) {}, 'b'},
        StackCase{"FirstSiblingGoesBelow",
                  [](Button&, Button& b, RectTransform&) { b.transform().SetAsFirstSibling(); },
                  'a'},
        StackCase{"HigherSortingOrderWins",
                  [](Button& a, Button&, RectTransform&) { MoveToNewCanvas(a, 1); }, 'a'},
        StackCase{"LowerSortingOrderLosesThoughCreatedLater",
                  [](Button&, Button& b, RectTransform&) { MoveToNewCanvas(b, -1); }, 'a'},
        StackCase{"EqualSortingOrderLaterCanvasOnTop",
                  [](Button& a, Button&, RectTransform&) { MoveToNewCanvas(a, 0); }, 'a'},
        StackCase{"NestedCanvasOverridingSortingGoesBelow",
                  [](Button&, Button& b, RectTransform&) {
                      // B is the later sibling and would win by hierarchy; with the override its
                      // own order of -1 puts it under the parent canvas's 0.
                      auto& c = b.gameObject().AddComponent<Canvas>();
                      c.overrideSorting = true;
                      c.sortingOrder = -1;
                  },
                  'a'},
        StackCase{"NestedCanvasWithoutOverrideKeepsHierarchyOrder",
                  [](Button&, Button& b, RectTransform&) {
                      // The same -1 as in the case before, but without the override it must have
                      // no effect, so B stays on top.
                      b.gameObject().AddComponent<Canvas>().sortingOrder = -1;
                  },
                  'b'},
        StackCase{"DisabledNestedCanvasHidesItsElements",
                  [](Button&, Button& b, RectTransform&) {
                      // B's image is drawn by the nested canvas, so disabling that canvas removes
                      // B from the hit test while the object itself stays active.
                      b.gameObject().AddComponent<Canvas>().SetEnabled(false);
                  },
                  'a'},
        StackCase{"NoRaycastTargetPassesThrough",
                  [](Button&, Button& b, RectTransform&) {
                      b.GetComponent<Image>()->raycastTarget = false;
                  },
                  'a'},
        StackCase{"GroupNotBlockingRaycastsPassesThrough",
                  [](Button&, Button& b, RectTransform&) {
                      // Unlike interactable, which keeps the hit and refuses the click, this takes
                      // the whole group out of the hit test.
                      b.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
                  },
                  'a'},
        StackCase{"InactiveObjectIsNotHit",
                  [](Button&, Button& b, RectTransform&) { b.gameObject().SetActive(false); }, 'a'},
        StackCase{
            "DisabledImageIsNotHit",
            [](Button&, Button& b, RectTransform&) { b.GetComponent<Image>()->SetEnabled(false); },
            'a'},
        StackCase{"TransparentImageStillBlocks",
                  [](Button&, Button& b, RectTransform&) {
                      // Zero alpha does not matter to the hit test, so an invisible image can
                      // serve as a touch area or a shield.
                      b.GetComponent<Image>()->color = Color::clear();
                  },
                  'b'},
        StackCase{"IconInsideAButtonClicksTheButton",
                  [](Button&, Button& b, RectTransform&) {
                      // The icon covers all of B and is hit first. It handles no clicks itself, so
                      // the click has to travel up to the button.
                      MakeRect("Icon", b.transform(), {0, 0}, {300, 300})
                          .gameObject()
                          .AddComponent<Image>();
                  },
                  'b'},
        StackCase{"NotInteractableButtonBlocksAndDoesNotClick",
                  [](Button&, Button& b, RectTransform&) { b.interactable = false; }, '-'},
        StackCase{"NotInteractableParentGroupStopsTheClick",
                  [](Button&, Button&, RectTransform& canvas) {
                      // The group sits above both buttons. B is still hit and still stops the tap,
                      // so A would get nothing even if it were interactable.
                      canvas.gameObject().AddComponent<CanvasGroup>().interactable = false;
                  },
                  '-'},
        StackCase{"DisabledCanvasTakesNoPointers",
                  [](Button&, Button&, RectTransform& canvas) {
                      canvas.GetComponent<Canvas>()->SetEnabled(false);
                  },
                  '-'}),
    [](const auto& info) { return std::string(info.param.name); });

// The button sits under two nested groups. One group that is not interactable anywhere above it
// disables it, unless a group nearer to the button cuts the chain.
TEST_F(UiFixture, InteractableGroupControlsButtonsBelowIt) {
    int clicks = 0;
    auto& panel = MakeRect("Panel", canvas.transform(), {0, 0}, {800, 800});
    auto& outer = panel.gameObject().AddComponent<CanvasGroup>();
    auto& inner = MakeRect("Inner", panel.transform(), {0, 0}, {400, 400});
    auto& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
    auto& button = MakeButton("Ok", inner.transform(), {0, 0}, {100, 100}, clicks);
    world.RunFrames(1);

    outer.interactable = false;
    // True only says that the object was found and the tap queued; a disabled button does not make
    // it false.
    ASSERT_TRUE(et::Tap("Canvas/Panel/Inner/Ok"));
    world.RunFrames(3);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Disabled);

    // A group that ignores its parents lets interaction through again.
    innerGroup.ignoreParentGroups = true;
    ASSERT_TRUE(et::Tap("Canvas/Panel/Inner/Ok"));
    world.RunFrames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Highlighted)
        << "the mouse stays on it";
}

// The start-up benchmarks' "accepts input": some button would take a tap, which a full-screen
// cover over it or a disabled group takes away.
TEST_F(UiFixture, AButtonTakesTapsUnlessCoveredOrDisabled) {
    int clicks = 0;
    EventSystem& events = EventSystem::current();
    EXPECT_FALSE(events.AnyButtonTakesTaps()) << "no button at all";
    auto& panel = MakeRect("Panel", canvas.transform(), {0, 0}, {800, 800});
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();
    MakeButton("Ok", panel.transform(), {0, 0}, {100, 100}, clicks);
    world.RunFrames(1);
    EXPECT_TRUE(events.AnyButtonTakesTaps());

    // Sorting order 10 puts this above the fixture's canvas at 0, and 4000 x 4000 around the
    // centre covers the whole screen.
    auto& cover = MakeCanvas("Cover", 10);
    MakeRect("Shade", cover.transform(), {0, 0}, {4000, 4000}).gameObject().AddComponent<Image>();
    world.RunFrames(1);
    EXPECT_FALSE(events.AnyButtonTakesTaps()) << "the cover takes the taps";
    cover.gameObject().SetActive(false);
    world.RunFrames(1);
    EXPECT_TRUE(events.AnyButtonTakesTaps());

    group.interactable = false;
    // No frame runs between the change and the query, so the answer has to come from the current
    // state and not from one kept since the last frame.
    EXPECT_FALSE(events.AnyButtonTakesTaps());
    // Restored first, so that the next false can only come from the switched-off pointer events.
    group.interactable = true;
    events.sendPointerEvents = false;
    EXPECT_FALSE(events.AnyButtonTakesTaps());
}

TEST_F(UiFixture, PressAndReleaseOnDifferentObjectsIsNoClick) {
    auto& a = MakeProbe("A", canvas.transform(), {-300, 0}, {200, 200});
    MakeProbe("B", canvas.transform(), {300, 0}, {200, 200});
    world.RunFrames(1);
    // The last argument is a delay in frames. Frame one moves onto A and presses, frame two moves
    // to B, frame three releases there; the fourth is spare.
    et::Script().PointerMove({660, 540});
    et::Script().PointerDown({660, 540});
    et::Script().PointerMove({1260, 540}, 1);
    et::Script().PointerUp({1260, 540}, 0, 2);
    world.RunFrames(4);
    // The release goes to A, where the press began, and not to B under the pointer. A click needs
    // both on the same object, so neither gets one.
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:exit", "B:enter", "A:up"}));
    EXPECT_FALSE(a.held);
}

TEST_F(UiFixture, MouseEntersAndExitsAsItMoves) {
    auto& panel = MakeProbe("Panel", canvas.transform(), {0, 0}, {600, 600});
    int clicks = 0;
    auto& button = MakeButton("Button", panel.transform(), {0, 0}, {200, 200}, clicks);
    world.RunFrames(1);

    // The panel covers x from 660 to 1260 and the button 860 to 1060, so x = 1210 is on the panel
    // alone. One move is due per frame, with delays 0 to 4.
    auto& s = et::Script();
    s.PointerMove({960 + 250, 540});         // on the panel only
    s.PointerMove({960, 540}, 1);            // onto the button inside it
    s.PointerMove({960 + 10, 540 + 10}, 2);  // still on the button
    s.PointerMove({960 + 250, 540}, 3);      // back to the panel
    s.PointerMove({100, 100}, 4);            // off everything
    world.RunFrames(2);
    // Two frames have played the moves with delays 0 and 1, so the mouse is on the button. The
    // next two play delays 2 and 3 and end back on the panel.
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Highlighted);
    world.RunFrames(2);
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Normal);
    world.RunFrames(2);
    // Moving between a child and its parent never leaves the parent.
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:enter", "Panel:exit"}));
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
}

TEST_F(UiFixture, EachFingerHoldsItsOwnButton) {
    auto& left = MakeProbe("Left", canvas.transform(), {-700, -300}, {300, 300});
    auto& right = MakeProbe("Right", canvas.transform(), {700, -300}, {300, 300});
    world.RunFrames(1);

    ASSERT_TRUE(et::TouchBegin(0, "Canvas/Left"));
    // A frame between the two touches fixes the order in the log: all of Left's events come before
    // Right's.
    world.RunFrames(1);
    ASSERT_TRUE(et::TouchBegin(1, "Canvas/Right"));
    world.RunFrames(3);
    EXPECT_TRUE(left.held);
    EXPECT_TRUE(right.held);

    et::TouchEnd(0);
    world.RunFrames(1);
    EXPECT_FALSE(left.held);
    EXPECT_TRUE(right.held);
    et::TouchEnd(1);
    world.RunFrames(1);
    EXPECT_FALSE(right.held);
    // A finger does not hover: its enter comes together with the down, and lifting it ends with an
    // exit after the click. A mouse would stay on the object and log no exit.
    EXPECT_EQ(log, (std::vector<std::string>{"Left:enter", "Left:down", "Right:enter", "Right:down",
                                             "Left:up", "Left:click", "Left:exit", "Right:up",
                                             "Right:click", "Right:exit"}));
}

TEST_F(UiFixture, WithMultiTouchOffTheSecondFingerIsIgnored) {
    auto& left = MakeProbe("Left", canvas.transform(), {-700, -300}, {300, 300});
    auto& right = MakeProbe("Right", canvas.transform(), {700, -300}, {300, 300});
    Input::SetMultiTouchEnabled(false);
    world.RunFrames(1);

    ASSERT_TRUE(et::TouchBegin(0, "Canvas/Left"));
    ASSERT_TRUE(et::TouchBegin(1, "Canvas/Right"));
    world.RunFrames(2);
    EXPECT_TRUE(left.held);
    EXPECT_FALSE(right.held);
    // The ignored finger is lifted first, which must neither release Left nor log anything for
    // Right.
    et::TouchEnd(1);
    et::TouchEnd(0);
    world.RunFrames(2);
    EXPECT_FALSE(left.held);
    EXPECT_EQ(log, (std::vector<std::string>{"Left:enter", "Left:down", "Left:up", "Left:click",
                                             "Left:exit"}));
}

TEST_F(UiFixture, SwitchingMultiTouchOffReleasesTheExtraFinger) {
    auto& left = MakeProbe("Left", canvas.transform(), {-700, -300}, {300, 300});
    auto& right = MakeProbe("Right", canvas.transform(), {700, -300}, {300, 300});
    world.RunFrames(1);
    et::TouchBegin(0, "Canvas/Left");
    et::TouchBegin(1, "Canvas/Right");
    world.RunFrames(2);
    ASSERT_TRUE(left.held && right.held);
    // Both buttons are held by now and no TouchEnd follows, so only the switch can release Right.
    // The finger that came first keeps its press.
    Input::SetMultiTouchEnabled(false);
    world.RunFrames(2);
    EXPECT_TRUE(left.held);
    EXPECT_FALSE(right.held);
}

TEST_F(UiFixture, FingerSlidingOffAHeldButtonExitsAndStillReleasesIt) {
    auto& shifter = MakeProbe("Shifter", canvas.transform(), {0, 0}, {200, 200});
    world.RunFrames(1);
    et::TouchBegin(0, "Canvas/Shifter");
    world.RunFrames(1);
    // The button covers x from 860 to 1060, so this point is far outside. The exit comes at once,
    // but the press stays with the button until the finger lifts.
    et::TouchMoveTo(0, {1500, 900});
    world.RunFrames(1);
    EXPECT_TRUE(shifter.held);
    et::TouchEnd(0);
    world.RunFrames(1);
    EXPECT_FALSE(shifter.held);
    // No click, since the release was elsewhere, and no second exit, since the finger had already
    // left.
    EXPECT_EQ(log, (std::vector<std::string>{"Shifter:enter", "Shifter:down", "Shifter:exit",
                                             "Shifter:up"}));
}

TEST_F(UiFixture, DraggingAListCancelsTheClickOnItsButton) {
    auto& list = MakeRect("List", canvas.transform(), {0, 0}, {1000, 600});
    list.gameObject().AddComponent<Image>();
    // The item under the finger handles no drags, so the drag goes up to the list while the press
    // stays with the button.
    auto& drag = list.gameObject().AddComponent<DragProbe>();
    int clicks = 0;
    MakeButton("Item", list.transform(), {0, 0}, {300, 100}, clicks);
    world.RunFrames(1);

    et::TouchBegin(0, "Canvas/List/Item");
    world.RunFrames(1);
    et::TouchMoveTo(0, {960 + 5, 540});  // under the drag threshold
    world.RunFrames(1);
    EXPECT_EQ(drag.begins, 0);
    et::TouchMoveTo(0, {960 + 60, 540});
    world.RunFrames(1);
    // The button covers x from 810 to 1110, so the finger lifts at x = 1000, still on it. Only the
    // drag keeps this release from being a click.
    et::TouchMoveTo(0, {960 + 40, 540});
    world.RunFrames(1);
    et::TouchEnd(0);
    world.RunFrames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(drag.begins, 1);
    // The move to +60 begins the drag and also counts as its first step, and the move to +40 is
    // the second. The move to +5 is not counted.
    EXPECT_EQ(drag.drags, 2);
    EXPECT_EQ(drag.ends, 1);

    // The cancellation belongs to the press that was dragged; a new tap on the same button clicks
    // as usual.
    ASSERT_TRUE(et::Tap("Canvas/List/Item"));
    world.RunFrames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(drag.begins, 1);
}

TEST_F(UiFixture, EventTriggerRaisesItsEventLists) {
    auto& go = MakeRect("Throttle", canvas.transform(), {0, 0}, {200, 200}).gameObject();
    go.AddComponent<Image>();
    auto& trigger = go.AddComponent<EventTrigger>();
    // Collects ids instead of a count, so one comparison proves both that there was a single down
    // and that it carried the finger's own number, here 4.
    std::vector<int> downs;
    trigger.onPointerDown += [&](const PointerEventData& e) { downs.push_back(e.pointerId); };
    int ups = 0;
    trigger.onPointerUp += [&](const PointerEventData&) { ++ups; };
    world.RunFrames(1);
    et::TouchBegin(4, "Canvas/Throttle");
    world.RunFrames(1);
    et::TouchEnd(4);
    world.RunFrames(1);
    EXPECT_EQ(downs, std::vector<int>{4});
    EXPECT_EQ(ups, 1);
}

TEST_F(UiFixture, HandlersOfDisabledBehavioursAreSkipped) {
    auto& probe = MakeProbe("Probe", canvas.transform(), {0, 0}, {200, 200});
    probe.SetEnabled(false);
    world.RunFrames(1);
    // The tap still finds and hits the object through its enabled image; only the disabled probe
    // is left out of delivery.
    ASSERT_TRUE(et::Tap("Canvas/Probe"));
    world.RunFrames(3);
    EXPECT_TRUE(log.empty());
    probe.SetEnabled(true);
    ASSERT_TRUE(et::Tap("Canvas/Probe"));
    world.RunFrames(3);
    // The mouse entered while the probe was off and has not moved since: no new enter.
    EXPECT_EQ(log, (std::vector<std::string>{"Probe:down", "Probe:up", "Probe:click"}));
}

}  // namespace

// A pause button sets time scale 0 (and the smallest physics step) from its click, which the
// event system delivers before the frame's physics steps: that frame runs no step at all, and
// the frame of a resume click runs the steps of its own time.
TEST_F(UiFixture, ATimeScaleSetByAClickHoldsForThatFramesPhysicsSteps) {
    struct StepCounter : Behaviour {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto& counter = GameObject::Create("Counter").AddComponent<StepCounter>();
    int pauses = 0, resumes = 0;
    // The pause handler is added after the counting one on the same event, so one click both
    // counts and changes the time settings.
    MakeButton("Pause", canvas.transform(), {-300, 0}, {200, 80}, pauses).onClick += [] {
        Time::SetTimeScale(0.0f);
        Time::SetFixedDeltaTime(0.0f);
    };
    MakeButton("Resume", canvas.transform(), {300, 0}, {200, 80}, resumes).onClick += [] {
        Time::SetTimeScale(1.0f);
        Time::SetFixedDeltaTime(0.02f);
    };
    world.RunFrames(3);
    const float before = Time::time();

    ASSERT_TRUE(et::Tap("Canvas/Pause"));
    world.RunFrames(1);  // down
    // Taken after the press frame and before the click frame, so the next comparison covers
    // exactly the frame in which the pause is set.
    const int steps = counter.steps;
    world.RunFrames(1);  // up: the click
    ASSERT_EQ(pauses, 1);
    // If the tiny step took hold before the zero time scale did, the frame's time would be cut
    // into a huge number of steps.
    EXPECT_EQ(counter.steps, steps) << "no burst of tiny steps in the frame of the pause";
    world.RunFrames(30);
    EXPECT_EQ(counter.steps, steps);
    const float pausedAt = Time::time();
    // Time still ran between the first reading and the pause, so the clock was moving and the
    // checks for no steps mean something.
    EXPECT_GT(pausedAt, before);

    ASSERT_TRUE(et::Tap("Canvas/Resume"));
    // Taps work at time scale 0 because input advances by frames. The press frame is still paused
    // and adds nothing; the click frame sets the scale to 1 and adds its full 1/60 s, which gives
    // the expected sum.
    world.RunFrames(2);
    ASSERT_EQ(resumes, 1);
    EXPECT_NEAR(Time::time(), pausedAt + 1.0f / 60.0f, 1e-5f) << "the resume frame counts its own time";
}
