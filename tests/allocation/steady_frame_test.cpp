#include <gtest/gtest.h>

#include "allocation/busy_scene.h"
#include "allocation/busy_interface.h"
#include "allocation/counting_allocator.h"
#include "platform/ui/interface_systems.h"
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

TEST(SteadyFrame, AnInterfaceOnScreenAllocatesNothing) {
    Platform::Log::SetEcho(false);
    Platform::HeadlessApp app;
    Platform::InterfaceSystems interface(app.GetEngine());
    BusyInterface::Build(20);
    app.Step(10);
    // A finger tapping and dragging about also settles into allocation-free frames once seen once.
    app.Script().Tap({540, 100});
    app.Script().Drag({540, 1500}, {540, 1300}, 10, 3);
    app.RunScript();
    app.Step(600);  // long enough for the scroll view's momentum to come to rest

    const uint64_t before = AllocationCounter::Count();
    app.Step(120);
    EXPECT_EQ(AllocationCounter::Count() - before, 0u) << "allocations in 120 steady interface frames";
    EXPECT_EQ(interface.ui.RebuiltGraphicCount(), 0);
}
