// The customer calls as a player sees them: the laptop on the desk, a customer connected and seen
// through the webcam picture, the problem and the two answers, drawn by the desktop backend
// off-screen at a phone's shape and a wide window's, and saved for a person to look at; and a shift
// ending on its grade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/idle_screen.h"
#include "content/scenes.h"
#include "core/game_manager.h"
#include "data/minigame_data.h"
#include "minigames/framework/win_lose_view.h"
#include "minigames/work/customer_service/customer_service.h"
#include "minigames/work/customer_service/customer_service_template.h"
#include "platform/app/desktop_app.h"
#include "platform/render/camera.h"
#include "platform/render/image_file.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/rect_transform.h"
#include "progression/ab_manager.h"
#include "support/game_instances.h"
#include "support/offscreen_window.h"

using namespace Platform;
using namespace Velmora;
namespace Calls = Velmora::CustomerServiceMinigame;

namespace {

// Measures contrast inside an area as the gap between the brightest and darkest sampled pixel,
// each taken as red plus green plus blue. A flat colour gives 0, while samples summing to 540 and
// 150 give 390. The area is in pixels and must lie within the picture, because the index is not
// clamped.
int Spread(const std::vector<Color32>& pixels, int width, const Rect& area) {
    // Both limits start at the wrong end, so the first sample replaces them. An area too small to
    // be sampled returns -765, which no contrast check can mistake for a figure.
    int low = 255 * 3, high = 0;
    // Staying 4 pixels in from each edge keeps the frame's border out of the result, and every
    // third pixel is enough to find a figure.
    for (int y = static_cast<int>(area.YMin()) + 4; y < static_cast<int>(area.YMax()) - 4; y += 3) {
        for (int x = static_cast<int>(area.XMin()) + 4; x < static_cast<int>(area.XMax()) - 4; x += 3) {
            const Color32 c = pixels[static_cast<size_t>(y * width + x)];
            const int sum = c.r + c.g + c.b;
            low = std::min(low, sum);
            high = std::max(high, sum);
        }
    }
    return high - low;
}

// The parameter chooses the laptop layout, true for the tall one. The fixture holds nothing
// because the test opens a new window for each shape.
class CustomerCallsPictureTest : public ::testing::TestWithParam<bool> {};

// For each window shape the game is spawned on its own, without the main scene, and pictured
// twice: while the iris opens, then with the answers in place. Positions come from the live
// rectangles and colours from the saved picture, so no frame may be stepped between a capture and
// the checks that go with it.
TEST_P(CustomerCallsPictureTest, ACallReadsOnTheLaptop) {
    const bool tallLayout = GetParam();
    const struct {
        int width, height;
        const char* picture;
    } windows[] = {{540, 960, "customer_calls"}, {1200, 900, "customer_calls_1200x900"}};
    for (const auto& window : windows) {
        const std::string name = std::string(window.picture) + (tallLayout ? "_tall" : "") + ".png";
        SCOPED_TRACE(name);
        std::unique_ptr<DesktopApp> app = Testing::OpenOffscreenWindow(window.width, window.height);
        ASSERT_NE(app, nullptr) << "no window or OpenGL ES 3.0 context";
        Testing::CreatePersistentInstances();
        // This is a reference into the shared group table, so the flags set here are what the game
        // reads. They are set before the spawn, and the tall flag must agree with the screen
        // looked up further down.
        ABVariables& flags = ABManager::Instance().allGroups[ABManager::CurrentABGroup()];
        flags.choresImprovements1 = false;
        flags.choresImprovements2 = tallLayout;

        const MinigameDefinition* definition = FindMinigameDefinition("Customer Service");
        ASSERT_NE(definition, nullptr) << "minigames.json has the customer calls";
        GameObject& root = Calls::MakeCustomerServiceTemplate(*definition)->Spawn();
        auto* game = root.GetComponent<Calls::CustomerService>();
        ASSERT_NE(game, nullptr);
        // Spawning the template alone brings no scene camera, so one is placed at the viewpoint
        // the game carries.
        GameObject& eye = GameObject::Create("Main Camera");
        eye.transform().SetPosition(game->cameraTransform->Position());
        eye.transform().SetRotation(game->cameraTransform->Rotation());
        eye.AddComponent<Camera>();
        GameObject& sun = GameObject::Create("Sun");
        sun.transform().SetEulerAngles(Vector3(35, 160, 0));
        sun.AddComponent<Light>();
        RenderSettings::SetAmbientLight(Color(0.52f, 0.50f, 0.50f, 1));

        game->Init();
        game->BeginMinigame();
        // Half way through the iris opening: the picture grows out of the middle of the dark call.
        constexpr int IRIS_FRAMES = 53;
        app->Step(IRIS_FRAMES);
        const std::string irisName = std::string(window.picture) + (tallLayout ? "_tall" : "") + "_iris.png";
        const std::string irisPath = std::string(VELMORA_PICTURE_DIR) + "/" + irisName;
        ASSERT_TRUE(app->CaptureScreenshot(irisPath));
        GameObject& callScreen = *root.Find(tallLayout ? Calls::SCREEN2 : Calls::SCREEN1);
        {
            int irisWidth = 0, irisHeight = 0;
            std::vector<Color32> irisPixels;
            ASSERT_TRUE(ReadPng(irisPath, irisWidth, irisHeight, irisPixels));
            const Rect call = static_cast<RectTransform&>(callScreen.Find("Webcam")->transform()).WorldRect();
            const Rect open = static_cast<RectTransform&>(callScreen.Find(Calls::WEBCAM_PICTURE)->transform()).WorldRect();
            // The picture's own rectangle widens with the iris, so it is measured against the
            // fixed webcam frame: in a frame 400 pixels wide, the opening must be between 80 and
            // 320.
            EXPECT_GT(open.width, call.width * 0.2f) << "opening";
            EXPECT_LT(open.width, call.width * 0.8f) << "not yet open";
            const Vector2 corner{call.XMin() + 40, call.YMin() + 40};
            // Each coordinate is cut to a whole number before the row is multiplied out. With y at
            // 100.5 and a width of 540, multiplying first would land half a row, 270 pixels, too
            // far along.
            const Color32 dark = irisPixels[static_cast<size_t>(static_cast<int>(corner.y) * irisWidth + static_cast<int>(corner.x))];
            EXPECT_LT(dark.r + dark.g + dark.b, 120) << "the call is still dark round the opening";
        }
        // Subtracting the frames already run puts the second picture at frame 180 after the start,
        // here 127 more, even if the iris moment is moved.
        app->Step(180 - IRIS_FRAMES);  // connected, the iris open and the answers bounced in
        const std::string path = std::string(VELMORA_PICTURE_DIR) + "/" + name;
        ASSERT_TRUE(app->CaptureScreenshot(path));
        int width = 0, height = 0;
        std::vector<Color32> pixels;
        ASSERT_TRUE(ReadPng(path, width, height, pixels));

        GameObject& screen = *root.Find(tallLayout ? Calls::SCREEN2 : Calls::SCREEN1);
        ASSERT_TRUE(screen.ActiveSelf());
        const Rect full(0, 0, static_cast<float>(width), static_cast<float>(height));
        for (const char* part : {Calls::ANSWER0, Calls::ANSWER1, Calls::WEBCAM_PICTURE, Calls::PROBLEM_TEXT}) {
            const Rect r = static_cast<RectTransform&>(screen.Find(part)->transform()).WorldRect();
            EXPECT_TRUE(r.XMin() >= 0 && r.YMin() >= 0 && r.XMax() <= full.XMax() && r.YMax() <= full.YMax()) << part;
        }
        const Rect first = static_cast<RectTransform&>(screen.Find(Calls::ANSWER0)->transform()).WorldRect();
        const Rect second = static_cast<RectTransform&>(screen.Find(Calls::ANSWER1)->transform()).WorldRect();
        // Either answer may be the upper one and their edges may touch, but they must be separated
        // vertically; side by side would not pass.
        EXPECT_TRUE(first.YMax() <= second.YMin() || second.YMax() <= first.YMin()) << "the two answers stand apart";
        // The customer is in the picture: not one flat colour, as the closed call or an empty room is.
        const Rect picture = static_cast<RectTransform&>(screen.Find(Calls::WEBCAM_PICTURE)->transform()).WorldRect();
        EXPECT_GT(Spread(pixels, width, picture), 120) << "a figure in front of the backdrop";
        // The game is destroyed and a frame run while its app still exists; the app itself closes
        // at the end of each pass.
        Destroy(root);
        app->Step(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, CustomerCallsPictureTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Tall" : "Square");
                         });

}  // namespace

namespace {

// A whole shift in the real game, each answer tapped on the laptop, ends on the result screen with
// its stars over the laptop.
TEST(CustomerCallsResultPicture, AShiftOfHelpfulAnswersEndsWithThreeStars) {
    std::unique_ptr<DesktopApp> app = Testing::OpenOffscreenWindow(540, 960, "TESTE_CONTROL");
    ASSERT_NE(app, nullptr) << "no window or OpenGL ES 3.0 context";
    Content::RegisterScenes();
    SceneManager::LoadSceneNow(Content::FIRST_SCENE);
    app->Step(3);
    GameManager& manager = GameManager::Instance();
    // Staying at -1 marks the minigame as not found, which stops the test before it is used as an
    // index.
    int index = -1;
    for (size_t i = 0; i < manager.minigames.size(); ++i) {
        if (manager.minigames[i]->GetData().minigameName == "Customer Service") index = static_cast<int>(i);
    }
    ASSERT_GE(index, 0);
    manager.GoToMinigame(index);
    auto* game = dynamic_cast<Calls::CustomerService*>(manager.activeMiniGame.Get());
    ASSERT_NE(game, nullptr);
    // Read once before the first answer, this is both the number of rounds and the score expected
    // at the end.
    const int calls = game->currentProblemTotal;
    for (int call = 0; call < calls; ++call) {
        app->Step(90);  // connecting, then the iris opens
        // Here the layout is left to the game, so the screen that is active is the one to tap.
        GameObject* first = game->gameObject().Find(Calls::SCREEN1);
        GameObject& screen = first->ActiveSelf() ? *first : *game->gameObject().Find(Calls::SCREEN2);
        // The problem is read anew in each round, after the wait, since the helpful answer can be
        // either button.
        int helpful = 0;
        const auto& responses = game->currentProblem.responses;
        for (size_t i = 0; i < responses.size(); ++i) {
            if (responses[i].isPositiveResponse) helpful = static_cast<int>(i);
        }
        const Rect button =
            static_cast<RectTransform&>(screen.Find(helpful == 0 ? Calls::ANSWER0 : Calls::ANSWER1)->transform())
                .WorldRect();
        // Press and release fall in separate frames, so the game sees the finger down before it
        // lifts.
        app->GetEngine().Input().PressTouch(0, button.Center());
        app->Step(1);
        app->GetEngine().Input().ReleaseTouch(0);
        app->Step(132);  // reaction, reply emoji, the iris closes and the answer counts
    }
    // A tap that missed or came too early would leave this count short, so it is checked before
    // the stars are.
    ASSERT_EQ(game->currentPositiveResponses, calls);
    app->Step(360);  // the result screen opens and its stars fill
    const std::string path = std::string(VELMORA_PICTURE_DIR) + "/customer_calls_result.png";
    ASSERT_TRUE(app->CaptureScreenshot(path));
    int width = 0, height = 0;
    std::vector<Color32> pixels;
    ASSERT_TRUE(ReadPng(path, width, height, pixels));
    GameObject* starsObject =
        GameObject::FindByPath(std::string(Content::OVERLAY_CANVAS) + "/" + Velmora::WIN_LOSE_STARS);
    ASSERT_NE(starsObject, nullptr);
    const Rect stars = static_cast<RectTransform&>(starsObject->transform()).WorldRect();
    // Samples every second pixel along the middle of the star row, so more than 30 hits means over
    // 60 pixels' width of gold.
    int gold = 0;
    for (float x = stars.XMin(); x < stars.XMax(); x += 2) {
        const Color32 c = pixels[static_cast<size_t>(static_cast<int>(stars.Center().y) * width + static_cast<int>(x))];
        // The three channel differences are added: (245, 190, 60) is 28 away and counts, (230,
        // 180, 50) is 45 away and does not.
        if (std::abs(c.r - 255) + std::abs(c.g - 199) + std::abs(c.b - 51) < 40) ++gold;
    }
    EXPECT_GT(gold, 30) << "three filled stars across the star row";
}

}  // namespace
