// The two character figures drawn by the desktop backend into an off-screen window: standing from the
// front and at three quarters, and a row of every skin tone. Each picture is saved for people to look
// at; the checks hold the figures where the camera math puts them and the skin tones in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "figure/character_customization.h"
#include "figure/character_figures.h"
#include "figure/figure_animations.h"
#include "figure/figure_data.h"
#include "kit/soft_shapes.h"
#include "platform/animation/animator.h"
#include "platform/app/desktop_app.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/render_settings.h"
#include "platform/scene/game_object.h"
#include "support/offscreen_window.h"

using namespace Platform;
using namespace Velmora;

namespace {

// Doubles as the reference for the checks: a pixel close to this colour is taken as empty
// background, one well apart from it as part of a figure.
const Color BACKDROP{0.80f, 0.87f, 0.93f, 1.0f};
const Color FLOOR{0.93f, 0.90f, 0.86f, 1.0f};

std::string PicturePath(const std::string& name) {
    return std::string(VELMORA_PICTURE_DIR) + "/" + name;
}

// A copy of the screen's pixels, stored row after row. At takes a point as WorldToScreenPoint
// gives it and uses its y directly as the row. In a picture 540 wide, the point (10.7, 2.2) is
// column 10 of row 2, index 2 * 540 + 10 = 1090.
struct Picture {
    int width = 0, height = 0;
    std::vector<Color32> pixels;
    Color32 At(Vector3 screen) const {
        // Clamping turns a point outside the picture into its nearest edge pixel, so 600 in a
        // width of 540 reads column 539. A check on such a point therefore compares an edge pixel
        // and does not fail by itself.
        const int x = std::clamp(static_cast<int>(screen.x), 0, width - 1);
        const int y = std::clamp(static_cast<int>(screen.y), 0, height - 1);
        return pixels[static_cast<size_t>(y * width + x)];
    }
};

// A plain sum from 0 to 765 without weights for the eye, enough to put skin tones in order.
int Brightness(Color32 c) {
    return c.r + c.g + c.b;
}

// The largest gap in a single channel, with alpha left out: (200, 180, 160) against (204, 222,
// 237) gives 4, 42 and 77, so 77.
int Difference(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Shared stage for the picture tests. Open comes first, as it makes the app, light and floor; the
// test then builds its figures, aims a camera with LookFrom and calls Shoot, whose pixels are
// compared with points projected through that same camera.
class CharacterFigurePictures : public ::testing::Test {
protected:
    void Open(int width, int height) {
        app = Testing::OpenOffscreenWindow(width, height);
        ASSERT_NE(app, nullptr) << "no window or OpenGL ES 3.0 context";
        // With the interface off, nothing drawn over the scene can cover the pixels that the
        // checks read.
        app->GetRenderer().drawInterface = false;
        RenderSettings::SetAmbientLight({0.44f, 0.46f, 0.5f, 1.0f});
        Light& sun = GameObject::Create("Sun").AddComponent<Light>();
        sun.transform().SetEulerAngles({38, -25, 0});
        sun.intensity = 0.75f;
        GameObject& floor = GameObject::Create("Floor");
        // The profile is spun round the upright axis into a disc of radius 3. Its top lies at
        // height 0, where the figures' feet are placed.
        floor.AddComponent<MeshRenderer>(Kit::LatheMesh({{0.0f, -0.02f}, {3.0f, -0.02f}, {3.0f, 0.0f}, {0.0f, 0.0f}}, 48),
                                         Material::Create(ShaderKind::Lit, FLOOR));
    }

    // Makes a new camera at each call, so a test that wants a second view moves the returned
    // camera instead of calling this again.
    Camera& LookFrom(Vector3 position, Vector3 target, float fieldOfView) {
        Camera& camera = GameObject::Create("Main Camera").AddComponent<Camera>();
        camera.backgroundColor = BACKDROP;
        camera.fieldOfView = fieldOfView;
        camera.transform().SetPosition(position);
        camera.transform().LookAt(target);
        return camera;
    }

    Picture Shoot(const std::string& name) {
        // Objects and cameras placed since the last frame appear only once a frame is drawn, so
        // the frames come before the pixels are read.
        app->Step(2);
        Picture picture;
        EXPECT_TRUE(app->GetRenderer().ReadScreen(picture.pixels, picture.width, picture.height));
        EXPECT_TRUE(app->CaptureScreenshot(PicturePath(name)));
        return picture;
    }

    std::unique_ptr<DesktopApp> app;
};

// The figure's face, in front of its head's centre.
Vector3 FaceOf(GameObject& figure) {
    Transform* skull = figure.transform().Find("Hips/Spine/Chest/Neck/Head/Skull");
    // The offset is in the skull's own space, so the point follows the head through any turn, pose
    // or scale of the figure.
    return skull->TransformPoint({0.055f, -0.075f, 0.08f});
}

TEST_F(CharacterFigurePictures, BothFiguresStandFromTheFrontAndAtThreeQuarters) {
    Open(540, 960);
    GameObject& male = BuildCharacterFigure(CharacterBody::Male);
    male.transform().SetPosition({0.4f, 0.0f, 0.0f});
    GameObject& female = BuildCharacterFigure(CharacterBody::Female);
    female.transform().SetPosition({-0.4f, 0.0f, 0.0f});
    // The camera stands on the negative z side, so the figures are turned half round to face it.
    for (GameObject* figure : {&male, &female}) figure->transform().SetEulerAngles({0, 180, 0});

    Camera& front = LookFrom({0.0f, 1.05f, -5.2f}, {0.0f, 0.88f, 0.0f}, 30.0f);
    const Picture frontPicture = Shoot("figures_front.png");
    const Color32 backdrop = ToColor32(BACKDROP);
    for (GameObject* figure : {&male, &female}) {
        // The face shows skin, well apart from the backdrop, and the figure ends above its head.
        const Color32 face = frontPicture.At(front.WorldToScreenPoint(FaceOf(*figure)));
        EXPECT_GT(Difference(face, backdrop), 20);
        const Vector3 above = front.WorldToScreenPoint(figure->transform().TransformPoint({0.0f, 1.85f, 0.0f}));
        // The limit of 2 leaves room for rounding in the colour but not for hair or a head
        // reaching this high.
        EXPECT_LE(Difference(frontPicture.At(above), backdrop), 2);
    }

    for (GameObject* figure : {&male, &female}) figure->transform().SetEulerAngles({0, 215, 0});
    front.transform().SetPosition({-1.6f, 1.3f, -3.8f});
    front.transform().LookAt({0.0f, 0.9f, 0.0f});
    // This view is only saved for people to look at; no pixel of it is checked.
    Shoot("figures_three_quarter.png");
}

TEST_F(CharacterFigurePictures, EverySkinToneInARowFromLightToDark) {
    Open(1200, 900);
    const int count = static_cast<int>(FigureLooks().skins.size());
    std::vector<GameObject*> figures;
    const float spacing = 0.44f;
    for (int i = 0; i < count; ++i) {
        // Bodies alternate along the row, so even tones are on male figures and odd ones on female
        // figures. The brightness check at the end relies on this order.
        GameObject& figure = BuildCharacterFigure(i % 2 == 0 ? CharacterBody::Male : CharacterBody::Female);
        figure.GetComponent<CharacterCustomization>()->SetSkin(i);
        // Centres the row on x = 0 for any count: six figures would stand from -2.5 * 0.44 = -1.1
        // to 1.1.
        figure.transform().SetPosition({(static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * spacing, 0, 0});
        figure.transform().SetEulerAngles({0, 180, 0});
        figures.push_back(&figure);
    }
    Camera& camera = LookFrom({0.0f, 1.2f, -8.4f}, {0.0f, 0.95f, 0.0f}, 34.0f);
    const Picture picture = Shoot("figure_skins.png");
    // Each face is darker than the one before it of the same body, as the tones are listed.
    std::vector<int> brightness;
    for (GameObject* figure : figures) {
        brightness.push_back(Brightness(picture.At(camera.WorldToScreenPoint(FaceOf(*figure)))));
    }
    // Going back two places stays on the same body, as the face point may catch the light
    // differently on the other one: tone 3 is held against tone 1. Equal brightness fails too.
    for (size_t i = 2; i < brightness.size(); ++i) EXPECT_LT(brightness[i], brightness[i - 2]) << "tone " << i;
}

class HairstylePictures : public CharacterFigurePictures, public ::testing::WithParamInterface<CharacterBody> {};

// Puts the styles and then the hats of one body into a single row, so a newly listed style or hat
// joins the picture without a change here.
TEST_P(HairstylePictures, EveryHairstyleAndHatCloseUp) {
    const CharacterBody body = GetParam();
    Open(1200, 900);
    const BodyLook& bodyLook = body == CharacterBody::Male ? FigureLooks().male : FigureLooks().female;
    const int styles = static_cast<int>(bodyLook.hairstyles.size());
    const int hats = static_cast<int>(FigureLooks().hats.size());
    const int count = styles + hats;
    std::vector<GameObject*> figures;
    for (int i = 0; i < count; ++i) {
        GameObject& figure = BuildCharacterFigure(body);
        CharacterCustomization& look = *figure.GetComponent<CharacterCustomization>();
        // The hairstyles on their own, then each hat over the body's first style.
        look.SetHairstyle(i < styles ? i : 0);
        // An index of -1 leaves the head bare. With five styles, figure 3 shows style 3 without a
        // hat, and figure 7 shows style 0 under hat 2.
        look.SetHat(i < styles ? -1 : i - styles);
        look.SetShirt(i % look.ShirtCount());
        // The remainder keeps the index in range however long the row is. Steps of five set
        // neighbours apart: eight tones would come in the order 0, 5, 2, 7.
        look.SetSkin((i * 5) % look.SkinCount());
        figure.transform().SetPosition({(static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * 0.34f, 0, 0});
        // Neighbours turn 20 degrees to either side of facing the camera, so both sides of the
        // hair can be seen along the row.
        figure.transform().SetEulerAngles({0, i % 2 == 0 ? 160.0f : 200.0f, 0});
        figures.push_back(&figure);
    }
    // The camera's height and aim both follow this value, which keeps the heads at a like place in
    // the picture for either body.
    const float eyes = body == CharacterBody::Male ? 1.6f : 1.53f;
    Camera& camera = LookFrom({0.0f, eyes + 0.05f, -6.6f}, {0.0f, eyes - 0.3f, 0.0f}, 22.0f);
    const Picture picture =
        Shoot(std::string("figure_hairstyles_") + (body == CharacterBody::Male ? "male" : "female") + ".png");
    // Every head is drawn where the camera puts it, in front of the backdrop.
    for (GameObject* figure : figures) {
        const Vector3 face = camera.WorldToScreenPoint(FaceOf(*figure));
        EXPECT_GT(Difference(picture.At(face), ToColor32(BACKDROP)), 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, HairstylePictures, ::testing::Values(CharacterBody::Male, CharacterBody::Female),
                         [](const ::testing::TestParamInfo<CharacterBody>& info) {
                             return std::string(info.param == CharacterBody::Male ? "Male" : "Female");
                         });

// A pose of both figures side by side, for one state of the figure controller at a moment of it, with
// the furniture the pose needs under it.
struct PoseShot {
    // Start of both picture names, and the source of the test's name, which leaves out the first
    // seven characters. Every entry has to begin with figure_ and differ in what follows.
    const char* file;
    // Handed to the animator as it stands, so it has to match the controller's state name, spaces
    // and bars included.
    const char* state;
    // A share of the state's length, not seconds: 0.25 is a quarter of the way through.
    float normalizedTime;
    float inhaleRate;
    // Called without a null check, so a pose that needs no furniture passes Nothing. Pieces are
    // placed in the stand's space and move with it.
    void (*props)(Transform& stand);
    float standHeight;  // where the figures' roots stand (a bed's top, say)
};

// The centre is the middle of the box in the parent's space, so its top lies half the height
// above: the seat at 0.42 with a height of 0.06 ends at 0.45.
GameObject& Slab(const char* name, Transform& parent, Color color, Vector3 centre, Vector3 size) {
    GameObject& go = GameObject::Create(name, &parent);
    go.AddComponent<MeshRenderer>(Kit::RoundedBoxMesh(size, 0.02f), Material::Create(ShaderKind::Lit, color));
    go.transform().SetLocalPosition(centre);
    return go;
}

void ChairAndDesk(Transform& stand) {
    const Color wood{0.62f, 0.45f, 0.32f, 1.0f};
    const Color seat{0.36f, 0.42f, 0.55f, 1.0f};
    Slab("Seat", stand, seat, {0.0f, 0.42f, -0.02f}, {0.46f, 0.06f, 0.44f});
    Slab("Back", stand, seat, {0.0f, 0.75f, -0.26f}, {0.44f, 0.5f, 0.05f});
    Slab("Desk", stand, wood, {0.0f, 0.73f, 0.58f}, {0.9f, 0.04f, 0.5f});
    // The underside, 0.76 - 0.01 = 0.75, meets the desk's top at 0.73 + 0.02, so the keyboard
    // neither floats nor sinks in.
    Slab("Keyboard", stand, {0.2f, 0.22f, 0.26f, 1.0f}, {0.0f, 0.76f, 0.48f}, {0.36f, 0.02f, 0.12f});
}

void Bed(Transform& stand) {
    // The top is at 0.2 + 0.2 = 0.4, the stand height given for the sleeping and waking poses;
    // change the two together.
    Slab("Mattress", stand, {0.95f, 0.95f, 0.97f, 1.0f}, {0.0f, 0.2f, 0.05f}, {0.8f, 0.4f, 2.0f});
    Slab("Pillow", stand, {0.82f, 0.88f, 0.97f, 1.0f}, {0.0f, 0.44f, -0.78f}, {0.5f, 0.1f, 0.3f});
}

void Mat(Transform& stand) {
    // The top comes to 0.005, just over the floor at 0, so the floor does not hide the mat.
    Slab("Mat", stand, {0.48f, 0.72f, 0.62f, 1.0f}, {0.0f, -0.005f, 0.1f}, {0.8f, 0.02f, 1.0f});
}

void Nothing(Transform&) {}

class CharacterPosePictures : public CharacterFigurePictures, public ::testing::WithParamInterface<PoseShot> {};

// Each body gets its own stand with its own furniture, half a unit to either side of the middle,
// and both are frozen at the same moment before the two pictures are taken.
TEST_P(CharacterPosePictures, BothFiguresHoldThePoseFromTheFrontAndAtThreeQuarters) {
    const PoseShot shot = GetParam();
    Open(540, 960);
    std::vector<GameObject*> figures;
    for (CharacterBody body : {CharacterBody::Male, CharacterBody::Female}) {
        GameObject& stand = GameObject::Create("Stand");
        stand.transform().SetPosition({body == CharacterBody::Male ? -0.5f : 0.5f, 0.0f, 0.0f});
        shot.props(stand.transform());
        GameObject& figure = BuildCharacterFigure(body, &stand.transform());
        figure.transform().SetLocalPosition({0.0f, shot.standHeight, 0.0f});
        Animator& animator = *figure.GetComponent<CharacterCustomization>()->lodAnimators.front();
        animator.SetFloat("InhaleRate", shot.inhaleRate);
        animator.Play(shot.state, shot.normalizedTime);
        // The first pass applies the state without moving time; the other 39 run it on by 1.95
        // seconds, so that whatever eases in over time, such as a blend, has had time to do so.
        for (int i = 0; i < 40; ++i) animator.Evaluate(i == 0 ? 0.0f : 0.05f);
        // The passes above moved the state past the wanted moment, so it is set back, and a pass
        // of zero length applies that pose.
        animator.Play(shot.state, shot.normalizedTime);
        animator.Evaluate(0.0f);
        // Shoot steps the app before each picture; at speed 0 those frames leave the pose alone,
        // so both views show the same moment.
        animator.speed = 0.0f;
        figures.push_back(&figure);
    }
    // The figures are not turned in this test and face positive z, so the camera stands on that
    // side.
    Camera& camera = LookFrom({0.0f, 1.25f, 5.0f}, {0.0f, 0.8f, 0.0f}, 30.0f);
    const Picture front = Shoot(std::string(shot.file) + "_front.png");
    for (GameObject* figure : figures) {
        // The pose keeps the head on the figure and in the picture.
        const Vector3 face = camera.WorldToScreenPoint(FaceOf(*figure));
        EXPECT_GT(face.x, 0.0f);
        EXPECT_LT(face.x, static_cast<float>(front.width));
        EXPECT_GT(face.y, 0.0f);
        EXPECT_LT(face.y, static_cast<float>(front.height));
    }
    camera.transform().SetPosition({3.6f, 1.5f, 3.6f});
    camera.transform().LookAt({0.0f, 0.75f, 0.0f});
    Shoot(std::string(shot.file) + "_three_quarter.png");
}

// Names each test after its file without the prefix, so figure_idle becomes idle. The two running
// entries share a state and differ only in the moment shown, 0 and 0.25.
INSTANTIATE_TEST_SUITE_P(
    Clips, CharacterPosePictures,
    ::testing::Values(PoseShot{"figure_idle", "hips|Idle", 0.3f, 0.0f, Nothing, 0.0f},
                      PoseShot{"figure_typing", "Sitting Typing", 0.25f, 0.0f, ChairAndDesk, 0.0f},
                      PoseShot{"figure_sitting", "Sitting Idle", 0.25f, 0.0f, ChairAndDesk, 0.0f},
                      PoseShot{"figure_sleeping", "Laying Sleeping", 0.4f, 0.0f, Bed, 0.4f},
                      PoseShot{"figure_waking", "Waking Up", 0.7f, 0.0f, Bed, 0.4f},
                      PoseShot{"figure_cheer", "Good Reaction", 0.3f, 0.0f, Nothing, 0.0f},
                      PoseShot{"figure_fist_pump", "Good Reaction 2", 0.28f, 0.0f, Nothing, 0.0f},
                      PoseShot{"figure_clap", "Good Reaction 3", 0.24f, 0.0f, Nothing, 0.0f},
                      PoseShot{"figure_slump", "Bad Reaction", 0.45f, 0.0f, Nothing, 0.0f},
                      PoseShot{"figure_shrug", "Bad Reaction 2", 0.35f, 0.0f, Nothing, 0.0f},
                      PoseShot{"figure_running", "Running", 0.0f, 0.0f, Nothing, 0.0f},
                      PoseShot{"figure_running_passing", "Running", 0.25f, 0.0f, Nothing, 0.0f},
                      PoseShot{"figure_tripping", "Tripping", 0.3f, 0.0f, Nothing, 0.0f},
                      PoseShot{"figure_meditating", "Meditating", 0.2f, 0.0f, Mat, 0.0f},
                      PoseShot{"figure_meditating_inhaled", "Meditating Inhale 4", 0.2f, 1.0f, Mat, 0.0f}),
    [](const ::testing::TestParamInfo<PoseShot>& info) { return std::string(info.param.file).substr(7); });

}  // namespace
