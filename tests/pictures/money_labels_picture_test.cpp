// The idle room with income labels floating over the desk and the productivity bar over the floor,
// drawn by the desktop backend into an off-screen window, saved for people to look at and checked
// where the layout puts its parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/idle_screen.h"
#include "content/money_counter_view.h"
#include "content/money_earn_view.h"
#include "content/needs_panel_view.h"
#include "content/productivity_bar_view.h"
#include "content/scenes.h"
#include "kit/palette.h"
#include "platform/app/desktop_app.h"
#include "content/task_list_view.h"
#include "platform/app/engine.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/image_file.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/open_store.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"
#include "support/offscreen_window.h"
#include "ui/earning_money_ui.h"
#include "ui/money_earn_element.h"

using namespace Platform;
using namespace Velmora;

namespace {

int Difference(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class MoneyLabelsPictureTest : public ::testing::TestWithParam<Vector2> {
protected:
    void SetUp() override {
        app = Testing::OpenOffscreenWindow(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y),
                                           "TESTE_CONTROL");
        ASSERT_NE(app, nullptr) << "no window or OpenGL ES 3.0 context";
        Content::RegisterScenes();
        SceneManager::LoadSceneNow(Content::FIRST_SCENE);
        app->Step(3);
        ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, Content::MAIN_SCENE);
    }
    void TearDown() override { app.reset(); }

    static Rect ScreenRectOf(const std::string& path) {
        GameObject* object = GameObject::FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? static_cast<RectTransform&>(object->transform()).WorldRect() : Rect();
    }
    static Rect ScreenRectOf(Transform& t) { return static_cast<RectTransform&>(t).WorldRect(); }
    void Capture(const std::string& name) {
        const std::string path = std::string(VELMORA_PICTURE_DIR) + "/" + name;
        ASSERT_TRUE(app->CaptureScreenshot(path));
        ASSERT_TRUE(ReadPng(path, width, height, pixels));
    }
    Color32 At(Vector2 p) const {
        const int px = std::clamp(static_cast<int>(p.x), 0, width - 1);
        const int py = std::clamp(static_cast<int>(p.y), 0, height - 1);
        return pixels[static_cast<size_t>(py * width + px)];
    }

    std::unique_ptr<DesktopApp> app;
    std::vector<Color32> pixels;
    int width = 0, height = 0;
};

TEST_P(MoneyLabelsPictureTest, LabelsFloatOverTheDeskAndTheBarSitsClearOfTheRest) {
    const std::string idle = std::string(Content::IDLE_CANVAS) + "/";
    EarningMoneyUI& labels =
        *GameObject::FindByPath(idle + Content::EARNING_MONEY)->GetComponent<EarningMoneyUI>();
    PlayerStats& stats = PlayerStats::Instance();
    // Task pay, a tap and a large reward, a few frames apart.
    const int32_t amounts[] = {1, 12, 3, 2500, 1};
    for (size_t i = 0; i < std::size(amounts); ++i) {
        stats.AddMoneyNoAnalytics(amounts[i], i == 2);
        app->Step(12);
    }
    app->Step(40);
    ASSERT_GE(labels.ActiveCount(), std::size(amounts));
    const std::string name = "money_labels_" + std::to_string(static_cast<int>(GetParam().x)) + "x" +
                             std::to_string(static_cast<int>(GetParam().y)) + ".png";
    Capture(name);

    // The labels rise from the desk: over the work area, between the needs row and the floor.
    GameObject* workArea = GameObject::FindByPath(Content::WORK_AREA);
    ASSERT_NE(workArea, nullptr);
    const Vector3 desk = Camera::Main()->WorldToScreenPoint(workArea->transform().Position());
    const Rect needs = ScreenRectOf(idle + Content::NEEDS_PANEL);
    int green = 0;
    for (const auto& label : labels.pool) {
        if (!label->InUse()) continue;
        const Rect pill = ScreenRectOf(*label->View().moneyEarnElement);
        EXPECT_LT(std::abs(pill.Center().x - desk.x), width * 0.3f);
        EXPECT_GT(pill.Center().y, desk.y - height * 0.1f);
        EXPECT_LT(pill.YMax(), needs.YMin() + height * 0.05f) << "under the needs row";
        // Inside the pill, right of the coin and clear of the digits' middle: the pill's own colour.
        const Color32 face = At({pill.XMax() - pill.height * 0.25f, pill.Center().y});
        const Color32 wanted = ToColor32(label->View().bg->GetColor());
        if (Difference(face, wanted) < 40) ++green;
    }
    EXPECT_GE(green, 3) << "the labels are drawn where they are laid out";

    // The bar: a strip at the top of the quest groups' taller work tab, inside the panel and clear of
    // the money counter and the needs row.
    const Rect bar = ScreenRectOf(idle + Content::TASK_PANEL + "/WorkTasksWithProductivity/ProductivitySlot/" +
                                  Content::PRODUCTIVITY_BAR);
    const Rect panel = ScreenRectOf(idle + Content::TASK_PANEL);
    const Rect counter = ScreenRectOf(std::string(Content::OVERLAY_CANVAS) + "/" + Content::MONEY_COUNTER);
    EXPECT_FALSE(bar.Overlaps(needs));
    EXPECT_FALSE(bar.Overlaps(counter));
    EXPECT_GE(bar.XMin(), panel.XMin());
    EXPECT_LE(bar.XMax(), panel.XMax());
    EXPECT_GE(bar.YMin(), panel.YMin());
    EXPECT_LE(bar.YMax(), panel.YMax());
    EXPECT_LT(bar.YMax(), desk.y);
    EXPECT_LT(Difference(At({bar.XMin() + bar.width * 0.3f, bar.Center().y}), ToColor32(Palette::MONEY)), 40)
        << "the bar's fill, full for a rested player";
}

INSTANTIATE_TEST_SUITE_P(Sizes, MoneyLabelsPictureTest, ::testing::Values(Vector2(540, 960), Vector2(1200, 900)),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
