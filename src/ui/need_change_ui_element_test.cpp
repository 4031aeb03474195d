/*
 * Feeds one icon a row of changes and checks which of its four arrows are active, then checks that
 * a zero change logs an error and leaves the arrows alone. Only the arrows and the name are set
 * up, as Init uses no other part.
 */
#include "ui/need_change_ui_element.h"

#include <gtest/gtest.h>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using namespace Platform;
using namespace Velmora;

namespace {

TEST(NeedChangeUIElementTest, ArrowsFollowTheSizeAndSignOfTheChange) {
    Log::SetEcho(false);
    HeadlessApp app;
    GameObject& root = GameObject::CreateWith<RectTransform>("Change");
    NeedChangeUIElement& icon = root.AddComponent<NeedChangeUIElement>();
    GameObject* arrows[4];
    const char* names[4] = {"Up1", "Up2", "Down1", "Down2"};
    for (int i = 0; i < 4; ++i)
        arrows[i] = &GameObject::CreateWith<RectTransform>(names[i], &root.transform());
    icon.increase1 = arrows[0];
    icon.increase2 = arrows[1];
    icon.decrease1 = arrows[2];
    icon.decrease2 = arrows[3];
    icon.needNameText = GameObject::CreateWith<RectTransform>("Name", &root.transform()).AddComponent<Text>();

    struct Case {
        float change;
        bool shown[4];  // up 1, up 2, down 1, down 2
    };
    // Both signs are tried at exactly 0.5, where the second arrow must stay off because the
    // comparison is strict. The same icon serves all cases, so each also proves that the arrows of
    // the one before are cleared.
    const Case cases[] = {
        {0.25f, {true, false, false, false}}, {0.5f, {true, false, false, false}},
        {0.75f, {true, true, false, false}},  {-0.25f, {false, false, true, false}},
        {-0.5f, {false, false, true, false}}, {-1.0f, {false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        icon.Init(c.change, "focus");
        for (int i = 0; i < 4; ++i) EXPECT_EQ(arrows[i]->ActiveSelf(), c.shown[i]) << names[i];
    }
    // Zero is a caller's mistake: logged, the arrows left as they were, the name still written.
    Log::Clear();
    icon.Init(0.0f, "health");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Change amount should not be 0!"));
    EXPECT_EQ(icon.needNameText->GetText(), "health");
    // Still on from the -1.0 case, which therefore has to stay last in the table.
    EXPECT_TRUE(arrows[3]->ActiveSelf());
}

}  // namespace
