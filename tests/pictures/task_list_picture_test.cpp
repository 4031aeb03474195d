// The idle screen with its task list as a player a few minutes in sees it: the first task upgraded,
// the second one affordable to unlock, and a task of the next job waiting under its lock. The
// picture is saved for people to look at, and checked where the layout puts the panel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/idle_screen.h"
#include "content/money_counter_view.h"
#include "content/needs_panel_view.h"
#include "content/scenes.h"
#include "content/task_list_view.h"
#include "data/economy_data.h"
#include "platform/app/desktop_app.h"
#include "platform/app/engine.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/image_file.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/open_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/ab_manager.h"
#include "support/character_created.h"
#include "support/screen_rects.h"
#include "progression/player_stats.h"
#include "ui/task_element_ui.h"
#include "ui/ui_tab_handler.h"

using namespace Platform;
using namespace Velmora;

namespace {

using Velmora::Testing::Overlap;
using Velmora::Testing::ScreenRectOf;

const std::string IDLE = std::string(Content::IDLE_CANVAS) + "/";



TEST(TaskListPictureTest, LockedUnlockableAndUpgradedEntriesAtPhoneSize) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetEcho(false);
    DesktopOptions options;
    options.fixedFrameTime = 1.0f / 60.0f;
    auto app = std::make_unique<DesktopApp>(options);
    EngineSettings settings;
    settings.store = OpenMemoryStore(std::make_shared<MemoryStoreDisk>());
    ASSERT_TRUE(app->Open(std::move(settings))) << "no window or OpenGL ES 3.0 context";
    app->GetEngine().Store().SetString(ABManager::GROUP_ID_KEY, "TESTE_CONTROL");  // the idle group
    Testing::MarkCharacterCreated(app->GetEngine().Store());

    // The last task of the first job is moved to the next job for this picture, so the list holds a
    // level-locked entry.
    auto& tasks = const_cast<std::vector<WorkTask>&>(GameData().economy.CurrentJobTasks(1));
    ASSERT_EQ(tasks.size(), 3u);
    const int32_t savedUnlockLevel = tasks[2].unlockAtLevel;
    tasks[2].unlockAtLevel = 2;

    Content::RegisterScenes();
    SceneManager::LoadSceneNow(Content::FIRST_SCENE);
    app->Step(3);
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, Content::MAIN_SCENE);
    ASSERT_FALSE(ABManager::Instance().CurrentABVars().choresMode);

    UITabHandler* handler = GameObject::FindByPath(IDLE + Content::TASK_PANEL)->GetComponent<UITabHandler>();
    ASSERT_NE(handler, nullptr);
    std::vector<TaskElementUI*> entries;
    handler->GetEntries(entries);
    ASSERT_EQ(entries.size(), 3u);
    PlayerStats& stats = PlayerStats::Instance();
    stats.AddMoneyNoAnalytics(200, false);
    for (int i = 0; i < 3; ++i) entries[0]->HandleUpgrade();
    app->Step(150);  // the upgrade animations settle and the first tick runs part-way

    const std::string shot = std::string(VELMORA_PICTURE_DIR) + "/task_list.png";
    ASSERT_TRUE(app->CaptureScreenshot(shot));
    int width = 0, height = 0;
    std::vector<Color32> pixels;
    ASSERT_TRUE(ReadPng(shot, width, height, pixels));
    EXPECT_EQ(width, 540);

    EXPECT_EQ(entries[0]->View().taskLevelText->GetText(), "LVL4");
    EXPECT_TRUE(entries[0]->isUnlocked);
    EXPECT_FALSE(entries[1]->isUnlocked);
    EXPECT_FALSE(entries[1]->View().levelLockCover->ActiveInHierarchy());
    EXPECT_TRUE(entries[2]->View().levelLockCover->ActiveInHierarchy());

    // The panel sits below the room's interface: clear of the needs row, the counter and the hint,
    // and the desk is left where a finger can reach it.
    const Rect panel = ScreenRectOf(IDLE + Content::TASK_PANEL);
    const Rect tab = ScreenRectOf(IDLE + Content::SELECTED_TAB_PARENT + "/" + Content::WORK_TAB_NAME);
    EXPECT_GT(panel.width, 500.0f);
    EXPECT_LT(panel.YMin(), 20.0f);
    for (const std::string& other : {IDLE + Content::NEEDS_PANEL,
                                     std::string(Content::OVERLAY_CANVAS) + "/" + Content::MONEY_COUNTER,
                                     std::string(Content::TAP_HINT)}) {
        EXPECT_FALSE(Overlap(panel, ScreenRectOf(other))) << other;
        EXPECT_FALSE(Overlap(tab, ScreenRectOf(other))) << other;
    }
    GameObject* desk = GameObject::FindByPath(Content::WORK_AREA);
    ASSERT_NE(desk, nullptr);
    const Vector3 deskOnScreen = Camera::Main()->WorldToScreenPoint(desk->transform().Position());
    EXPECT_GT(deskOnScreen.y, tab.YMax()) << "the desk stays above the panel and its tabs";
    // Each row is tall enough to read: three rows share the work tab.
    const Rect row = static_cast<RectTransform&>(entries[0]->transform()).WorldRect();
    EXPECT_GT(row.height, 40.0f);
    EXPECT_LT(row.YMax(), panel.YMax());

    tasks[2].unlockAtLevel = savedUnlockLevel;
}

}  // namespace
