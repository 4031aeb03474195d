// The wake-up alarm as a player sees it in the real bedroom, drawn by the desktop backend off-screen
// at a phone's shape and a wide window's: the sleeper in bed with the phone ringing on the bedside
// table, the hand on its way to the phone under a finger's drag, and the closing view once the phone
// is knocked off. Every picture is saved (alarm_*.png) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/idle_screen.h"
#include "content/scenes.h"
#include "core/game_manager.h"
#include "minigames/home/alarm/alarm_minigame.h"
#include "minigames/home/alarm/alarm_template.h"
#include "platform/app/desktop_app.h"
#include "platform/render/camera.h"
#include "platform/render/image_file.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "support/alarm_gesture.h"
#include "support/offscreen_window.h"

using namespace Platform;
using namespace Velmora;
namespace Alarm = Velmora::AlarmMinigame;

namespace {

int Difference(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class AlarmPictureTest : public ::testing::Test {
protected:
    void TearDown() override { app.reset(); }

    // The real game in a plain idle group, launched into the alarm from the room.
    Alarm::AlarmMinigame* Start(int windowWidth, int windowHeight) {
        app.reset();
        app = Testing::OpenOffscreenWindow(windowWidth, windowHeight, "TESTE_CONTROL");
        EXPECT_NE(app, nullptr) << "no window or OpenGL ES 3.0 context";
        if (app == nullptr) return nullptr;
        Content::RegisterScenes();
        SceneManager::LoadSceneNow(Content::FIRST_SCENE);
        app->Step(3);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, Content::MAIN_SCENE);
        GameManager& manager = GameManager::Instance();
        for (size_t i = 0; i < manager.minigames.size(); ++i) {
            if (manager.minigames[i]->GetData().minigameName == "Alarm") manager.GoToMinigame(static_cast<int>(i));
        }
        Alarm::AlarmMinigame* alarm = Testing::RunningAlarm();
        EXPECT_NE(alarm, nullptr) << "the alarm is registered and authored";
        return alarm;
    }

    void Capture(const std::string& name) {
        const std::string path = std::string(VELMORA_PICTURE_DIR) + "/" + name;
        ASSERT_TRUE(app->CaptureScreenshot(path));
        ASSERT_TRUE(ReadPng(path, width, height, pixels));
    }

    static Vector2 ScreenOf(Vector3 world) {
        const Vector3 p = Camera::Main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Well inside the picture, clear of its edges by a tenth of its height.
    bool WellInside(Vector3 world) const {
        const Vector2 p = ScreenOf(world);
        const float margin = static_cast<float>(height) * 0.1f;
        return p.x > margin && p.y > margin && p.x < static_cast<float>(width) - margin &&
               p.y < static_cast<float>(height) - margin;
    }
    Color32 At(Vector3 world) const {
        const Vector2 p = ScreenOf(world);
        const int x = std::clamp(static_cast<int>(p.x), 0, width - 1);
        const int y = std::clamp(static_cast<int>(p.y), 0, height - 1);
        return pixels[static_cast<size_t>(y * width + x)];
    }

    std::unique_ptr<DesktopApp> app;
    std::vector<Color32> pixels;
    int width = 0, height = 0;
};

}  // namespace

TEST_F(AlarmPictureTest, TheSleeperThePhoneAndTheReachReadAtEveryWindowShape) {
    const struct {
        int width, height;
        const char* suffix;
    } windows[] = {{540, 960, "portrait"}, {1200, 900, "1200x900"}};
    for (const auto& window : windows) {
        SCOPED_TRACE(window.suffix);
        Alarm::AlarmMinigame* alarm = Start(window.width, window.height);
        ASSERT_NE(alarm, nullptr);
        GameObject& phone = *alarm->gameObject().Find(Alarm::PHONE);
        Transform& figure = alarm->animator->transform();
        Transform& head = *figure.Find("Hips/Spine/Chest/Neck/Head");
        Transform& hand = *figure.Find(Alarm::HAND_PATH);
        Transform& bubble = *alarm->thoughtBubble;

        // Asleep, the camera in place, the phone ringing.
        app->Step(22);
        ASSERT_FALSE(alarm->gameStarted);
        ASSERT_NO_FATAL_FAILURE(Capture(std::string("alarm_start_") + window.suffix + ".png"));
        for (const auto& [name, where] :
             {std::pair{"phone", phone.transform().Position()}, std::pair{"head", head.Position()},
              std::pair{"bubble", bubble.Position()}}) {
            EXPECT_TRUE(WellInside(where)) << name;
        }
        // The head lies on the pillow, low on the mattress; the bubble floats above it.
        EXPECT_LT(head.Position().y, 0.6f);
        EXPECT_GT(ScreenOf(bubble.Position()).y, ScreenOf(head.Position()).y);
        // The phone is seen, not hidden behind the bed or the table: its screen is lit or dark, never
        // the table's wood.
        const Color32 table = At(phone.transform().Position() + Vector3(-0.15f, -0.01f, 0.0f));
        EXPECT_GT(Difference(At(phone.transform().Position() + Vector3(0, 0.012f, 0)), table), 30);

        // On the way, the finger about half way: a slow finger, as the reach is swiped across a share
        // of the screen's height and these windows are short.
        const Testing::AlarmGestureResult half =
            Testing::DragHandToPhone(*app, *alarm, Testing::AlarmGesture{.pixelsPerFrame = 6.0f}, 30);
        ASSERT_FALSE(half.knockedOff);
        ASSERT_NO_FATAL_FAILURE(Capture(std::string("alarm_reach_") + window.suffix + ".png"));
        EXPECT_TRUE(WellInside(hand.Position()));
        EXPECT_FALSE(bubble.gameObject().ActiveInHierarchy()) << "popped as the sleeper woke";

        // Knocked off, and the camera at the closing view just before the play ends.
        ASSERT_TRUE(Testing::DragHandToPhone(*app, *alarm).knockedOff);
        app->Step(95);
        ASSERT_NE(Testing::RunningAlarm(), nullptr) << "still closing";
        ASSERT_NO_FATAL_FAILURE(Capture(std::string("alarm_closing_") + window.suffix + ".png"));
        EXPECT_LT((Camera::Main()->transform().Position() - alarm->targetEndPosition->Position()).Magnitude(), 0.05f);
        EXPECT_TRUE(WellInside(head.Position())) << "the closing view looks at the sleeper, now awake";
    }
}
