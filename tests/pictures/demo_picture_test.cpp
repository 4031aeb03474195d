// The demo room as a player sees it: drawn by the desktop backend into an off-screen window, with the
// interface elements checked where their layout says they are, and the button played with a finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/demo_scene.h"
#include "content/palette.h"
#include "content/scenes.h"
#include "platform/app/desktop_app.h"
#include "platform/log/log.h"
#include "platform/render/image_file.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using namespace Platform;
using namespace Velmora;

namespace {
int Difference(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class DemoPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Log::SetEcho(false);
        DesktopOptions options;
        options.fixedFrameTime = 1.0f / 60.0f;
        app = std::make_unique<DesktopApp>(options);
        ASSERT_TRUE(app->Open(EngineSettings{})) << "no window or OpenGL ES 3.0 context";
        Content::RegisterScenes();
        SceneManager::LoadSceneNow(Content::FIRST_SCENE);
        app->Step(3);  // the first scene forwards to the main one
        ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, Content::MAIN_SCENE);
    }

    Rect ScreenRectOf(const char* path) {
        GameObject* object = GameObject::FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? static_cast<RectTransform&>(object->transform()).WorldRect() : Rect();
    }

    // Draws the frame, saves it for people to look at, and reads it back (rows from the bottom up).
    void Capture(const std::string& name) {
        const std::string path = std::string(VELMORA_PICTURE_DIR) + "/" + name;
        ASSERT_TRUE(app->CaptureScreenshot(path));
        ASSERT_TRUE(ReadPng(path, width, height, pixels));
    }

    Color32 At(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x), 0, width - 1);
        const int py = std::clamp(static_cast<int>(y), 0, height - 1);
        return pixels[static_cast<size_t>(py * width + px)];
    }

    std::unique_ptr<DesktopApp> app;
    std::vector<Color32> pixels;
    int width = 0, height = 0;
};
}  // namespace

TEST_F(DemoPictureTest, ButtonFillBarAndTitleAreWhereTheLayoutPutsThem) {
    Capture("demo_scene.png");
    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);

    const Rect button = ScreenRectOf(Content::DEMO_BUTTON);
    EXPECT_LT(Difference(At(button.XMin() + button.width * 0.08f, button.Center().y), ToColor32(Palette::ACCENT)), 8)
        << "the button's face, left of its label";
    EXPECT_GT(Difference(At(button.XMin() - 6, button.Center().y), ToColor32(Palette::ACCENT)), 40)
        << "the panel around the button";

    const Rect bar = ScreenRectOf(Content::DEMO_FILL_BAR);
    const float filledUpTo = bar.XMin() + bar.width * Content::DEMO_FILL_AMOUNT;
    EXPECT_LT(Difference(At(bar.XMin() + bar.width * 0.3f, bar.Center().y), ToColor32(Palette::NEED_FOCUS)), 8);
    EXPECT_LT(Difference(At(filledUpTo + bar.width * 0.15f, bar.Center().y), ToColor32(Palette::TRACK)), 8);

    // The title is dark text on the light wall: plenty of dark pixels, and plenty of wall between them.
    const Rect title = ScreenRectOf(Content::DEMO_TITLE);
    int dark = 0, samples = 0;
    for (float y = title.YMin(); y < title.YMax(); y += 2) {
        for (float x = title.XMin(); x < title.XMax(); x += 2) {
            ++samples;
            if (Difference(At(x, y), ToColor32(Palette::TEXT_DARK)) < 40) ++dark;
        }
    }
    EXPECT_GT(dark, samples / 50) << "text is drawn";
    EXPECT_LT(dark, samples / 2) << "and it is text, not a filled box";
}

TEST_F(DemoPictureTest, TappingTheButtonCountsOnce) {
    const Rect button = ScreenRectOf(Content::DEMO_BUTTON);
    app->GetEngine().Input().PressTouch(0, button.Center());
    app->Step(1);
    app->GetEngine().Input().ReleaseTouch(0);
    app->Step(3);
    auto* label = GameObject::FindByPath("DemoCanvas/Panel/Counter")->GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "Worked 1 time");
    Capture("demo_scene_after_tap.png");
}
