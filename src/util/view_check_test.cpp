// Binding a view: all or nothing, and every hole named.
#include "util/view_check.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"

using namespace Platform;
using namespace Velmora;

namespace {

// A small view with one single part and a row of exactly two, so that both kinds of check run.
struct PanelView {
    Ref<GameObject> frame;
    std::vector<Ref<GameObject>> slots;

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("frame", frame);
        c.Parts("slots", slots, 2);
    }
};

TEST(BindViewTest, AViewWithHolesIsRefusedAndTheEarlierViewIsKept) {
    Log::SetEcho(false);
    HeadlessApp app;
    GameObject& frame = GameObject::Create("Frame");
    GameObject& slot = GameObject::Create("Slot");
    const PanelView whole{frame, {slot, slot}};

    // These two play the part of a component's own members and are carried through all the cases,
    // so each refusal meets a view that was already taken.
    PanelView view;
    bool bound = false;
    ASSERT_TRUE(BindView("Panel", whole, view, bound));
    EXPECT_TRUE(bound);
    EXPECT_EQ(view.frame.Get(), &frame);
    EXPECT_EQ(view.slots.size(), 2u);

    struct Case {
        PanelView parts;
        std::vector<const char*> errors;
    };
    // A short row is reported with its count, a null entry with its index. The last case has two
    // holes and expects both errors, since checking goes on after the first.
    const Case cases[] = {
        {PanelView{nullptr, {slot, slot}}, {"Panel view: the part \"frame\" is missing"}},
        {PanelView{frame, {slot}}, {"Panel view: the part \"slots (1 of 2)\" is missing"}},
        {PanelView{nullptr, {slot, nullptr}},
         {"Panel view: the part \"frame\" is missing", "Panel view: the part \"slots[1]\" is missing"}},
    };
    for (const Case& c : cases) {
        Log::Clear();
        // Reset to true, so the false read afterwards must come from this call.
        bound = true;
        EXPECT_FALSE(BindView("Panel", c.parts, view, bound));
        EXPECT_FALSE(bound);
        // A refused view leaves the parts the component already had.
        EXPECT_EQ(view.frame.Get(), &frame);
        EXPECT_EQ(view.slots.size(), 2u);
        // The exact count catches surplus errors, which searching for the expected texts would
        // miss.
        EXPECT_EQ(Log::Count(LogLevel::Error), c.errors.size());
        for (const char* error : c.errors) EXPECT_TRUE(Log::Contains(LogLevel::Error, error)) << error;
    }
}

}  // namespace
