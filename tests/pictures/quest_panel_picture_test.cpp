// The quest groups' idle screen as a player sees it, drawn into an off-screen window on a phone and on
// a wide window: the quest bar and the quest card with quests under way and done, and the full bar
// with its promotion button. Each picture is saved for people to look at, and checked where the
// layout puts its parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/idle_screen.h"
#include "content/needs_panel_view.h"
#include "content/quest_panel_view.h"
#include "content/revenue_bar_view.h"
#include "content/scenes.h"
#include "content/task_list_view.h"
#include "kit/palette.h"
#include "platform/app/desktop_app.h"
#include "platform/render/image_file.h"
#include "platform/ui/button.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/rect_transform.h"
#include "progression/ab_manager.h"
#include "quests/quest_system.h"
#include "support/offscreen_window.h"
#include "support/screen_rects.h"
#include "ui/quest_level_container.h"

using namespace Platform;
using namespace Velmora;

namespace {

using Velmora::Testing::Overlap;
using Velmora::Testing::ScreenRectOf;

const std::string IDLE = std::string(Content::IDLE_CANVAS) + "/";

// The widest gap in any one colour channel, with alpha ignored: (250, 200, 40) against (240, 205,
// 90) gives 50. The checks below read a small value as the same colour and a large one as a
// different colour.
int Difference(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

struct WindowSize {
    int width;
    int height;
    // Serves as both the picture's file suffix and the test's name, so it must stay alphanumeric:
    // gtest accepts no spaces or dashes there.
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// Each test runs once per window size on a freshly opened app. Only Capture fills pixels, width
// and height, so it has to run before At or any check against the picture's size.
class QuestPanelPictureTest : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override {
        app = Testing::OpenOffscreenWindow(GetParam().width, GetParam().height, "TESTE_CONTROL");
        ASSERT_NE(app, nullptr) << "no window or OpenGL ES 3.0 context";
        Content::RegisterScenes();
        SceneManager::LoadSceneNow(Content::FIRST_SCENE);
        // The first scene hands over to the main one while frames run, so the active scene can
        // only be checked after these steps.
        app->Step(3);
        ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, Content::MAIN_SCENE);
        // Every test here drives quests, so a player group without them stops the setup.
        ASSERT_TRUE(ABManager::Instance().CurrentABVars().questSystem);
        app->Step(30);
    }
    void TearDown() override { app.reset(); }

    // Borrowed pointers in the quest system's own order; they last only as long as it keeps these
    // quests.
    static std::vector<QuestProgress*> Set() {
        std::vector<QuestProgress*> out;
        for (auto& p : QuestSystem::Instance().GetCurrentQuests()) out.push_back(p.get());
        return out;
    }
    // The size in the name, as in quest_panel_540x960.png, keeps one window's picture from
    // overwriting the other's. The pixels are read back from the saved file, so the checks see
    // what people see.
    void Capture(const std::string& name) {
        const std::string path = std::string(VELMORA_PICTURE_DIR) + "/" + name + "_" + GetParam().Name() + ".png";
        ASSERT_TRUE(app->CaptureScreenshot(path));
        ASSERT_TRUE(ReadPng(path, width, height, pixels));
    }
    // Rows count from the bottom, like the screen rects. A point outside lands on the nearest edge
    // pixel: in a 540 wide picture (600, 2.7) becomes column 539, row 2, index 1619.
    Color32 At(Vector2 p) const {
        const int px = std::clamp(static_cast<int>(p.x), 0, width - 1);
        const int py = std::clamp(static_cast<int>(p.y), 0, height - 1);
        return pixels[static_cast<size_t>(py * width + px)];
    }

    std::unique_ptr<DesktopApp> app;
    std::vector<Color32> pixels;
    int width = 0, height = 0;
};

TEST_P(QuestPanelPictureTest, TheQuestCardWithQuestsUnderWayAndDone) {
    const std::vector<QuestProgress*> set = Set();
    ASSERT_GE(set.size(), 3u);
    // The first quest done, the second one step on (when it has more than one), the rest untouched.
    while (!set[0]->IsComplete()) set[0]->TriggerProgress();
    // A quest that needs a single trigger would be finished by this step, leaving two done instead
    // of one.
    if (set[1]->quest->triggerValue > 1) set[1]->TriggerProgress();
    app->Step(60);
    Capture("quest_panel");

    const Rect card = ScreenRectOf(IDLE + Content::QUEST_PANEL + "/Card");
    const Rect tasks = ScreenRectOf(IDLE + Content::TASK_PANEL);
    const Rect bar = ScreenRectOf(IDLE + Content::QUEST_BAR_TRACK);
    const Rect needs = ScreenRectOf(IDLE + Content::NEEDS_PANEL);
    ASSERT_GT(card.height, 0.0f);
    EXPECT_GE(card.XMin(), 0.0f);
    EXPECT_LE(card.XMax(), static_cast<float>(width));
    // One unit of slack lets the two edges touch despite rounding: with the tabs' top at 300, a
    // card starting at 299.5 passes.
    EXPECT_GT(card.YMin(), tasks.YMax() - 1.0f) << "the card stands above the bottom panel's tabs";
    EXPECT_FALSE(Overlap(card, needs));
    EXPECT_FALSE(Overlap(card, bar));
    // The done entry is a solid badge in the fill's colour; the card's face is light.
    GameObject& list = *GameObject::FindByPath(IDLE + Content::QUEST_LIST);
    // The first child is taken as the entry of set[0], the quest completed above.
    const Rect done = static_cast<RectTransform&>(*list.transform().GetChild(0)).WorldRect();
    EXPECT_LT(Difference(At({done.XMin() + done.height * 0.2f, done.Center().y}), ToColor32(Palette::MONEY)), 30);
    EXPECT_LT(Difference(At({card.Center().x, card.YMin() + 3.0f}), ToColor32(Palette::PANEL)), 30);
    // The bar shows one segment done.
    EXPECT_LT(Difference(At({bar.XMin() + bar.height, bar.Center().y}), ToColor32(Palette::MONEY)), 30);
    // The far end must clearly not be filled; the limit of 60, against 30 for a match, leaves a
    // gap between the two verdicts.
    EXPECT_GT(Difference(At({bar.XMax() - bar.height, bar.Center().y}), ToColor32(Palette::MONEY)), 60);
}

TEST_P(QuestPanelPictureTest, TheFullBarWithItsPromotionButton) {
    // Completing the whole set is what brings up the promotion offer asserted below.
    for (QuestProgress* p : Set()) {
        while (!p->IsComplete()) p->TriggerProgress();
    }
    app->Step(60);
    Capture("quest_bar_full");
    QuestLevelContainer& ui = *GameObject::FindByPath(IDLE + Content::QUEST_BAR)->GetComponent<QuestLevelContainer>();
    ASSERT_TRUE(ui.PromotionOffered());
    const Rect button = ScreenRectOf(IDLE + Content::QUEST_BAR_PROMOTE);
    const Rect bar = ScreenRectOf(IDLE + Content::QUEST_BAR_TRACK);
    EXPECT_LE(button.XMax(), static_cast<float>(width));
    EXPECT_LT(Difference(At({button.XMin() + button.height * 0.2f, button.Center().y}), ToColor32(Palette::ACCENT)), 40)
        << "the orange button over the bar's end";
    // Sampled near the left end, because the button covers the right one.
    EXPECT_LT(Difference(At({bar.XMin() + bar.height, bar.Center().y}), ToColor32(Palette::MONEY)), 30)
        << "the bar is full";
}

INSTANTIATE_TEST_SUITE_P(Windows, QuestPanelPictureTest, ::testing::Values(WindowSize{540, 960}, WindowSize{1200, 900}),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
