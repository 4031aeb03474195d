/*
 * Checks the event's dispatch rules by recording what each handler saw. The cases cover order and
 * removal, handlers that edit the list while it is being walked, and re-entrant calls together
 * with handles that outlast the event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/events/event.h"

using Platform::Event;
using Platform::Subscription;

TEST(EventTest, HandlersRunInSubscriptionOrderUntilReset) {
    Event<int, int> changed;
    std::vector<std::string> seen;
    Subscription a = changed.Subscribe([&](int v, int total) { seen.push_back("a" + std::to_string(v + total)); });
    Subscription b = changed.Subscribe([&](int v, int) { seen.push_back("b" + std::to_string(v)); });
    // Handler a records 1 + 2 as "a3" and b records "b1"; after a is reset, only b sees the 5.
    changed.Invoke(1, 2);
    a.Reset();
    changed(5, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"a3", "b1", "b5"}));
    EXPECT_EQ(changed.HandlerCount(), 1u);
}

TEST(EventTest, DispatchToleratesHandlersThatChangeTheList) {
    Event<> e;
    std::vector<std::string> seen;
    // Declared ahead of the lambdas, which capture them by reference and use them only once the
    // dispatch runs.
    Subscription self, other, added;
    self = e.Subscribe([&] {
        seen.push_back("self");
        self.Reset();   // removes itself mid-call
        other.Reset();  // and a later handler: it must not run in this dispatch
        added = e.Subscribe([&] { seen.push_back("added"); });
    });
    other = e.Subscribe([&] { seen.push_back("other"); });
    e.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"self"})) << "removed ones skip, new ones wait";
    e.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"self", "added"}));
}

TEST(EventTest, NestedDispatchAndSubscriptionsOutlivingTheEvent) {
    auto e = std::make_unique<Event<int>>();
    int depthSum = 0;
    Subscription s = e->Subscribe([&](int depth) {
        depthSum += depth;
        // Each call re-enters Invoke from inside the handler until depth reaches 3, giving 1 + 2 +
        // 3 = 6.
        if (depth < 3) e->Invoke(depth + 1);
    });
    e->Invoke(1);
    EXPECT_EQ(depthSum, 1 + 2 + 3);

    Subscription moved = std::move(s);
    EXPECT_FALSE(s.Active());
    EXPECT_TRUE(moved.Active());
    e.reset();
    EXPECT_FALSE(moved.Active());
    moved.Reset();  // the event is gone: nothing to do, nothing to crash
}
