/*
 * Builds a small sample scene in two independent halves: a room made of coloured primitives with a
 * camera and a sun, and a canvas with a title, a money badge and a focus panel. Small helpers
 * create a part, place it under its parent and return it for further changes. Nearly all numbers
 * on the canvas are fixed sample values; the tap count is the one kept in a component, which
 * rewrites its label when its click subscription fires.
 */
#include "content/demo_scene.h"

#include <string>

#include "content/palette.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_object.h"
#include "platform/render/render_settings.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "util/big_number_helper.h"
#include "util/custom_canvas_scaling.h"

namespace Velmora::Content {
namespace {
using namespace Platform;

// Counts the taps on the demo's button and says so under it.
class TapCounter : public Component {
public:
    // Both pointers are borrowed from the scene and may be null; the methods check before using
    // them.
    Button* button = nullptr;
    Text* label = nullptr;
    int taps = 0;

protected:
    void OnEnable() override {
        if (button) clicked = button->onClick.Subscribe([this] { Count(); });
    }
    // The subscription's callback captures this, so it is dropped here and taps made while the
    // component is disabled are not counted.
    void OnDisable() override { clicked.Reset(); }

private:
    // The count goes up even without a label. One tap reads "Worked 1 time", two read "Worked 2
    // times".
    void Count() {
        ++taps;
        if (label) label->SetText("Worked " + std::to_string(taps) + (taps == 1 ? " time" : " times"));
    }
    Subscription clicked;
};

// Position, scale and rotation are relative to parent, so a piece of furniture can be moved or
// turned as a whole through its holder object.
GameObject& Prop(PrimitiveType type, const char* name, Transform& parent, Color color, Vector3 position,
                 Vector3 scale, Vector3 euler = {}) {
    GameObject& go = CreatePrimitive(type, name, &parent, color);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalScale(scale);
    go.transform().SetLocalEulerAngles(euler);
    return go;
}

// The object must carry a MeshRenderer, because the lookup result is used directly; the callers
// pass primitives made by Prop.
void Glow(GameObject& go, Color emission) {
    go.GetComponent<MeshRenderer>()->InstanceMaterial().SetColor("_EmissionColor", emission);
}

void BuildRoom() {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.transform().SetPosition(Vector3(0, 2.4f, -4.6f));
    // A pitch of 16 degrees drops the view about 1.8 units over the 6.2 to the desk, so the centre
    // of the picture falls near height 0.6 there.
    camera.transform().SetEulerAngles(Vector3(16, 0, 0));
    Camera& cam = camera.AddComponent<Camera>();
    cam.fieldOfView = 60;
    cam.backgroundColor = Palette::SKY;

    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles(Vector3(50, -35, 0));
    sun.AddComponent<Light>().intensity = 1.0f;
    RenderSettings::SetAmbientLight(Color(0.50f, 0.46f, 0.44f, 1));

    Transform& room = GameObject::Create("Room").transform();
    Prop(PrimitiveType::Plane, "Floor", room, Palette::FLOOR, {0, 0, 0}, {1, 1, 1});
    Prop(PrimitiveType::Box, "BackWall", room, Palette::WALL, {0, 3, 3}, {10, 6, 0.2f});
    Prop(PrimitiveType::Box, "SideWall", room, Palette::WALL_SIDE, {-2.6f, 3, 0}, {0.2f, 6, 10});
    Prop(PrimitiveType::Box, "OtherSideWall", room, Palette::WALL_SIDE, {2.6f, 3, 0}, {0.2f, 6, 10});
    // The wall's front face is at z = 3 - 0.1 = 2.9 and the pane reaches forward to 2.855, so it
    // stands slightly proud of the wall instead of being hidden in it.
    GameObject& window = Prop(PrimitiveType::Box, "Window", room, Palette::SKY, {1.1f, 2.9f, 2.88f}, {1.4f, 1.1f, 0.05f});
    Glow(window, Color(0.08f, 0.10f, 0.14f, 1));

    Transform& desk = GameObject::Create("Desk", &room).transform();
    desk.SetLocalPosition(Vector3(0, 0, 1.6f));
    Prop(PrimitiveType::Box, "Top", desk, Palette::WOOD, {0, 1.0f, 0}, {2.4f, 0.1f, 1.0f});
    // The parity of i picks the side and its half picks front or back: 0 is front left, 1 front
    // right, 2 back left, 3 back right. The legs reach from 0 to 1.0 and end inside the top, which
    // spans 0.95 to 1.05.
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0) ? -1.1f : 1.1f;
        const float z = (i < 2) ? -0.4f : 0.4f;
        Prop(PrimitiveType::Box, "Leg", desk, Palette::WOOD, {x, 0.5f, z}, {0.1f, 1.0f, 0.1f});
    }
    GameObject& monitor = Prop(PrimitiveType::Box, "Monitor", desk, Palette::SCREEN, {0, 1.5f, 0.25f}, {1.1f, 0.65f, 0.06f});
    Glow(monitor, Color(0.02f, 0.05f, 0.09f, 1));
    Prop(PrimitiveType::Cylinder, "Stand", desk, Palette::SCREEN, {0, 1.12f, 0.28f}, {0.12f, 0.1f, 0.12f});
    Prop(PrimitiveType::Box, "Keyboard", desk, Color(0.93f, 0.93f, 0.93f, 1), {0, 1.07f, -0.2f}, {0.7f, 0.03f, 0.22f});
    // A cylinder is two units tall before scaling, so a y scale of 0.1 spans 0.2. Centred at 1.15,
    // the mug rests on the desk's surface at 1.05.
    Prop(PrimitiveType::Cylinder, "Mug", desk, Palette::ACCENT, {0.8f, 1.15f, -0.15f}, {0.14f, 0.1f, 0.14f});

    Transform& chair = GameObject::Create("Chair", &room).transform();
    chair.SetLocalPosition(Vector3(-0.2f, 0, 0.55f));
    // Turning the holder swings the seat, back and post together around the chair's own centre.
    chair.SetLocalEulerAngles(Vector3(0, 12, 0));
    Prop(PrimitiveType::Box, "Seat", chair, Palette::FABRIC, {0, 0.6f, 0}, {0.7f, 0.12f, 0.7f});
    Prop(PrimitiveType::Box, "Back", chair, Palette::FABRIC, {0, 1.05f, -0.32f}, {0.7f, 0.8f, 0.1f});
    Prop(PrimitiveType::Cylinder, "Post", chair, Palette::SCREEN, {0, 0.3f, 0}, {0.08f, 0.3f, 0.08f});

    Transform& plant = GameObject::Create("Plant", &room).transform();
    plant.SetLocalPosition(Vector3(-1.7f, 0, 1.8f));
    // Centre height and y scale are equal, which puts the base at 0. The chair's post and the
    // lamp's pole follow the same rule, so change both numbers together.
    Prop(PrimitiveType::Cylinder, "Pot", plant, Palette::POT, {0, 0.25f, 0}, {0.5f, 0.25f, 0.5f});
    Prop(PrimitiveType::Sphere, "Leaves", plant, Palette::PLANT, {0, 0.85f, 0}, {0.9f, 0.9f, 0.9f});

    Transform& lamp = GameObject::Create("Lamp", &room).transform();
    lamp.SetLocalPosition(Vector3(1.7f, 0, 1.9f));
    Prop(PrimitiveType::Cylinder, "Pole", lamp, Palette::SCREEN, {0, 0.8f, 0}, {0.06f, 0.8f, 0.06f});
    GameObject& shade = Prop(PrimitiveType::Sphere, "Bulb", lamp, Palette::LAMP_GLOW, {0, 1.7f, 0}, {0.45f, 0.45f, 0.45f});
    // Emission only brightens the bulb itself; the sun is the one Light added to this room.
    Glow(shade, Color(0.8f, 0.62f, 0.3f, 1));
}

GameObject& UIObject(const char* name, Transform& parent) { return GameObject::CreateWith<RectTransform>(name, &parent); }
// The cast is unchecked, so go must have been created with a RectTransform, as UIObject does.
RectTransform& Rect(GameObject& go) { return static_cast<RectTransform&>(go.transform()); }

// The image keeps its default raycastTarget, so a purely decorative panel has to switch it off at
// the call, as the shadow does.
Image& Panel(GameObject& go, Color color, float radius, float softness = 0) {
    Image& image = go.AddComponent<Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    image.SetSoftness(softness);
    return image;
}

Text& Label(GameObject& go, const std::string& text, float size, Color color, TextAnchor anchor) {
    Text& label = go.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(anchor);
    // Text would otherwise catch the taps meant for the button it lies on.
    label.raycastTarget = false;
    return label;
}

void BuildInterface() {
    GameObject& canvasObject = GameObject::CreateWith<RectTransform>("DemoCanvas");
    canvasObject.AddComponent<Canvas>();
    CanvasScaler& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.referenceResolution = Vector2(1080, 1920);
    // A match of 0 makes this scaler follow the width alone: a window 540 pixels wide gives a
    // scale of 0.5, whatever its height.
    scaler.matchWidthOrHeight = 0.0f;
    canvasObject.AddComponent<CustomCanvasScaling>();
    Transform& canvas = canvasObject.transform();

    GameObject& title = UIObject("Title", canvas);
    Rect(title).Place({0.5f, 1}, {1000, 240}, {0, -170});
    Label(title, "Velmora\n<size=50%>Work from home, <color=#3DBE5A>earn</color> <sprite=0 tint=1> and rest</size>",
          110, Palette::TEXT_DARK, TextAnchor::MiddleCenter);

    GameObject& money = UIObject("Money", canvas);
    // The anchor is the canvas's top left corner and the position is the badge's centre, so its
    // left edge is at 210 - 160 = 50. The radius of 55 is half the height and rounds the ends
    // fully.
    Rect(money).Place({0, 1}, {320, 110}, {210, -360});
    Panel(money, Palette::PANEL, 55);
    GameObject& moneyText = UIObject("Amount", money.transform());
    Rect(moneyText).Stretch(24, 0, 24, 0);
    Label(moneyText, "<sprite=0> " + BigNumberHelper::ShortHand(1500), 60, Palette::MONEY, TextAnchor::MiddleCenter);

    // Created before the panel so that it draws beneath it. It has the same size but sits 20 units
    // lower, which lets its soft edge show below.
    GameObject& shadow = UIObject("PanelShadow", canvas);
    Rect(shadow).Place({0.5f, 0}, {960, 600}, {0, 330});
    Panel(shadow, Palette::SHADOW, 60, 36).raycastTarget = false;

    GameObject& panel = UIObject("Panel", canvas);
    Rect(panel).Place({0.5f, 0}, {960, 600}, {0, 350});
    Panel(panel, Palette::PANEL, 60);

    GameObject& header = UIObject("Header", panel.transform());
    Rect(header).Place({0.5f, 1}, {860, 90}, {0, -80});
    Label(header, "\xEF\x83\xA7  Focus", 64, Palette::TEXT_DARK, TextAnchor::MiddleLeft);  // U+F0E7, a bolt

    GameObject& percent = UIObject("Percent", panel.transform());
    // Same rectangle as the header: the two texts share one line and stay apart only by left and
    // right alignment.
    Rect(percent).Place({0.5f, 1}, {860, 90}, {0, -80});
    Label(percent, "65%", 56, Palette::NEED_FOCUS, TextAnchor::MiddleRight);

    GameObject& bar = UIObject("FocusBar", panel.transform());
    Rect(bar).Place({0.5f, 1}, {860, 56}, {0, -170});
    Panel(bar, Palette::TRACK, 28);
    GameObject& fill = UIObject("Fill", bar.transform());
    // The fill covers the whole track and the fill amount cuts it off. The percentage above is
    // typed text, not derived from DEMO_FILL_AMOUNT, so a change to one needs a change to the
    // other.
    Rect(fill).Stretch();
    Image& fillImage = Panel(fill, Palette::NEED_FOCUS, 28);
    fillImage.SetType(ImageType::Filled);
    fillImage.SetFillMethod(ImageFillMethod::Horizontal);
    fillImage.SetFillAmount(DEMO_FILL_AMOUNT);

    GameObject& buttonObject = UIObject("WorkButton", panel.transform());
    // Measured from the panel's bottom, the button spans 115 to 265 and the counter below it 35 to
    // 105, which leaves a gap of 10.
    Rect(buttonObject).Place({0.5f, 0}, {620, 150}, {0, 190});
    Image& buttonImage = Panel(buttonObject, Palette::ACCENT, 75);
    Button& button = buttonObject.AddComponent<Button>();
    button.targetGraphic = buttonImage;
    GameObject& buttonLabel = UIObject("Label", buttonObject.transform());
    Rect(buttonLabel).Stretch();
    Label(buttonLabel, "\xEF\x80\x85  Tap to work", 60, Palette::TEXT_LIGHT, TextAnchor::MiddleCenter);  // U+F005, a star

    GameObject& counter = UIObject("Counter", panel.transform());
    Rect(counter).Place({0.5f, 0}, {860, 70}, {0, 70});
    // Worded as TapCounter would write it for zero, since the counter sets the label only after a
    // tap.
    Text& counterText = Label(counter, "Worked 0 times", 48, Palette::TEXT_DARK, TextAnchor::MiddleCenter);

    TapCounter& tapCounter = panel.AddComponent<TapCounter>();
    tapCounter.button = &button;
    tapCounter.label = &counterText;
}
}  // namespace

void BuildDemoScene() {
    BuildRoom();
    BuildInterface();
}

}  // namespace Velmora::Content
