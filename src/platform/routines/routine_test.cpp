/*
 * Drives routines through a headless engine and compares the order and frame of what they record
 * with an exact list. Components start routines that append to one shared list of steps, the app
 * steps a fixed number of frames, and the list and the scheduler's running count are checked. The
 * first tests cover waits, children and plain stops. The later ones stop or start routines at
 * awkward moments: inside a nested start, inside a wait condition and inside the destructor of a
 * freed frame. The list is global, so it has to be cleared before each test or case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/time/time.h"

using namespace Platform;

namespace {
std::vector<std::string> steps;

class Runner : public Component {
public:
    // The tag is taken by value so that the coroutine frame holds its own copy; a reference to the
    // caller's temporary would dangle after the first wait.
    Routine Frames(std::string tag, int count) {
        for (int i = 0; i < count; ++i) {
            steps.push_back(tag + std::to_string(i) + "@" + std::to_string(Time::FrameCount()));
            co_await NextFrame();
        }
        steps.push_back(tag + "done@" + std::to_string(Time::FrameCount()));
    }
    Routine Wait(float seconds, bool real) {
        if (real) {
            co_await RealSeconds(seconds);
        } else {
            co_await Seconds(seconds);
        }
        steps.push_back("waited@" + std::to_string(Time::FrameCount()));
    }
    Routine Child() {
        steps.push_back("child start@" + std::to_string(Time::FrameCount()));
        co_await NextFrame();
        steps.push_back("child end@" + std::to_string(Time::FrameCount()));
    }
    // The child's end resumes the parent directly, so both record the same frame number; the
    // scheduler does not wait for another frame in between.
    Routine Parent() {
        steps.push_back("parent before");
        co_await Child();
        steps.push_back("parent after@" + std::to_string(Time::FrameCount()));
    }
    // Parent and child make up a single scheduler entry: the child's frame hangs off the parent's
    // promise and is never started by itself.
    Routine LongParent() { co_await Frames("c", 100); }
    Routine Instant(std::string tag) {
        steps.push_back(tag);
        // The co_return makes this a coroutine although it never waits. It finishes in the step
        // that starts it.
        co_return;
    }
    Routine InstantChildren() {
        co_await Instant("a");
        co_await Instant("b");
        steps.push_back("after@" + std::to_string(Time::FrameCount()));
    }
    // Each level awaits the next; the deepest waits a frame.
    Routine Chain(int depth) {
        steps.push_back("enter" + std::to_string(depth) + "@" + std::to_string(Time::FrameCount()));
        // Depth 0 is the leaf the scheduler resumes; the levels above it wait on their children,
        // so Chain(3) builds four frames under one entry.
        if (depth > 0) {
            co_await Chain(depth - 1);
        } else {
            co_await NextFrame();
        }
        steps.push_back("leave" + std::to_string(depth) + "@" + std::to_string(Time::FrameCount()));
    }
    Routine StopsItself() {
        steps.push_back("stopping");
        // The routine is mid-step here, so its entry is only marked. It runs on to the wait below,
        // and the scheduler frees it once it has suspended there.
        StopAllRoutines();
        co_await NextFrame();
        steps.push_back("never");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        steps.clear();
        runner = &GameObject::Create("Runner").AddComponent<Runner>();
    }
    // A fresh app for each test starts at frame 0, which the expected frame numbers rely on. At
    // 0.1 s a frame, a wait of 0.5 s lasts five frames.
    HeadlessApp app{HeadlessSettings{.frameTime = 0.1f}};
    Runner* runner = nullptr;
};
}  // namespace

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
    runner->StartRoutine(runner->Frames("f", 2));
    EXPECT_EQ(steps, (std::vector<std::string>{"f0@0"}));
    // Frames 1 and 2 finish the routine; the third step shows that nothing is resumed after the
    // end.
    app.Step(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"f0@0", "f1@1", "fdone@2"}));
    EXPECT_EQ(app.GetEngine().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    struct Case {
        float timeScale;
        bool real;
        const char* expected;
    };
    // At scale 0.5 a frame adds 0.05 s of game time, so 0.5 s takes 10 frames, within the 12
    // stepped below. At scale 0 game time stands still, and only the real wait can end, after 5.
    for (const Case& c : {Case{1.0f, false, "waited@5"}, Case{0.5f, false, "waited@10"}, Case{0.0f, true, "waited@5"}}) {
        steps.clear();
        Time::SetTimeScale(c.timeScale);
        const int64_t start = Time::FrameCount();
        runner->StartRoutine(runner->Wait(0.5f, c.real));
        app.Step(12);
        ASSERT_EQ(steps.size(), 1u);
        // Frame numbers run on from case to case, so the start frame is subtracted. substr(7)
        // skips the seven characters of "waited@".
        EXPECT_EQ("waited@" + std::to_string(std::stoll(steps[0].substr(7)) - start), c.expected)
            << "scale " << c.timeScale << " real " << c.real;
    }
    // The last case leaves the scale at 0, which would freeze game time for whatever runs next.
    Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
    runner->StartRoutine(runner->Parent());
    app.Step(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"parent before", "child start@0", "child end@1", "parent after@1"}));
}

// The web build hands control between parent and child differently from the desktop build (see
// coroutine_compat.h); both must give this order.
TEST_F(RoutineTest, ChildrenThatNeverWaitRunInlineAndTheParentGoesOnInTheSameStep) {
    // Both children end inside the first step, so the routine is done before StartRoutine returns
    // and nothing is left to resume.
    runner->StartRoutine(runner->InstantChildren());
    EXPECT_EQ(steps, (std::vector<std::string>{"a", "b", "after@0"}));
    EXPECT_EQ(app.GetEngine().Routines().RunningCount(), 0u);
    app.Step();
    EXPECT_EQ(steps.size(), 3u);
}

TEST_F(RoutineTest, AChainOfChildrenUnwindsInOrderWhenTheDeepestEndsAndAStopFreesItWhole) {
    runner->StartRoutine(runner->Chain(3));
    EXPECT_EQ(steps, (std::vector<std::string>{"enter3@0", "enter2@0", "enter1@0", "enter0@0"}));
    // One resume of the deepest routine in frame 1 unwinds all four levels. The second step adds
    // nothing, but it moves the clock to frame 2, where the next chain starts.
    app.Step(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"enter3@0", "enter2@0", "enter1@0", "enter0@0", "leave0@1",
                                               "leave1@1", "leave2@1", "leave3@1"}));
    EXPECT_EQ(app.GetEngine().Routines().RunningCount(), 0u);

    steps.clear();
    runner->StartRoutine(runner->Chain(2));
    // Destroying the root's frame destroys the child held in its promise, and so on down the
    // chain, so no "leave" step may appear.
    runner->StopAllRoutines();  // while the deepest waits: every frame of the chain goes
    app.Step(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"enter2@2", "enter1@2", "enter0@2"}));
    EXPECT_EQ(app.GetEngine().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopsWhenAskedWhenItsObjectIsDeactivatedAndWhenDestroyed) {
    RoutineHandle handle = runner->StartRoutine(runner->Frames("a", 100));
    runner->StartRoutine(runner->Frames("b", 100));
    runner->StopRoutine(handle);
    app.Step();
    EXPECT_EQ(steps.back(), "b1@1");

    runner->gameObject().SetActive(false);
    app.Step(3);
    EXPECT_EQ(steps.back(), "b1@1");
    EXPECT_EQ(app.GetEngine().Routines().RunningCount(), 0u);

    // Reactivating the object does not bring back "b", which was freed. The clock is at frame 4
    // now, so the new child records c0 at once and c1 in the next step.
    runner->gameObject().SetActive(true);
    runner->StartRoutine(runner->LongParent());  // a parent waiting on a child: both frames go
    app.Step();
    EXPECT_EQ(app.GetEngine().Routines().RunningCount(), 1u);
    Destroy(runner->gameObject());
    app.Step(2);
    EXPECT_EQ(app.GetEngine().Routines().RunningCount(), 0u);
    EXPECT_EQ(steps.back().substr(0, 2), "c1");
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndInactiveObjectsRefuseNewOnes) {
    runner->StartRoutine(runner->StopsItself());
    app.Step(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"stopping"}));

    runner->gameObject().SetActive(false);
    // A routine is created suspended, so a refused one never runs its body; its frame goes when
    // the Routine object is destroyed.
    EXPECT_TRUE(runner->StartRoutine(runner->Frames("x", 1)).IsEmpty());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "inactive"));
}

TEST_F(RoutineTest, UntilWaitsForACondition) {
    bool ready = false;
    struct Waiter : Component {
        Routine Go(bool* flag) {
            // The condition is checked at once, before suspending, and then once per frame. It is
            // false at the start and in frames 1 to 3, and true in frame 4. The pointer lets the
            // test change the flag from outside.
            co_await Until([flag] { return *flag; });
            steps.push_back("ready@" + std::to_string(Time::FrameCount()));
        }
    };
    auto& w = GameObject::Create("W").AddComponent<Waiter>();
    w.StartRoutine(w.Go(&ready));
    app.Step(3);
    EXPECT_TRUE(steps.empty());
    ready = true;
    app.Step();
    EXPECT_EQ(steps, (std::vector<std::string>{"ready@4"}));
}

namespace {
// What the innermost routine does to the routine that (directly or through others) started it.
enum class Action { StopAll, StopOuterOwner, StopOuterById, DeactivateOuter, DestroyOuter };
// Where in the outer routine the nested start happens.
enum class Phase { FirstStep, LaterStep, AwaitedChild };

class Nest;
// Lets the innermost routine reach the outer one. The handle below is only filled in once the
// outer StartRoutine has returned, after that routine's first step.
Nest* outerNest = nullptr;
RoutineHandle outerHandle;

class Nest : public Component {
public:
    // Acts in its first step, while the routines that started it are still on the call stack. It
    // loops for ever afterwards, so a surviving one still counts as running at the end.
    Routine Inner(Action action) {
        switch (action) {
            case Action::StopAll: Engine::Current().Routines().StopAll(); break;
            case Action::StopOuterOwner: outerNest->StopAllRoutines(); break;
            case Action::StopOuterById: outerNest->StopRoutine(outerHandle); break;
            case Action::DeactivateOuter: outerNest->gameObject().SetActive(false); break;
            case Action::DestroyOuter: Destroy(outerNest->gameObject()); break;
        }
        steps.push_back("inner acted");
        co_await NextFrame();
        steps.push_back("inner next");
        for (;;) co_await NextFrame();
    }
    // A middle routine, so the inner one runs two starts deep.
    Routine Relay(Action action) {
        StartRoutine(Inner(action));
        steps.push_back("relay after");
        co_return;
    }
    // Every line after the nested start reads this frame's own parameters, so a frame freed by the
    // start is touched at once.
    Routine Starter(std::string label, bool waitFirst, Nest* innerOwner, Action action, bool relay) {
        if (waitFirst) co_await NextFrame();
        steps.push_back(label + " before");
        innerOwner->StartRoutine(relay ? innerOwner->Relay(action) : innerOwner->Inner(action));
        steps.push_back(label + " after");
        // A marked outer routine is freed after it suspends here, so the "again" step must not
        // appear in any case.
        co_await NextFrame();
        steps.push_back(label + " again");
    }
    Routine AwaitsStarter(Nest* innerOwner, Action action, bool relay) {
        co_await NextFrame();
        // The starter runs as a child inside this routine's entry. A stop aimed at the outer
        // routine must therefore spare both frames until the child suspends. The wait above makes
        // sure the outer handle has been stored by then.
        co_await Starter("child", false, innerOwner, action, relay);
        steps.push_back("outer again");
    }
    // Past the first check (made inside the routine's own step) the condition is checked by the
    // scheduler between resumes, outside any step.
    Routine UntilThatStops(Action action) {
        const std::string label = "waiter";
        // The first check happens before the routine suspends and returns false to force a real
        // wait. The counter lives in the closure and moves with it into the promise, so the
        // scheduler's first check is number two, which stops the routine and still returns true.
        co_await Until([this, action, checks = 0]() mutable {
            if (++checks == 1) return false;
            if (action == Action::StopAll) Engine::Current().Routines().StopAll();
            if (action == Action::StopOuterOwner) StopAllRoutines();
            if (action == Action::DeactivateOuter) gameObject().SetActive(false);
            return true;
        });
        steps.push_back(label + " resumed");
    }
    Routine Ticks(std::string tag) {
        for (int i = 0;; ++i) {
            steps.push_back(tag + std::to_string(i));
            co_await NextFrame();
        }
    }
};

const char* Name(Action action) {
    switch (action) {
        case Action::StopAll: return "StopAll";
        case Action::StopOuterOwner: return "StopOuterOwner";
        case Action::StopOuterById: return "StopOuterById";
        case Action::DeactivateOuter: return "DeactivateOuter";
        case Action::DestroyOuter: return "DestroyOuter";
    }
    return "?";
}
}  // namespace

// A routine started from inside another runs at once; whatever it does to the routines still in
// the middle of their step (the one that started it, a relay between them, a parent awaiting the
// starter) may only take effect once they have suspended: they finish the step they are in and never
// run again.
TEST_F(RoutineTest, NestedStartsThatStopTheOuterRoutineLetItFinishItsStep) {
    struct Case {
        Action action;
        bool innerOnOuterObject;
        bool innerSurvives;
    };
    // The inner routine survives when the stop does not cover it. Stopping by owner takes it along
    // if both share a component, stopping by id takes only the outer one, and StopAll takes the
    // inner one although it made the call itself.
    const Case cases[] = {
        {Action::StopAll, false, false},
        {Action::StopOuterOwner, true, false},
        {Action::StopOuterOwner, false, true},
        {Action::StopOuterById, true, true},
        {Action::DeactivateOuter, true, false},
        {Action::DeactivateOuter, false, true},
        {Action::DestroyOuter, false, true},
    };
    RoutineScheduler& routines = app.GetEngine().Routines();
    for (const Case& c : cases) {
        for (Phase phase : {Phase::FirstStep, Phase::LaterStep, Phase::AwaitedChild}) {
            // Until the outer routine's first step is over there is no handle to stop it by.
            if (c.action == Action::StopOuterById && phase == Phase::FirstStep) continue;
            for (bool relay : {false, true}) {
                SCOPED_TRACE(std::string(Name(c.action)) +
                             (c.innerOnOuterObject ? " same object" : " other object") + " phase " +
                             std::to_string(static_cast<int>(phase)) + (relay ? " relayed" : ""));
                steps.clear();
                outerHandle = {};
                GameObject& outerObject = GameObject::Create("Outer");
                GameObject& otherObject = GameObject::Create("Other");
                outerNest = &outerObject.AddComponent<Nest>();
                Nest* innerOwner = c.innerOnOuterObject ? outerNest : &otherObject.AddComponent<Nest>();
                // The ids are kept because the action may destroy an object during the steps; the
                // cleanup looks each one up again instead of using an old reference.
                const ObjectId outerId = outerObject.Id();
                const ObjectId otherId = otherObject.Id();

                outerHandle = outerNest->StartRoutine(
                    phase == Phase::AwaitedChild ? outerNest->AwaitsStarter(innerOwner, c.action, relay)
                                                 : outerNest->Starter("outer", phase == Phase::LaterStep,
                                                                      innerOwner, c.action, relay));
                // Frame 1 covers the nested start in the later phases and frame 2 the inner
                // routine's next step. The third frame would expose a stopped routine that runs
                // again.
                app.Step(3);

                const std::string label = phase == Phase::AwaitedChild ? "child" : "outer";
                // For a stop by owner from another object, relayed, in the first step, the list
                // is: outer before, inner acted, relay after, outer after, inner next.
                std::vector<std::string> expected{label + " before", "inner acted"};
                if (relay) expected.push_back("relay after");
                expected.push_back(label + " after");
                if (c.innerSurvives) expected.push_back("inner next");
                EXPECT_EQ(steps, expected);
                EXPECT_EQ(routines.RunningCount(), c.innerSurvives ? 1u : 0u);

                for (ObjectId id : {outerId, otherId}) {
                    if (auto* o = static_cast<GameObject*>(Object::Resolve(id))) Destroy(*o);
                }
                // Lets the destruction take effect, so that the next combination starts with an
                // empty scheduler.
                app.Step();
                ASSERT_EQ(routines.RunningCount(), 0u);
            }
        }
    }
}

TEST_F(RoutineTest, AConditionThatStopsItsOwnRoutineEndsItWithoutResumingIt) {
    RoutineScheduler& routines = app.GetEngine().Routines();
    for (Action action : {Action::StopAll, Action::StopOuterOwner, Action::DeactivateOuter}) {
        SCOPED_TRACE(Name(action));
        steps.clear();
        GameObject& waiterObject = GameObject::Create("Waiter");
        GameObject& tickerObject = GameObject::Create("Ticker");
        Nest& waiter = waiterObject.AddComponent<Nest>();
        Nest& ticker = tickerObject.AddComponent<Nest>();
        const ObjectId ids[] = {waiterObject.Id(), tickerObject.Id()};
        waiter.StartRoutine(waiter.UntilThatStops(action));
        // The waiter's condition runs first in frame 1. With StopAll the ticker is freed before
        // its turn in that frame, which leaves only t0; otherwise it adds t1 and t2.
        ticker.StartRoutine(ticker.Ticks("t"));  // resumed after the waiter in the same frames
        app.Step(2);

        const bool tickerSurvives = action != Action::StopAll;
        const std::vector<std::string> expected =
            tickerSurvives ? std::vector<std::string>{"t0", "t1", "t2"} : std::vector<std::string>{"t0"};
        EXPECT_EQ(steps, expected);
        EXPECT_EQ(routines.RunningCount(), tickerSurvives ? 1u : 0u);

        for (ObjectId id : ids) {
            if (auto* o = static_cast<GameObject*>(Object::Resolve(id))) Destroy(*o);
        }
        app.Step();
        ASSERT_EQ(routines.RunningCount(), 0u);
    }
}

namespace {
// A routine's locals are destroyed with its frame, whenever that is freed; their destructors may
// start and stop routines while the scheduler is in the middle of stopping some.
enum class OnFree { StopAll, StartRoutines };
constexpr int STARTED_ON_FREE = 8;  // enough to make the scheduler's list grow

struct FreeGuard {
    OnFree onFree;
    // A plain pointer: the guard's frame has to be freed before this component is destroyed.
    Nest* other;
    ~FreeGuard() {
        if (onFree == OnFree::StopAll) {
            Engine::Current().Routines().StopAll();
        } else {
            // Each start runs at once and appends to the scheduler's entries while an outer call
            // is still in the middle of freeing one, so references to entries held out there may
            // dangle.
            for (int i = 0; i < STARTED_ON_FREE; ++i) other->StartRoutine(other->Ticks("s"));
        }
    }
};

Routine Guarded(OnFree onFree, Nest* other) {
    // The loop never ends, so the guard is destroyed only when the suspended frame is freed from
    // outside.
    FreeGuard guard{onFree, other};
    for (;;) co_await NextFrame();
}
}  // namespace

TEST_F(RoutineTest, FramesFreedByAStopMayStartAndStopRoutinesThemselves) {
    struct Case {
        bool stopAll;  // else the guarded routine's object is deactivated
        OnFree onFree;
        size_t runningAfter;
    };
    // In the last case deactivating frees only the guarded routine; the bystander and the 8
    // started by the destructor make 9. With StopAll the list grows from 2 entries to 10 during
    // the loop, which reads the size afresh each turn and so reaches the new ones too.
    const Case cases[] = {
        {true, OnFree::StopAll, 0},
        {true, OnFree::StartRoutines, 0},  // StopAll also reaches what was started while it ran
        {false, OnFree::StopAll, 0},
        {false, OnFree::StartRoutines, 1 + STARTED_ON_FREE},
    };
    RoutineScheduler& routines = app.GetEngine().Routines();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stopAll ? "StopAll" : "deactivate") +
                     (c.onFree == OnFree::StopAll ? " then StopAll" : " then start"));
        GameObject& guardedObject = GameObject::Create("Guarded");
        GameObject& otherObject = GameObject::Create("Other");
        Nest& guarded = guardedObject.AddComponent<Nest>();
        Nest& other = otherObject.AddComponent<Nest>();
        const ObjectId ids[] = {guardedObject.Id(), otherObject.Id()};
        guarded.StartRoutine(Guarded(c.onFree, &other));
        other.StartRoutine(other.Ticks("bystander"));
        app.Step();
        ASSERT_EQ(routines.RunningCount(), 2u);

        if (c.stopAll) {
            // When the guard calls StopAll again from inside this one, the entry being freed has
            // already given up its handle, so its frame is not destroyed twice.
            routines.StopAll();
        } else {
            guardedObject.SetActive(false);
        }
        EXPECT_EQ(routines.RunningCount(), c.runningAfter);
        // Clearing the list drops the first ticks recorded by routines the guard started, so the
        // next step leaves exactly one entry per survivor.
        steps.clear();
        app.Step();
        EXPECT_EQ(steps.size(), c.runningAfter);  // each survivor ticks once more

        for (ObjectId id : ids) {
            if (auto* o = static_cast<GameObject*>(Object::Resolve(id))) Destroy(*o);
        }
        app.Step();
        ASSERT_EQ(routines.RunningCount(), 0u);
    }
}
