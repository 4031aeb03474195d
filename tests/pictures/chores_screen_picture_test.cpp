// The chores mode's screen as a player sees it, drawn into an off-screen window on a phone and on a
// wide window, in the morning, the middle and the end of a day: the big day button along the bottom
// beside the furniture button, the day's checklist, the experience bar at the top and, in the
// morning and the evening, the character asleep in bed. Each picture is saved for people to look at,
// and checked where the layout puts its parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/chores_mode_view.h"
#include "content/idle_screen.h"
#include "content/needs_panel_view.h"
#include "content/revenue_bar_view.h"
#include "content/scenes.h"
#include "kit/palette.h"
#include "minigames/framework/minigame_host.h"
#include "needs/day_system.h"
#include "platform/app/desktop_app.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/ab_manager.h"
#include "support/captured_frame.h"
#include "support/offscreen_window.h"
#include "support/screen_rects.h"
#include "ui/chores_mode.h"

using namespace Platform;
using namespace Velmora;

namespace {

using Velmora::Testing::Overlap;
using Velmora::Testing::ScreenRectOf;
using Velmora::Testing::Inside;

int ColourDistance(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

struct ChoresShot {
    int width;
    int height;
    DayPhase phase;
    std::string Name() const {
        return std::string(DayPhaseName(phase)) + "_" + std::to_string(width) + "x" + std::to_string(height);
    }
};

class ChoresScreenPictureTest : public ::testing::TestWithParam<ChoresShot> {
protected:
    void SetUp() override {
        // Odd seconds' live chores group, as a returning player at this point of day 1.
        app = Testing::OpenOffscreenWindow(GetParam().width, GetParam().height, "TESTE_1");
        ASSERT_NE(app, nullptr) << "no window or OpenGL ES 3.0 context";
        KeyValueStore& store = app->GetEngine().Store();
        store.SetInt("Current_Day_Phase", static_cast<int>(GetParam().phase));
        store.SetInt("WorkTasks_Completed", GetParam().phase == DayPhase::End ? 3 : 1);
        Content::RegisterScenes();
        SceneManager::LoadSceneNow(Content::FIRST_SCENE);
        app->Step(3);
        ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, Content::MAIN_SCENE);
        ASSERT_TRUE(ABManager::Instance().CurrentABVars().choresMode);
        app->Step(90);  // the camera settles and the checklist's lines are in
    }
    void TearDown() override { app.reset(); }

    void Capture(const std::string& name) {
        const std::string path = std::string(VELMORA_PICTURE_DIR) + "/" + name + "_" + GetParam().Name() + ".png";
        ASSERT_TRUE(frame.Capture(*app, path));
    }

    std::unique_ptr<DesktopApp> app;
    Testing::CapturedFrame frame;
};

TEST_P(ChoresScreenPictureTest, TheDayButtonChecklistAndSleeper) {
    Capture("chores_screen");
    const float w = static_cast<float>(frame.width);
    const float h = static_cast<float>(frame.height);
    const Rect button = ScreenRectOf(Content::CHORES_START_BUTTON);
    const Rect shop = ScreenRectOf(Content::CHORES_FURNITURE_BUTTON);
    const Rect checklist = ScreenRectOf(Content::CHORES_CHECKLIST);
    const Rect xp = ScreenRectOf(std::string(Content::IDLE_CANVAS) + "/" + Content::XP_BAR);
    const Rect needs = ScreenRectOf(std::string(Content::IDLE_CANVAS) + "/" + Content::NEEDS_PANEL);

    // A big day button along the bottom, in the accent colour, with the shop beside it.
    EXPECT_TRUE(Inside(button, w, h));
    EXPECT_TRUE(Inside(shop, w, h));
    EXPECT_LT(button.YMax(), h * 0.3f);
    if (w < h) EXPECT_GT(button.width, w * 0.55f) << "big enough for a thumb on a phone";
    EXPECT_FALSE(Overlap(button, shop));
    EXPECT_LT(ColourDistance(frame.At({button.XMin() + button.height * 0.15f, button.Center().y}), ToColor32(Palette::ACCENT)), 40);

    // The checklist between the needs row and the buttons, on screen; the experience bar at the top.
    EXPECT_TRUE(Inside(checklist, w, h));
    EXPECT_GT(checklist.YMin(), button.YMax());
    EXPECT_FALSE(Overlap(checklist, needs));
    EXPECT_TRUE(GameObject::FindByPath(std::string(Content::IDLE_CANVAS) + "/" + Content::XP_BAR)->ActiveInHierarchy());
    EXPECT_GT(xp.YMin(), needs.YMin());

    const GameObject* sleeper = MinigameHost::sleepingFigure.Get();
    ASSERT_NE(sleeper, nullptr);
    const bool asleep = GetParam().phase != DayPhase::Middle;
    EXPECT_EQ(sleeper->ActiveSelf(), asleep);
    if (asleep) {
        // In bed, in sight above the buttons.
        const Vector3 head = sleeper->transform().Position();
        const Vector3 p = Camera::Main()->WorldToScreenPoint(head);
        EXPECT_GT(p.x, 0.0f);
        EXPECT_LT(p.x, w);
        EXPECT_GT(p.y, button.YMax());
        EXPECT_LT(p.y, needs.YMin());
        // Nothing of the screen lies over them: the checklist keeps to the bed's other half.
        for (const Rect& part : {checklist, button, shop})
            EXPECT_FALSE(part.Contains({p.x, p.y})) << "the sleeper's head is covered";
    }
}

// The shop opened from its round button: the panel over the bottom of the screen with its close
// button, and the day's buttons and checklist out of its way until it closes.
class ChoresShopPictureTest : public ChoresScreenPictureTest {};

TEST_P(ChoresShopPictureTest, TheShopOpensOverTheRoomAndCloses) {
    ChoresMode::Instance().OpenFurnitureMenu();
    app->Step(30);
    Capture("chores_shop");
    const float w = static_cast<float>(frame.width);
    const float h = static_cast<float>(frame.height);
    const Rect panel = ScreenRectOf(Content::CHORES_FURNITURE_PANEL);
    const Rect close = ScreenRectOf(Content::CHORES_FURNITURE_CLOSE);
    EXPECT_TRUE(Inside(panel, w, h));
    EXPECT_TRUE(Inside(close, w, h));
    EXPECT_GT(panel.height, h * 0.4f) << "a shop a thumb can browse";
    EXPECT_FALSE(GameObject::FindByPath(Content::CHORES_START_BUTTON)->ActiveInHierarchy());
    EXPECT_FALSE(GameObject::FindByPath(Content::CHORES_CHECKLIST)->ActiveInHierarchy()) << "nothing over the shop";
    ChoresMode::Instance().CloseFurnitureMenu();
    app->Step(2);
    EXPECT_FALSE(GameObject::FindByPath(Content::CHORES_FURNITURE_PANEL)->ActiveInHierarchy());
    EXPECT_TRUE(GameObject::FindByPath(Content::CHORES_START_BUTTON)->ActiveInHierarchy());
    EXPECT_TRUE(GameObject::FindByPath(Content::CHORES_CHECKLIST)->ActiveInHierarchy());
}

std::vector<ChoresShot> Shots() {
    std::vector<ChoresShot> shots;
    for (DayPhase phase : {DayPhase::Start, DayPhase::Middle, DayPhase::End}) {
        shots.push_back({540, 960, phase});
        shots.push_back({1200, 900, phase});
    }
    return shots;
}

INSTANTIATE_TEST_SUITE_P(Windows, ChoresScreenPictureTest, ::testing::ValuesIn(Shots()),
                         [](const auto& info) { return info.param.Name(); });
INSTANTIATE_TEST_SUITE_P(Windows, ChoresShopPictureTest,
                         ::testing::Values(ChoresShot{540, 960, DayPhase::Start}, ChoresShot{1200, 900, DayPhase::Start}),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
