// The creation screen as a new player of a character-creation group sees it, in each of its states,
// and the character it makes seated at the office desk, on a phone held upright and on a wide window.
// Each picture is saved for people to look at, and checked where the layout puts its parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "character/avatar_desk_pose.h"
#include "character/character_customizer.h"
#include "content/character_creation_view.h"
#include "content/player_avatar_view.h"
#include "content/scenes.h"
#include "core/game_manager.h"
#include "data/furniture.h"
#include "platform/app/desktop_app.h"
#include "platform/render/camera.h"
#include "platform/render/image_file.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/rect_transform.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"
#include "support/offscreen_window.h"
#include "support/screen_rects.h"

using namespace Platform;
using namespace Velmora;

namespace {

using Velmora::Testing::Overlap;
using Velmora::Testing::ScreenRectOf;

// The figures' thighs are about this thick about their joints.
constexpr float THIGH_RADIUS = 0.08f;

struct WindowSize {
    int width;
    int height;
};

// Runs the real game off-screen at the window size given by the parameter. SetUp leaves it on the
// creation screen; the test then taps its way on and calls Capture at each state, which also
// refreshes the pixels and size that Colours and OnScreen work from.
class CharacterCreationPictureTest : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override {
        app = Testing::OpenOffscreenWindow(GetParam().width, GetParam().height);
        // A fatal failure in SetUp makes the test framework skip the test body, so the body may
        // use the app without checking it again.
        ASSERT_NE(app, nullptr) << "no window or OpenGL ES 3.0 context";
        // A new player of the live idle group, which creates a character.
        app->GetEngine().Store().SetString(ABManager::GROUP_ID_KEY, "TESTE_CONTROL");
        // The group is already in the store at this point, so the first scene finds it there when
        // it loads.
        Content::RegisterScenes();
        SceneManager::LoadSceneNow(Content::FIRST_SCENE);
        app->Step(3);
        // Still being in the first scene after three frames shows that the player was held here to
        // create a character and not sent on to the main scene.
        ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, Content::FIRST_SCENE);
    }
    void TearDown() override { app.reset(); }

    std::string Suffix() const { return std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height); }
    // The finger stays down for one whole frame before it lifts, so the press and the release are
    // seen in different frames; two more frames let the tap take effect. The place is looked up at
    // each call, so a panel that moved is tapped where it is now.
    void Tap(const std::string& path) {
        app->GetEngine().Input().PressTouch(0, ScreenRectOf(path).Center());
        app->Step(1);
        app->GetEngine().Input().ReleaseTouch(0);
        app->Step(2);
    }
    // Counts in frames at 60 a second and drops any fraction: 0.5 seconds is 30 frames.
    void Seconds(float seconds) { app->Step(static_cast<int>(seconds * 60.0f)); }
    // The picture is read back from the saved file, so the checks look at the same image a person
    // will open. The assertions here end only this method; the calling test runs on after a
    // failure.
    void Capture(const std::string& name) {
        const std::string path = std::string(VELMORA_PICTURE_DIR) + "/" + name + "_" + Suffix() + ".png";
        ASSERT_TRUE(app->CaptureScreenshot(path));
        ASSERT_TRUE(ReadPng(path, width, height, pixels));
    }
    // Looks at every eighth pixel both ways and keeps the top four bits of each channel, so near
    // shades count as one. A pixel of (200, 100, 50) becomes 12, 6 and 3, packed as 12 * 256 + 6 *
    // 16 + 3 = 3171. A blank or nearly flat picture gives a very small number.
    size_t Colours() const {
        std::set<int> seen;
        for (int y = 0; y < height; y += 8) {
            for (int x = 0; x < width; x += 8) {
                const Color32 c = pixels[static_cast<size_t>(y * width + x)];
                seen.insert((c.r / 16) * 256 + (c.g / 16) * 16 + c.b / 16);
            }
        }
        return seen.size();
    }
    // Measures against the size of the last captured picture, which is 0 by 0 until the first
    // Capture. A rectangle that just touches an edge still counts as inside.
    bool OnScreen(const Rect& r) const {
        return r.XMin() >= 0 && r.YMin() >= 0 && r.XMax() <= static_cast<float>(width) &&
               r.YMax() <= static_cast<float>(height);
    }
    // Where a world point is drawn, in screen pixels from the bottom left.
    static Vector2 Drawn(Vector3 world) {
        const Vector3 p = Camera::Main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // The thighs rest on the seat of the chair shown (the top of its highest seat part, right under
    // them), and the hands reach the keyboard.
    static void ExpectSeatedOnTheChair(GameObject& avatar) {
        const AvatarDeskPose& pose = *avatar.GetComponent<AvatarDeskPose>();
        const float scale = avatar.transform().LossyScale().y;
        for (const char* leg : {"Hips/UpperLeg.L", "Hips/UpperLeg.R"}) {
            // The joint lies in the middle of the thigh, so its underside is one radius lower,
            // scaled with the avatar: a joint at 0.60 at scale 1 puts the underside at 0.52.
            const float thigh = avatar.transform().Find(leg)->Position().y - THIGH_RADIUS * scale;
            EXPECT_NEAR(thigh, pose.SeatTop(), 0.03f) << leg;
        }
        const Vector3 keys = GameObject::FindByPath(std::string(Content::PLAYER_AVATAR) + "/LeftHandKeys")->transform().Position();
        const Vector3 hand = avatar.transform().Find("Hips/Spine/Chest/Shoulder.L/UpperArm.L/LowerArm.L/Hand.L")->Position();
        EXPECT_LT((hand - keys).Magnitude(), 0.12f) << "the left hand on the keys";
    }
    CharacterCustomizer& Screen() {
        return *GameObject::FindByPath(Content::CREATION_SCREEN)->GetComponent<CharacterCustomizer>();
    }

    std::unique_ptr<DesktopApp> app;
    int width = 0, height = 0;
    std::vector<Color32> pixels;
};

TEST_P(CharacterCreationPictureTest, EachStateAndTheCharacterAtTheDesk) {
    Seconds(0.5f);
    Capture("creation_choose");
    EXPECT_GT(Colours(), 20u);
    const Rect prompt = ScreenRectOf(std::string(Content::CHOOSE_PROMPT) + "/Prompt");
    const Rect her = ScreenRectOf(Content::SELECT_FEMALE);
    const Rect him = ScreenRectOf(Content::SELECT_MALE);
    // Needs the capture above, as OnScreen compares with that picture's size.
    EXPECT_TRUE(OnScreen(prompt) && OnScreen(her) && OnScreen(him));
    EXPECT_FALSE(Overlap(her, him));
    EXPECT_FALSE(Overlap(prompt, her) || Overlap(prompt, him));
    // Each choice button stands under its own character: below its feet, across its middle.
    for (const char* figure : {Content::STAGE_FEMALE, Content::STAGE_MALE}) {
        SCOPED_TRACE(figure);
        const Rect button = figure == Content::STAGE_FEMALE ? her : him;
        const Vector3 feet = GameObject::FindByPath(figure)->transform().Position();
        const Vector2 drawnFeet = Drawn(feet);
        // The point 2.6 above the feet stands for the top of the head; it is projected separately
        // because perspective makes its place on the screen depend on the window's shape.
        const Vector2 drawnHead = Drawn(feet + Vector3(0, 2.6f, 0));
        // Screen y grows upward, so the button's top has to be below the feet; four pixels of
        // overlap are let pass.
        EXPECT_LT(button.YMax(), drawnFeet.y + 4);
        EXPECT_GT(drawnHead.y, button.YMax());
        EXPECT_LT(drawnHead.y, prompt.YMin()) << "the prompt leaves the head in view";
        EXPECT_GT(drawnFeet.x, button.XMin());
        EXPECT_LT(drawnFeet.x, button.XMax());
    }

    Tap(Content::SELECT_FEMALE);
    Seconds(1.3f);
    Capture("creation_confirm");
    EXPECT_EQ(Screen().State(), CreationState::Confirm);
    const Rect panel = ScreenRectOf(Content::CONFIRM_PANEL);
    EXPECT_TRUE(OnScreen(panel));
    for (const char* button : {Content::CONFIRM_BUTTON, Content::CUSTOMIZE_BUTTON, Content::CANCEL_BUTTON}) {
        EXPECT_TRUE(OnScreen(ScreenRectOf(button))) << button;
    }
    EXPECT_FALSE(Overlap(ScreenRectOf(Content::CUSTOMIZE_BUTTON), ScreenRectOf(Content::CANCEL_BUTTON)));

    Tap(Content::CUSTOMIZE_BUTTON);
    Seconds(1.3f);
    // One arrow goes back and the other forward, so both directions are used before the picture is
    // taken.
    Tap(Content::HAIR_COLOR_PREV);
    Tap(Content::HAIRSTYLE_NEXT);
    Seconds(0.3f);
    Capture("creation_customize");
    EXPECT_EQ(Screen().State(), CreationState::Customize);
    const Rect customise = ScreenRectOf(Content::CUSTOMIZE_PANEL);
    EXPECT_TRUE(OnScreen(customise));
    // OnScreen fails as soon as one edge lies outside, so this holds for a panel that is only
    // partly out of the window.
    EXPECT_FALSE(OnScreen(ScreenRectOf(Content::CONFIRM_PANEL))) << "the confirm panel made room";
    const Vector3 head = GameObject::FindByPath(Content::STAGE_FEMALE)->transform().Position() + Vector3(0, 2.6f, 0);
    EXPECT_GT(Drawn(head).y, customise.YMax()) << "the hair stays in view over the panel";

    Tap(Content::CUSTOMIZE_DONE);
    Seconds(1.3f);
    // Confirming comes after Done and a wait, since the confirm panel was off the screen while
    // customizing.
    Tap(Content::CONFIRM_BUTTON);
    app->Step(3);
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, Content::MAIN_SCENE);
    Seconds(1.0f);
    Capture("creation_desk");
    EXPECT_GT(Colours(), 30u);
    GameObject* avatar = GameManager::Instance().playerAvatar.Get();
    ASSERT_NE(avatar, nullptr);
    // The choice was made in the first scene, so this shows that it was carried over into the main
    // scene.
    EXPECT_EQ(avatar->Path(), Content::CREATED_FEMALE);
    ExpectSeatedOnTheChair(*avatar);

    // She moves up and down with every chair the office gets.
    for (const char* uuid : {"chair_padded", "chair_ergonomic", "chair_executive"}) {
        SCOPED_TRACE(uuid);
        const Furniture* chair = nullptr;
        for (const Furniture& piece : GameManager::GetAllFurniture()) {
            if (piece.uuid == uuid) chair = &piece;
        }
        // The pointer stays null when no piece has this id, and the test ends here before it is
        // used.
        ASSERT_NE(chair, nullptr);
        PlayerStats::Instance().UnlockFurniture(*chair);
        PlayerStats::Instance().EquipFurniture(*chair);
        // Gives the avatar 120 frames to settle on the new chair; the seat's height is then read
        // afresh by the check below.
        Seconds(2.0f);
        Capture(std::string("creation_desk_") + uuid);
        ExpectSeatedOnTheChair(*avatar);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CharacterCreationPictureTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{1200, 900}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence
                             // 540x960 with a plain x.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
