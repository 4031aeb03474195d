// The coffee corner as a player sees it from the viewpoint its data file gives: the machine, the
// cup half-filled through the real buttons, the stream, the thought bubble and the labels, drawn by
// the desktop backend off-screen and saved as coffee.png for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "progression/ab_manager.h"
#include "data/minigame_data.h"
#include "minigames/home/coffee/coffee_minigame.h"
#include "minigames/home/coffee/coffee_template.h"
#include "platform/app/desktop_app.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/image_file.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "support/game_instances.h"
#include "support/offscreen_window.h"

using namespace Platform;
using namespace Velmora;
namespace Coffee = Velmora::CoffeeMinigame;

namespace {

int Difference(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

int Brightness(Color32 c) {
    return (c.r + c.g + c.b) / 3;
}

constexpr Color BACKGROUND{0.62f, 0.78f, 0.92f, 1};

class CoffeePictureTest : public ::testing::Test {
protected:
    void SetUp() override { OpenWindow(540, 960); }
    void TearDown() override { app.reset(); }

    void OpenWindow(int windowWidth, int windowHeight) {
        app.reset();
        app = Testing::OpenOffscreenWindow(windowWidth, windowHeight);
        ASSERT_NE(app, nullptr) << "no window or OpenGL ES 3.0 context";
        Testing::CreatePersistentInstances();
        ABManager::Instance().allGroups[ABManager::CurrentABGroup()].choresImprovements1 = false;
    }

    // The corner spawned and seen from its viewpoint, the way the game's camera sees it.
    Coffee::CoffeeMinigame* SpawnCorner(GameObject*& root) {
        const MinigameDefinition* definition = FindMinigameDefinition("Coffee");
        EXPECT_NE(definition, nullptr) << "minigames.json has the coffee with its viewpoint";
        if (definition == nullptr) return nullptr;
        root = &Coffee::MakeCoffeeTemplate(*definition)->Spawn();
        auto* game = root->GetComponent<Coffee::CoffeeMinigame>();
        EXPECT_NE(game, nullptr);
        if (game == nullptr) return nullptr;

        GameObject& eye = GameObject::Create("Main Camera");
        eye.transform().SetPosition(game->cameraTransform->Position());
        eye.transform().SetRotation(game->cameraTransform->Rotation());
        camera = &eye.AddComponent<Camera>();
        camera->fieldOfView = 60.0f;
        camera->backgroundColor = BACKGROUND;
        GameObject& sun = GameObject::Create("Sun");
        sun.transform().SetEulerAngles(Vector3(40, -30, 0));
        sun.AddComponent<Light>();
        RenderSettings::SetAmbientLight(Color(0.50f, 0.46f, 0.44f, 1));
        return game;
    }

    Vector2 ScreenOf(const GameObject& object) const {
        const Vector3 p = camera->WorldToScreenPoint(object.transform().Position());
        return {p.x, p.y};
    }

    void Hold(const GameObject& button, float seconds) {
        app->GetEngine().Input().PressTouch(0, ScreenOf(button));
        app->Step(static_cast<int>(seconds * 60.0f));
        app->GetEngine().Input().ReleaseTouch(0);
        app->Step(1);
    }

    Color32 At(Vector3 screen) const {
        const int x = std::clamp(static_cast<int>(screen.x), 0, width - 1);
        const int y = std::clamp(static_cast<int>(screen.y), 0, height - 1);
        return pixels[static_cast<size_t>(y * width + x)];
    }

    std::unique_ptr<DesktopApp> app;
    Camera* camera = nullptr;
    std::vector<Color32> pixels;
    int width = 0, height = 0;
};

}  // namespace

TEST_F(CoffeePictureTest, TheCornerReadsFromItsViewpoint) {
    GameObject* rootObject = nullptr;
    Coffee::CoffeeMinigame* game = SpawnCorner(rootObject);
    ASSERT_NE(game, nullptr);
    GameObject& root = *rootObject;

    game->Init();
    game->BeginMinigame();
    app->Step(120);  // the bubble has faded in and the wanted drink has filled

    GameObject* coffee = root.Find(Coffee::COFFEE_BUTTON);
    GameObject* creamer = root.Find(Coffee::CREAMER_BUTTON);
    GameObject* sweetener = root.Find(Coffee::SWEETENER_BUTTON);
    ASSERT_TRUE(coffee && creamer && sweetener);
    Hold(*coffee, 6.0f);
    Hold(*creamer, 4.0f);
    // Still pouring the sweetener when the picture is taken, so the stream shows.
    app->GetEngine().Input().PressTouch(0, ScreenOf(*sweetener));
    app->Step(60);
    const float coffeeShare = game->currentPattern[0]->ratio();
    EXPECT_NEAR(coffeeShare, 6.0f * game->pourRate, 0.02f);
    EXPECT_NEAR(game->currentPattern[1]->ratio(), 4.0f * game->pourRate, 0.02f);
    EXPECT_GT(game->currentPattern[2]->ratio(), 0.0f);
    EXPECT_EQ(game->awardedStars, -1) << "the cup is not full yet";

    const std::string path = std::string(VELMORA_PICTURE_DIR) + "/coffee.png";
    ASSERT_TRUE(app->CaptureScreenshot(path));
    ASSERT_TRUE(ReadPng(path, width, height, pixels));
    app->GetEngine().Input().ReleaseTouch(0);

    // Everything that must be seen is on the screen.
    GameObject* cup = root.Find(Coffee::CUP);
    GameObject* bubble = root.Find(Coffee::THOUGHT_BUBBLE);
    ASSERT_TRUE(cup && bubble);
    for (const GameObject* object : {coffee, creamer, sweetener, cup, bubble}) {
        const Vector2 p = ScreenOf(*object);
        EXPECT_TRUE(p.x > 0 && p.x < static_cast<float>(width) && p.y > 0 && p.y < static_cast<float>(height))
            << object->Name();
    }
    // Bottom to top: buttons, cup, bubble; the cup above the buttons and under the bubble.
    EXPECT_LT(ScreenOf(*coffee).y, ScreenOf(*cup).y);
    EXPECT_LT(ScreenOf(*cup).y, ScreenOf(*bubble).y);
    EXPECT_LT(ScreenOf(*coffee).x, ScreenOf(*creamer).x);
    EXPECT_LT(ScreenOf(*creamer).x, ScreenOf(*sweetener).x);

    // The bottom of the cup is coffee: dark and warm, where the glass above the liquid is light.
    const Vector3 cupBase = cup->transform().Position();
    const Color32 inCoffee = At(camera->WorldToScreenPoint(cupBase + Vector3(0, 0.08f, -0.2f)));
    EXPECT_LT(Brightness(inCoffee), 110) << "coffee at the bottom of the cup";
    EXPECT_GT(inCoffee.r, inCoffee.b);
    const Color32 aboveDrink = At(camera->WorldToScreenPoint(cupBase + Vector3(0, 0.5f, -0.2f)));
    EXPECT_GT(Difference(aboveDrink, inCoffee), 60) << "the cup is not full";

    // The cloud is white paper in the middle.
    const Color32 cloud =
        At(camera->WorldToScreenPoint(bubble->transform().Position() + Vector3(0.3f, 0.2f, 0)));
    EXPECT_GT(Brightness(cloud), 220);

    // The hint label is on the screen, under the bubble's middle, clear of the money counter on top.
    const auto& hint = static_cast<RectTransform&>(root.Find(Coffee::HINT_LABEL)->transform());
    const Rect hintRect = hint.WorldRect();
    EXPECT_LT(hintRect.YMax(), ScreenOf(*bubble).y);
    EXPECT_LT(hintRect.YMax(), static_cast<float>(height));
    EXPECT_GT(hintRect.XMin(), 0.0f);
    EXPECT_LT(hintRect.XMax(), static_cast<float>(width));
}

// However wide the window, the corner fills it: the camera's view is fixed vertically, so a wider
// window sees further to the sides, and no background may show around the wall, counter and floor.
TEST_F(CoffeePictureTest, TheCornerFillsEveryWindowShape) {
    const struct {
        int width, height;
        const char* picture;
    } windows[] = {{540, 960, "coffee_portrait.png"}, {1200, 900, "coffee_1200x900.png"},
                   {1800, 900, "coffee_2to1.png"}, {2400, 900, "coffee_wider.png"}};
    for (const auto& window : windows) {
        SCOPED_TRACE(window.picture);
        ASSERT_NO_FATAL_FAILURE(OpenWindow(window.width, window.height));
        GameObject* root = nullptr;
        Coffee::CoffeeMinigame* game = SpawnCorner(root);
        ASSERT_NE(game, nullptr);
        game->Init();
        game->BeginMinigame();
        app->Step(30);
        const std::string path = std::string(VELMORA_PICTURE_DIR) + "/" + window.picture;
        ASSERT_TRUE(app->CaptureScreenshot(path));
        ASSERT_TRUE(ReadPng(path, width, height, pixels));
        ASSERT_EQ(width, window.width);
        // Every fourth pixel round the picture's edge and along its middle lines.
        const Color32 background = ToColor32(BACKGROUND);
        int looked = 0, empty = 0;
        const auto look = [&](int x, int y) {
            ++looked;
            if (Difference(pixels[static_cast<size_t>(y * width + x)], background) < 6) ++empty;
        };
        for (int x = 0; x < width; x += 4) {
            for (int y : {0, height / 2, height - 1}) look(x, y);
        }
        for (int y = 0; y < height; y += 4) {
            for (int x : {0, width / 2, width - 1}) look(x, y);
        }
        EXPECT_EQ(empty, 0) << "of " << looked << " pixels looked at, " << empty << " show the background";
    }
}
