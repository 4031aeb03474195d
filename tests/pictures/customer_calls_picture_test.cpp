// The customer calls as a player sees them: the laptop on the desk, a customer connected and seen
// through the webcam picture, the problem and the two answers, drawn by the desktop backend
// off-screen at a phone's shape and a wide window's, and saved for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/minigame_data.h"
#include "minigames/work/customer_service/customer_service.h"
#include "minigames/work/customer_service/customer_service_template.h"
#include "platform/app/desktop_app.h"
#include "platform/render/camera.h"
#include "platform/render/image_file.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "progression/ab_manager.h"
#include "support/game_instances.h"
#include "support/offscreen_window.h"

using namespace Platform;
using namespace Velmora;
namespace Calls = Velmora::CustomerServiceMinigame;

namespace {

int Spread(const std::vector<Color32>& pixels, int width, const Rect& area) {
    int low = 255 * 3, high = 0;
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

class CustomerCallsPictureTest : public ::testing::TestWithParam<bool> {};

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
        ABVariables& flags = ABManager::Instance().allGroups[ABManager::CurrentABGroup()];
        flags.choresImprovements1 = false;
        flags.choresImprovements2 = tallLayout;

        const MinigameDefinition* definition = FindMinigameDefinition("CustomerService");
        ASSERT_NE(definition, nullptr) << "minigames.json has the customer calls";
        GameObject& root = Calls::MakeCustomerServiceTemplate(*definition)->Spawn();
        auto* game = root.GetComponent<Calls::CustomerService>();
        ASSERT_NE(game, nullptr);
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
        app->Step(180);  // connected, the iris open and the answers bounced in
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
        EXPECT_TRUE(first.YMax() <= second.YMin() || second.YMax() <= first.YMin()) << "the two answers stand apart";
        // The customer is in the picture: not one flat colour, as the closed call or an empty room is.
        const Rect picture = static_cast<RectTransform&>(screen.Find(Calls::WEBCAM_PICTURE)->transform()).WorldRect();
        EXPECT_GT(Spread(pixels, width, picture), 120) << "a figure in front of the backdrop";
        Destroy(root);
        app->Step(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, CustomerCallsPictureTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Tall" : "Square");
                         });

}  // namespace
