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
    Routine Parent() {
        steps.push_back("parent before");
        co_await Child();
        steps.push_back("parent after@" + std::to_string(Time::FrameCount()));
    }
    Routine LongParent() { co_await Frames("c", 100); }
    Routine StopsItself() {
        steps.push_back("stopping");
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
    HeadlessApp app{HeadlessSettings{.frameTime = 0.1f}};
    Runner* runner = nullptr;
};
}  // namespace

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
    runner->StartRoutine(runner->Frames("f", 2));
    EXPECT_EQ(steps, (std::vector<std::string>{"f0@0"}));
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
    for (const Case& c : {Case{1.0f, false, "waited@5"}, Case{0.5f, false, "waited@10"}, Case{0.0f, true, "waited@5"}}) {
        steps.clear();
        Time::SetTimeScale(c.timeScale);
        const int64_t start = Time::FrameCount();
        runner->StartRoutine(runner->Wait(0.5f, c.real));
        app.Step(12);
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ("waited@" + std::to_string(std::stoll(steps[0].substr(7)) - start), c.expected)
            << "scale " << c.timeScale << " real " << c.real;
    }
    Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
    runner->StartRoutine(runner->Parent());
    app.Step(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"parent before", "child start@0", "child end@1", "parent after@1"}));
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
    EXPECT_TRUE(runner->StartRoutine(runner->Frames("x", 1)).IsEmpty());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "inactive"));
}

TEST_F(RoutineTest, UntilWaitsForACondition) {
    bool ready = false;
    struct Waiter : Component {
        Routine Go(bool* flag) {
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
