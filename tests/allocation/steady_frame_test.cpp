#include <gtest/gtest.h>

#include "allocation/busy_scene.h"
#include "allocation/counting_allocator.h"
#include "platform/log/log.h"

TEST(SteadyFrame, AllocatesNothing) {
    Platform::Log::SetEcho(false);
    Platform::HeadlessApp app;
    BusyScene::Build(1000, 100);
    app.Step(10);  // starts, first routine runs and the store's first commit are allowed to allocate
    ASSERT_EQ(app.GetEngine().Routines().RunningCount(), 100u);

    const uint64_t before = AllocationCounter::Count();
    app.Step(120);
    EXPECT_EQ(AllocationCounter::Count() - before, 0u) << "allocations in 120 steady frames";
}

TEST(SteadyFrame, CounterSeesAllocations) {
    const uint64_t before = AllocationCounter::Count();
    int* volatile p = new int(7);  // volatile: the compiler may not elide the pair
    delete p;
    EXPECT_EQ(AllocationCounter::Count() - before, 1u) << "the check above would be blind without this";
}
