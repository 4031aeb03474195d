#include "content/character_creation_view.h"

#include <string>

#include "character/character_creation_data.h"
#include "character/character_customizer.h"
#include "character/rotate_object.h"
#include "content/furniture_shapes.h"
#include "data/save_load_manager.h"
#include "figure/character_customization.h"
#include "figure/character_figures.h"
#include "kit/palette.h"
#include "kit/props.h"
#include "kit/ui_kit.h"
#include "kit/world_label.h"
#include "platform/app/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "progression/ab_manager.h"
#include "progression/persistent_instances.h"
#include "util/view_check.h"

namespace Velmora::Content {

using namespace Kit;

namespace {

using namespace Platform;

// The rig's distances (CharacterCustomizer's camera moves) frame a character this much taller than
// the figures are built, so the stage and its characters are built at that scale.
constexpr float STAGE_SCALE = 1.65f;
// On screen the female stands left and the male right (the camera looks along +z).
constexpr Vector3 FEMALE_SPOT{-0.56f, 0, 0};
constexpr Vector3 MALE_SPOT{0.56f, 0, 0};
constexpr Vector3 RIG_ANGLES{0, CharacterCustomizer::RIG_HEADING, 0};
// The turntable: how fast the camera circles the chosen character.
constexpr Vector3 TURNTABLE_SPEED{0, 22, 0};

constexpr Color STUDIO_WALL{0.98f, 0.90f, 0.80f, 1};
constexpr Color STUDIO_FLOOR{0.90f, 0.78f, 0.66f, 1};
constexpr Color PLATFORM_TOP{1.0f, 0.97f, 0.93f, 1};
constexpr Color PLATFORM_RIM{0.98f, 0.62f, 0.36f, 1};
constexpr Color BACKGROUND{0.99f, 0.86f, 0.72f, 1};

// Where the panel sits when shown: its bottom this far above the screen's.
constexpr float CONFIRM_PANEL_BOTTOM = 60.0f;
constexpr Vector2 CONFIRM_PANEL_SIZE{960, 280};
// The customise panel is laid out in its own small units (CharacterCustomizer grows it to
// CUSTOMIZE_WIDTH x CUSTOMIZE_HEIGHT) and drawn this much larger on the canvas.
constexpr float CUSTOMIZE_PANEL_SCALE = 3.0f;

// A lit disc: a cylinder's height is twice its vertical scale.
GameObject& Disc(const char* name, Transform& parent, Color color, Vector3 centre, float radius, float height) {
    return Prop(PrimitiveType::Cylinder, name, parent, color, centre, {radius * 2, height * 0.5f, radius * 2});
}

void BuildStudio(Transform& stage) {
    // A round room, so the turntable shows a wall behind the character from every side.
    auto wall = Material::Create(ShaderKind::Unlit, STUDIO_WALL);
    wall->doubleSided = true;
    MeshProp("Backdrop", stage, PrimitiveMesh(PrimitiveType::Cylinder), wall, {0, 5, 0}, {26, 5, 26});
    Disc("Floor", stage, STUDIO_FLOOR, {0, -0.02f, 0}, 12.5f, 0.04f);
    Disc("Rug", stage, Color(0.96f, 0.70f, 0.50f, 1), {0, 0.005f, 0}, 3.2f, 0.01f);
    for (const Vector3 spot : {FEMALE_SPOT, MALE_SPOT}) {
        Disc("PlatformRim", stage, PLATFORM_RIM, spot + Vector3(0, 0.04f, 0), 0.5f, 0.08f);
        Disc("Platform", stage, PLATFORM_TOP, spot + Vector3(0, 0.09f, 0), 0.44f, 0.04f);
    }
    // Plants either side and paper lanterns above: something to look at while the camera turns.
    for (int side = -1; side <= 1; side += 2) {
        Transform& plant = GameObject::Create("Plant", &stage).transform();
        // Well behind the characters, so the close-up never finds a plant growing out of a head.
        plant.SetLocalPosition({4.2f * static_cast<float>(side), 0, 5.0f});
        Prop(PrimitiveType::Cylinder, "Pot", plant, Palette::POT, {0, 0.3f, 0}, {0.6f, 0.3f, 0.6f});
        Prop(PrimitiveType::Sphere, "Leaves", plant, Palette::PLANT, {0, 1.05f, 0}, {1.1f, 1.2f, 1.1f});
        Prop(PrimitiveType::Sphere, "TopLeaves", plant, Color(0.42f, 0.70f, 0.40f, 1), {0.1f, 1.6f, 0},
             {0.7f, 0.7f, 0.7f});
        GameObject& lantern = Prop(PrimitiveType::Sphere, "Lantern", stage, Palette::LAMP_GLOW,
                                   {1.6f * static_cast<float>(side), 4.6f, 2.4f}, {0.5f, 0.6f, 0.5f});
        Glow(lantern, Color(0.8f, 0.62f, 0.3f, 1));
    }
    for (int i = 0; i < 6; ++i) {
        const float x = -3.75f + 1.5f * static_cast<float>(i);
        GameObject& dot = Prop(PrimitiveType::Sphere, "Confetti", stage,
                               i % 2 == 0 ? Palette::ACCENT : Palette::NEED_HYGIENE, {x, 3.6f + 0.4f * (i % 3), 5.5f},
                               {0.22f, 0.22f, 0.22f});
        Glow(dot, Color(0.2f, 0.15f, 0.1f, 1));
    }
}

CharacterCustomization& StageFigure(CharacterBody body, const char* name, Transform& stage, Vector3 spot) {
    GameObject& figure = BuildCharacterFigure(body, &stage);
    figure.SetName(name);
    figure.transform().SetLocalPosition(spot + Vector3(0, 0.11f, 0));
    figure.transform().SetLocalEulerAngles({0, 180, 0});  // facing the camera
    return *figure.GetComponent<CharacterCustomization>();
}

Button& IconButton(const char* name, Transform& parent, const char* icon, Vector2 anchor, Vector2 size,
                   Vector2 position) {
    Button& button = PillButton(name, parent, IconGlyph(icon), anchor, size, position, Palette::ACCENT);
    return button;
}

// Two rounded layers: a soft shadow and the face, both filling the parent.
Image& PanelFace(Transform& panel, float radius, float shadowSoftness) {
    GameObject& shadow = UIObject("Shadow", panel);
    Rect(shadow).Stretch(-4, -14, -4, 2);
    Panel(shadow, Palette::SHADOW, radius, shadowSoftness).raycastTarget = false;
    GameObject& face = UIObject("Face", panel);
    Rect(face).Stretch();
    return Panel(face, Palette::PANEL, radius);
}

Button& ChoiceButton(const char* name, Transform& parent, const std::string& text, const char* icon,
                     GameObject& spot) {
    Button& button = PillButton(name, parent, IconGlyph(icon) + "  " + text, {0, 0}, {330, 120}, {-1000, -1000},
                                Palette::ACCENT);
    WorldLabel& follow = button.gameObject().AddComponent<WorldLabel>();
    follow.target = spot;
    follow.worldOffset = Vector3(0, -0.45f, 0);
    return button;
}

struct CycleRow {
    Ref<Button> prev;
    Ref<Button> next;
    Ref<Image> preview;
};

// One row of the customise panel, in the panel's own units: a label between a back and a forward arrow.
CycleRow BuildCycleRow(const char* name, Transform& panel, const std::string& label, float top, bool withPreview) {
    GameObject& row = UIObject(name, panel);
    Rect(row).Place({0.5f, 1}, {256, 62}, {0, -top}, {0.5f, 1});
    Panel(row, Palette::TRACK, 20).raycastTarget = false;
    CycleRow built;
    built.prev = IconButton("Prev", row.transform(), "chevron-left", {0, 0.5f}, {50, 50}, {31, 0});
    built.next = IconButton("Next", row.transform(), "chevron-right", {1, 0.5f}, {50, 50}, {-31, 0});
    GameObject& text = UIObject("Label", row.transform());
    // With a preview, the label takes the upper half and the chosen colour shows as a bar under it.
    Rect(text).Stretch(58, withPreview ? 22 : 0, 58, 0);
    Label(text, label, withPreview ? 17 : 19, Palette::TEXT_DARK, TextAnchor::MiddleCenter, true);
    if (withPreview) {
        GameObject& ring = UIObject("PreviewRing", row.transform());
        Rect(ring).Place({0.5f, 0}, {96, 18}, {0, 14});
        Panel(ring, Color(1, 1, 1, 1), 9).raycastTarget = false;
        GameObject& swatch = UIObject("Preview", row.transform());
        Rect(swatch).Place({0.5f, 0}, {90, 12}, {0, 14});
        Image& preview = Panel(swatch, Color(1, 1, 1, 1), 6);
        preview.raycastTarget = false;
        built.preview = preview;
    }
    return built;
}

}  // namespace

CharacterCustomizer& BuildCharacterCreation() {
    CreatePersistentInstances();
    const CharacterCreationData& data = CharacterCreationTuning();
    const CharacterCreationTexts& texts = data.texts;

    GameObject& screen = GameObject::Create(CREATION_SCREEN);
    CharacterCustomizer& customizer = screen.AddComponent<CharacterCustomizer>();
    customizer.hairColors = data.HairColorValues();
    customizer.hairColorIndex = data.hairColorIndex;
    customizer.hairMat = Material::Create(ShaderKind::Lit, customizer.hairColors.front());
    customizer.hairMat->name = "Hair";
    // A player with nothing to create goes straight on: the stage would only be taken down again.
    const bool shown = ABManager::Instance().CurrentABVars().characterSelect &&
                       Engine::Current().Store().GetInt(SaveLoadManager::CHARSELECTDONE, 0) != 1;
    if (!shown) return customizer;

    // The stage.
    GameObject& rig = GameObject::Create("CameraRig");
    rig.transform().SetEulerAngles(RIG_ANGLES);
    RotateObject& turntable = rig.AddComponent<RotateObject>();
    turntable.rotateVector = TURNTABLE_SPEED;
    turntable.worldSpace = true;
    turntable.SetEnabled(false);
    GameObject& cameraObject = GameObject::Create("Main Camera", &rig.transform());
    cameraObject.transform().SetLocalPosition(CharacterCustomizer::CAM_FAR_POSITION);
    cameraObject.transform().SetLocalEulerAngles(CharacterCustomizer::CAM_FAR_ANGLES);
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.backgroundColor = BACKGROUND;
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({40, 20, 0});
    sun.AddComponent<Light>().intensity = 1.0f;
    RenderSettings::SetAmbientLight(Color(0.56f, 0.52f, 0.50f, 1));

    GameObject& stageObject = GameObject::Create("Stage");
    Transform& stage = stageObject.transform();
    stage.SetLocalScale(Vector3(STAGE_SCALE, STAGE_SCALE, STAGE_SCALE));
    BuildStudio(stage);
    CharacterCustomization& female = StageFigure(CharacterBody::Female, "Female", stage, FEMALE_SPOT);
    CharacterCustomization& male = StageFigure(CharacterBody::Male, "Male", stage, MALE_SPOT);
    GameObject& femaleSpot = GameObject::Create("FemaleSpot", &stage);
    femaleSpot.transform().SetLocalPosition(FEMALE_SPOT);
    GameObject& maleSpot = GameObject::Create("MaleSpot", &stage);
    maleSpot.transform().SetLocalPosition(MALE_SPOT);

    // The canvas.
    Transform& canvas = ScreenCanvas(CHARACTER_CANVAS, nullptr, 0);

    GameObject& choose = UIObject("Choose", canvas);
    Rect(choose).Stretch();
    GameObject& prompt = UIObject("Prompt", choose.transform());
    Rect(prompt).Place({0.5f, 1}, {880, 190}, {0, -200});
    PanelFace(prompt.transform(), 48, 30);
    GameObject& promptText = UIObject("Text", prompt.transform());
    Rect(promptText).Stretch(30, 20, 30, 20);
    Label(promptText, texts.prompt, 66, Palette::TEXT_DARK, TextAnchor::MiddleCenter, true);
    Button& femaleSelect = ChoiceButton("Female", choose.transform(), texts.female, "female", femaleSpot);
    Button& maleSelect = ChoiceButton("Male", choose.transform(), texts.male, "male", maleSpot);

    GameObject& confirm = UIObject("ConfirmPanel", canvas);
    Rect(confirm).Place({0.5f, 0}, CONFIRM_PANEL_SIZE, {0, CONFIRM_PANEL_BOTTOM}, {0.5f, 0});
    PanelFace(confirm.transform(), 56, 36);
    Button& confirmButton =
        PillButton("Confirm", confirm.transform(), IconGlyph("check") + "  " + texts.confirm, {0.5f, 1}, {880, 124},
                   {0, -82}, Palette::MONEY);
    Button& customize = PillButton("Customize", confirm.transform(), texts.customize, {0.5f, 0}, {430, 104},
                                   {-225, 72}, Palette::ACCENT);
    Button& cancel = PillButton("Cancel", confirm.transform(), IconGlyph("chevron-left") + "  " + texts.cancel,
                                {0.5f, 0}, {430, 104}, {225, 72}, Palette::NEED_HYGIENE);

    // Laid out in the panel's own units and drawn larger; it clips its rows while it grows out of
    // nothing from its bottom edge.
    GameObject& customizePanel = UIObject("CustomizePanel", canvas);
    RectTransform& customizeRect = Rect(customizePanel);
    customizeRect.Place({0.5f, 0}, {CharacterCustomizer::CUSTOMIZE_WIDTH, 0}, {0, CONFIRM_PANEL_BOTTOM}, {0.5f, 0});
    customizeRect.SetLocalScale(Vector3(CUSTOMIZE_PANEL_SCALE, CUSTOMIZE_PANEL_SCALE, 1));
    Panel(customizePanel, Palette::PANEL, 22);
    customizePanel.AddComponent<Mask>();
    Transform& rows = customizePanel.transform();
    const CycleRow skin = BuildCycleRow("SkinTone", rows, texts.skinTone, 14, false);
    const CycleRow hairColor = BuildCycleRow("HairColor", rows, texts.hairColor, 90, true);
    const CycleRow hairstyle = BuildCycleRow("Hairstyle", rows, texts.hairstyle, 166, false);
    Button& done = PillButton("Done", rows, IconGlyph("check") + "  " + texts.done, {0.5f, 1}, {200, 58},
                              {0, -283}, Palette::MONEY);

    BindOrAbort(customizer, CharacterCustomizerView{
                                .maleModel = male,
                                .femaleModel = female,
                                .nextSkinTone = skin.next,
                                .prevSkinTone = skin.prev,
                                .nextHairColor = hairColor.next,
                                .prevHairColor = hairColor.prev,
                                .nextHairstyle = hairstyle.next,
                                .prevHairstyle = hairstyle.prev,
                                .confirmButton = confirmButton,
                                .confirmCustomization = done,
                                .cancelButton = cancel,
                                .confirmState = Rect(confirm),
                                .customizeState = customizeRect,
                                .hairColorPreview = hairColor.preview,
                                .camTransform = cameraObject.transform(),
                                .maleSelect = maleSelect,
                                .femaleSelect = femaleSelect,
                                .goToCustomization = customize,
                                .rotator = turntable,
                                .chooseCharText = choose,
                            });
    return customizer;
}

}  // namespace Velmora::Content
