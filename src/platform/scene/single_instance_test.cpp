/*
 * Exercises single instances through two small types: a component that claims its place when it
 * wakes and a plain object made with Create(). The tests build their engines on the stack, since
 * the registry belongs to the engine and an inner block can then end one at a chosen point. Values
 * that must be read after that end, such as a counter and a subscription, are declared outside the
 * block.
 */
#include "platform/scene/single_instance.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/app/engine.h"
#include "platform/events/static_event.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"

using namespace Platform;

namespace {

class Front : public Component, public SingleInstance<Front> {
public:
    static StaticEvent<int> OnReport;
    bool claimed = false;
    int wakes = 0;

protected:
    void Awake() override {
        ++wakes;
        // The result is kept rather than acted on, so a test can still ask a refused component
        // what happened.
        claimed = ClaimInstance();
    }
};
StaticEvent<int> Front::OnReport;

// A plain single instance that counts its own ends.
struct Ledger : SingleInstance<Ledger> {
    // Holds a reference to the caller's counter, so the counter must outlive the engine that frees
    // the object.
    explicit Ledger(int& ends, int start = 0) : ends(ends), total(start) {}
    ~Ledger() { ++ends; }
    int& ends;
    int total;
};

TEST(SingleInstanceTest, ALookupOfAMissingInstanceCreatesNothing) {
    EXPECT_EQ(Front::Find(), nullptr) << "no engine, no instance";
    Engine engine;
    const size_t objects = engine.ObjectCount();
    EXPECT_EQ(Front::Find(), nullptr);
    EXPECT_EQ(Ledger::Find(), nullptr);
    EXPECT_EQ(engine.ObjectCount(), objects);
    EXPECT_EQ(Front::Find(), nullptr) << "still none after asking";
}

TEST(SingleInstanceDeathTest, InstanceOfAMissingOneNamesTheTypeAndAborts) {
    // The statement runs in a child process, so the abort ends only that; the pattern is matched
    // against its error stream, and .* allows for a namespace before the type's name.
    EXPECT_DEATH(
        {
            Engine engine;
            (void)Front::Instance();
        },
        "No .*Front instance: the main scene's content creates it");
}

TEST(SingleInstanceTest, TheFirstComponentHoldsThePlaceAndASecondDestroysItsOwnObject) {
    Log::SetEcho(false);
    Engine engine;
    Front& first = GameObject::Create("First").AddComponent<Front>();
    EXPECT_TRUE(first.claimed);
    EXPECT_EQ(&Front::Instance(), &first);
    GameObject& secondObject = GameObject::Create("Second");
    Front& second = secondObject.AddComponent<Front>();
    // Kept as an id because the reference dangles once the frame has destroyed the object.
    const ObjectId secondId = secondObject.Id();
    EXPECT_FALSE(second.claimed);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Object::Resolve(secondId), nullptr);
    EXPECT_EQ(Front::Find(), &first);
    // Once the first is gone the place is free for the next.
    Destroy(first.gameObject());
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Front::Find(), nullptr);
    Front& third = GameObject::Create("Third").AddComponent<Front>();
    EXPECT_EQ(Front::Find(), &third);
}

TEST(SingleInstanceTest, APlainInstanceIsOwnedByTheEngineAndEndsWithIt) {
    Log::SetEcho(false);
    Log::Clear();
    int ends = 0;
    {
        Engine engine;
        Ledger& ledger = Ledger::Create(ends, 5);
        EXPECT_EQ(Ledger::Find(), &ledger);
        // Find() succeeds before anything is constructed, so 9 is dropped and total stays 5.
        Ledger& again = Ledger::Create(ends, 9);
        EXPECT_EQ(&again, &ledger) << "the first is kept";
        EXPECT_EQ(ledger.total, 5);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "second"));
        EXPECT_EQ(ends, 0) << "nothing is made for the refused call";
    }
    EXPECT_EQ(ends, 1);
    Engine next;
    EXPECT_EQ(Ledger::Find(), nullptr) << "a new engine starts with none";
}

TEST(SingleInstanceTest, AStaticEventsHandlerFromOneEngineNeverFiresInTheNext) {
    int heard = 0;
    Subscription kept;
    {
        Engine engine;
        kept = Front::OnReport.Subscribe([&heard](int n) { heard += n; });
        Front::OnReport.Invoke(1);
        EXPECT_EQ(heard, 1);
    }
    // The event is static and outlives the engine, so the ended run must leave no handler behind
    // in it.
    EXPECT_EQ(Front::OnReport.HandlerCount(), 0u);
    Engine next;
    int heardNext = 0;
    Subscription fresh = Front::OnReport.Subscribe([&heardNext](int n) { heardNext += n; });
    Front::OnReport.Invoke(10);
    EXPECT_EQ(heard, 1) << "the old run's handler stays silent";
    EXPECT_EQ(heardNext, 10);
    kept.Reset();  // outlived its engine: resetting it is safe and leaves the new handler alone
    Front::OnReport.Invoke(10);
    EXPECT_EQ(heardNext, 20);
    EXPECT_EQ(Front::OnReport.HandlerCount(), 1u);
}

TEST(SingleInstanceTest, AnInstanceMadeInsideABuildWakesAtOnceWhileTheBuildsOwnObjectsWait) {
    Engine engine;
    ConstructionScope build;
    Front& early = GameObject::Create("Built").AddComponent<Front>();
    EXPECT_EQ(early.wakes, 0);
    {
        Engine::WakeAtOnceScope now;
        // A nested build inside wakes when it ends, still before the outer build does.
        ConstructionScope inner;
        // Wakes as inner ends, and inner, declared after now, ends first, so the wake happens
        // while now is still in force.
        GameObject::Create("Other").AddComponent<Front>();
    }
    EXPECT_EQ(early.wakes, 0) << "the enclosing build's objects still wait";
    ASSERT_NE(Front::Find(), nullptr);
    EXPECT_NE(Front::Find(), &early);
}

}  // namespace
