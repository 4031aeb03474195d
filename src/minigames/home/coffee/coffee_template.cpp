#include "minigames/home/coffee/coffee_template.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "kit/palette.h"
#include "kit/props.h"
#include "kit/ui_kit.h"
#include "kit/world_label.h"
#include "minigames/home/coffee/coffee_machine_button.h"
#include "minigames/home/coffee/coffee_minigame.h"
#include "minigames/home/coffee/coffee_tuning.h"
#include "minigames/home/coffee/liquid_layer.h"
#include "minigames/home/coffee/materials_manager.h"
#include "minigames/home/coffee/spout_dripper.h"
#include "minigames/home/coffee/thought_fade_manager.h"
#include "platform/math/math_util.h"
#include "platform/physics/collider_shapes.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/game_object.h"

namespace Velmora::CoffeeMinigame {

namespace {

using namespace Platform;
using namespace Kit;

// The machine: dark slate with chrome trim, so brown, cream and bright sweetener buttons all stand out.
constexpr Color MACHINE{0.20f, 0.24f, 0.31f, 1.0f};
constexpr Color MACHINE_PANEL{0.29f, 0.34f, 0.42f, 1.0f};
constexpr Color CHROME{0.80f, 0.82f, 0.86f, 1.0f};
constexpr Color COUNTER_TOP{0.93f, 0.90f, 0.85f, 1.0f};
constexpr Color TILE{0.86f, 0.93f, 0.91f, 1.0f};
constexpr Color GROUT{0.76f, 0.84f, 0.82f, 1.0f};
constexpr Color GLASS{0.85f, 0.93f, 1.0f, 0.22f};
constexpr Color GLASS_RIM{0.92f, 0.97f, 1.0f, 0.55f};
constexpr Color BUBBLE_INK{0.36f, 0.29f, 0.25f, 1.0f};
constexpr Color POWER_LIGHT{0.35f, 0.90f, 0.45f, 1.0f};

constexpr const char* BUTTON_NAMES[] = {"CoffeeButton", "CreamerButton", "SweetenerButton"};
constexpr const char* LABEL_TEXTS[] = {"Coffee", "Creamer", "Sweetener"};
constexpr const char* LAYER_NAMES[] = {"CoffeeLayer", "CreamerLayer", "SweetenerLayer"};
constexpr float BUTTON_SPACING = 0.55f;

// Machine-local measures (the machine stands on the counter top).
constexpr float MACHINE_WIDTH = 1.8f;
constexpr float BASE_HEIGHT = 0.5f;
constexpr float BASE_DEPTH = 0.85f;
constexpr float TRAY_TOP = 0.54f;
constexpr float CUP_Z = -0.12f;
constexpr float NOZZLE_BOTTOM = 1.33f;
constexpr float CUP_RADIUS = 0.23f;
constexpr float CUP_HEIGHT = 0.6f;
constexpr float GLASS_FLOOR = 0.02f;
// The stream reaches from the nozzle to the cup's floor; its mesh is that long at a height scale of 1
// over the dripper's full scale.
constexpr float STREAM_LENGTH = NOZZLE_BOTTOM - (TRAY_TOP + GLASS_FLOOR);
constexpr float STREAM_RADIUS = 0.028f;

Vector3 Around(float angle) {
    return {std::cos(angle), 0.0f, std::sin(angle)};
}

// A drinking glass open at the top: its wall from y = from to y = to, and (when asked) a floor.
std::shared_ptr<Mesh> GlassMesh(float radius, float from, float to, bool withFloor, int segments = 40) {
    MeshWriter w;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * PI * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2.0f * PI * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vector3 n0 = Around(a0), n1 = Around(a1);
        const float u0 = static_cast<float>(i) / static_cast<float>(segments);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        const uint32_t b0 = w.Vertex(n0 * radius + Vector3(0, from, 0), n0, {u0, 0});
        const uint32_t b1 = w.Vertex(n1 * radius + Vector3(0, from, 0), n1, {u1, 0});
        const uint32_t t0 = w.Vertex(n0 * radius + Vector3(0, to, 0), n0, {u0, 1});
        const uint32_t t1 = w.Vertex(n1 * radius + Vector3(0, to, 0), n1, {u1, 1});
        const Vector3 out = (n0 + n1) * 0.5f;
        w.Triangle(b0, t0, t1, out);
        w.Triangle(b0, t1, b1, out);
        if (withFloor) {
            const uint32_t c = w.Vertex({0, from, 0}, Vector3::Down(), {0.5f, 0.5f});
            const uint32_t f0 = w.Vertex(n0 * radius + Vector3(0, from, 0), Vector3::Down(), {0.5f, 0.5f});
            const uint32_t f1 = w.Vertex(n1 * radius + Vector3(0, from, 0), Vector3::Down(), {0.5f, 0.5f});
            w.Triangle(c, f0, f1, Vector3::Down());
        }
    }
    return w.Finish("Glass");
}

struct Circle {
    float x, y, radius;
};

// A flat cartoon cloud facing the camera (-z): filled circles with an ink outline, one mesh so its
// parts fade as one and draw in a fixed order: every outline first, then every fill over them, so
// the outline only shows around the outside of the shape.
std::shared_ptr<Mesh> CloudMesh(const std::vector<Circle>& circles, float ink, int segments = 36) {
    MeshWriter w;
    const Color32 inkColor = ToColor32(BUBBLE_INK);
    const Color32 paper{255, 255, 255, 255};
    const Vector3 toward = Vector3::Back();
    for (int pass = 0; pass < 2; ++pass) {
        const bool outline = pass == 0;
        // Outlines sit a hair behind the fills, so the depth test agrees with the drawing order.
        const float z = outline ? 0.004f : 0.0f;
        for (const Circle& circle : circles) {
            const float r = outline ? circle.radius + ink : circle.radius;
            const Color32 color = outline ? inkColor : paper;
            const uint32_t centre = w.Vertex({circle.x, circle.y, z}, toward, {0.5f, 0.5f}, color);
            for (int i = 0; i < segments; ++i) {
                const float a0 = 2.0f * PI * static_cast<float>(i) / static_cast<float>(segments);
                const float a1 = 2.0f * PI * static_cast<float>(i + 1) / static_cast<float>(segments);
                const uint32_t p0 =
                    w.Vertex({circle.x + r * std::cos(a0), circle.y + r * std::sin(a0), z}, toward,
                             {0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)}, color);
                const uint32_t p1 =
                    w.Vertex({circle.x + r * std::cos(a1), circle.y + r * std::sin(a1), z}, toward,
                             {0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)}, color);
                w.Triangle(centre, p0, p1, toward);
            }
        }
    }
    return w.Finish("Cloud");
}

// Soft bands along the stream; scrolling them is what makes it flow.
std::shared_ptr<Texture> StreamTexture() {
    constexpr int HEIGHT = 32;
    auto texture = std::make_shared<Texture>(2, HEIGHT);
    texture->name = "StreamBands";
    texture->wrap = TextureWrap::Repeat;
    for (int y = 0; y < HEIGHT; ++y) {
        const float wave =
            0.5f + 0.5f * std::sin(2.0f * PI * static_cast<float>(y) / static_cast<float>(HEIGHT));
        const auto shade = static_cast<uint8_t>(200.0f + 55.0f * wave);
        for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, Color32{shade, shade, shade, 255});
    }
    return texture;
}

// A layer's material as the layer views read it.
std::shared_ptr<Material> LayerMaterial(Color color, float fillAmount) {
    auto material = Material::Create(ShaderKind::Lit, color);
    material->SetFloat("_fillAmount", fillAmount);
    material->SetColor("_fillColor", color);
    material->SetColor("_edgeColor", color);
    return material;
}

struct Glass {
    GameObject* root = nullptr;
    std::vector<Ref<MeshRenderer>> layers;
};

// A glass with a handle and three liquid layers inside; the glass wall is the root's own renderer.
Glass BuildGlass(const char* name, Transform& parent, Vector3 position, float radius, float height,
                 const Color (&colors)[3], float emptyFill) {
    Glass glass;
    GameObject& root = MeshProp(name, parent, GlassMesh(radius, 0.0f, height, true),
                                SeeThrough(ShaderKind::Lit, GLASS, true), position);
    glass.root = &root;
    Transform& t = root.transform();
    MeshProp("Rim", t, GlassMesh(radius * 1.01f, height - 0.025f * height / CUP_HEIGHT, height, false),
             SeeThrough(ShaderKind::Lit, GLASS_RIM, true), Vector3::Zero());
    // A C-shaped handle on the right.
    const float h = height;
    auto handleMaterial = SeeThrough(ShaderKind::Lit, GLASS_RIM, false);
    MeshProp("HandleTop", t, PrimitiveMesh(PrimitiveType::Box), handleMaterial,
             {radius + 0.06f * h, 0.78f * h, 0}, {0.14f * h, 0.05f * h, 0.05f * h});
    MeshProp("HandleSide", t, PrimitiveMesh(PrimitiveType::Box), handleMaterial,
             {radius + 0.12f * h, 0.5f * h, 0}, {0.05f * h, 0.6f * h, 0.05f * h});
    MeshProp("HandleBottom", t, PrimitiveMesh(PrimitiveType::Box), handleMaterial,
             {radius + 0.06f * h, 0.22f * h, 0}, {0.14f * h, 0.05f * h, 0.05f * h});

    const float floor = GLASS_FLOOR * h / CUP_HEIGHT;
    const float inner = radius * 0.94f;
    for (int i = 0; i < 3; ++i) {
        const std::string surfaceName = std::string(LAYER_NAMES[i]) + "Surface";
        GameObject& surface = Prop(PrimitiveType::Cylinder, surfaceName.c_str(), t, colors[i], {0, floor, 0},
                                   {inner * 2.0f, 0.002f, inner * 2.0f});
        GameObject& body = MeshProp(LAYER_NAMES[i], t, PrimitiveMesh(PrimitiveType::Cylinder),
                                    LayerMaterial(colors[i], emptyFill), {0, floor, 0});
        LiquidLayer& layer = body.AddComponent<LiquidLayer>();
        layer.floor = floor;
        layer.fullHeight = h - floor - 0.04f * h;
        // Lower layers a hair wider: each shows between the level under it and its own.
        layer.radius = inner * (1.0f + 0.01f * static_cast<float>(2 - i));
        layer.surface = surface.GetComponent<MeshRenderer>();
        glass.layers.push_back(body.GetComponent<MeshRenderer>());
        layer.Refresh();
    }
    return glass;
}

// The corner runs far past the machine on both sides: the camera's view is fixed vertically, so a
// wide window sees further sideways, and the wall, counter and floor must still fill it (up to about
// four times as wide as tall).
constexpr float CORNER_WIDTH = 20.0f;
constexpr float TILE_SIZE = 0.5f;
constexpr float CABINET_DOOR = 0.8f;
constexpr Color CABINET_SEAM{0.44f, 0.29f, 0.19f, 1.0f};
constexpr Color KNOB{0.86f, 0.80f, 0.70f, 1.0f};
constexpr Color JAR_LID{0.36f, 0.52f, 0.70f, 1.0f};

// One tile with its grout along two edges; repeated, it draws the whole tiled wall in one go.
std::shared_ptr<Texture> TileTexture() {
    constexpr int SIZE = 64;
    constexpr int GROUT_PIXELS = 2;
    auto texture = std::make_shared<Texture>(SIZE, SIZE, ToColor32(TILE));
    texture->name = "WallTile";
    texture->wrap = TextureWrap::Repeat;
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            if (x < GROUT_PIXELS || y < GROUT_PIXELS) texture->SetPixel(x, y, ToColor32(GROUT));
        }
    }
    texture->Apply();
    return texture;
}

// One cabinet door: wood with a dark seam at its left edge and a bar handle near its top.
std::shared_ptr<Texture> DoorTexture() {
    constexpr int WIDTH = 64;
    constexpr int HEIGHT = 72;
    auto texture = std::make_shared<Texture>(WIDTH, HEIGHT, ToColor32(Palette::WOOD));
    texture->name = "CabinetDoor";
    texture->wrap = TextureWrap::Repeat;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - WIDTH * 0.5f;
            const float dy = static_cast<float>(y) + 0.5f - HEIGHT * 0.78f;
            if (x < 2) {
                texture->SetPixel(x, y, ToColor32(CABINET_SEAM));
            } else if (std::fabs(dx) < 9.0f && std::fabs(dy) < 2.5f) {
                texture->SetPixel(x, y, ToColor32(KNOB));
            }
        }
    }
    texture->Apply();
    return texture;
}

// A flat rectangle facing the camera (-z), its texture repeated `repeats` times across it.
GameObject& TiledFace(const char* name, Transform& parent, std::shared_ptr<Texture> texture, Vector3 centre,
                      Vector2 size, Vector2 repeats) {
    MeshWriter w;
    const Vector3 toward = Vector3::Back();
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    const uint32_t a = w.Vertex({-hx, -hy, 0}, toward, {0, 0});
    const uint32_t b = w.Vertex({hx, -hy, 0}, toward, {repeats.x, 0});
    const uint32_t c = w.Vertex({hx, hy, 0}, toward, {repeats.x, repeats.y});
    const uint32_t d = w.Vertex({-hx, hy, 0}, toward, {0, repeats.y});
    w.Triangle(a, b, c, toward);
    w.Triangle(a, c, d, toward);
    auto material = Material::Create(ShaderKind::Lit, Color::White());
    material->SetMainTexture(std::move(texture));
    return MeshProp(name, parent, w.Finish(name), material, centre);
}

// Things on the counter out beside the machine, seen only on wider windows.
void BuildCounterClutter(Transform& corner) {
    Transform& plant = GameObject::Create("Plant", &corner).transform();
    plant.SetLocalPosition({-2.35f, 0.96f, 0.25f});
    Prop(PrimitiveType::Cylinder, "Pot", plant, Palette::POT, {0, 0.18f, 0}, {0.36f, 0.18f, 0.36f});
    Prop(PrimitiveType::Sphere, "Leaves", plant, Palette::PLANT, {0, 0.58f, 0}, {0.6f, 0.6f, 0.6f});
    Prop(PrimitiveType::Sphere, "TopLeaves", plant, Color(0.42f, 0.70f, 0.40f, 1), {0.06f, 0.86f, -0.02f},
         {0.38f, 0.38f, 0.38f});

    Transform& jars = GameObject::Create("Jars", &corner).transform();
    jars.SetLocalPosition({2.3f, 0.96f, 0.3f});
    const float heights[] = {0.46f, 0.36f, 0.28f};
    const Color fills[] = {Color(0.45f, 0.29f, 0.18f, 1), Color(0.98f, 0.96f, 0.90f, 1),
                           Color(0.95f, 0.78f, 0.52f, 1)};
    for (int i = 0; i < 3; ++i) {
        const float x = -0.34f + 0.34f * static_cast<float>(i);
        const float h = heights[i];
        Prop(PrimitiveType::Cylinder, "Jar", jars, fills[i], {x, h * 0.5f, 0}, {0.26f, h * 0.5f, 0.26f});
        Prop(PrimitiveType::Cylinder, "Lid", jars, JAR_LID, {x, h + 0.025f, 0}, {0.28f, 0.025f, 0.28f});
    }
}

void BuildRoomCorner(Transform& root) {
    GameObject& corner = GameObject::Create("CoffeeCorner", &root);
    Transform& t = corner.transform();
    Prop(PrimitiveType::Box, "Floor", t, Palette::FLOOR, {0, -0.05f, -3.0f}, {CORNER_WIDTH, 0.1f, 7.5f});
    Prop(PrimitiveType::Box, "Cabinet", t, Palette::WOOD, {0, 0.45f, 0.15f}, {CORNER_WIDTH, 0.9f, 1.1f});
    // The doors drawn on the cabinet's front, a hair in front of it.
    TiledFace("CabinetDoors", t, DoorTexture(), {0, 0.45f, 0.15f - 0.55f - 0.005f}, {CORNER_WIDTH, 0.9f},
              {CORNER_WIDTH / CABINET_DOOR, 1.0f});
    Prop(PrimitiveType::Box, "CounterTop", t, COUNTER_TOP, {0, 0.93f, 0.12f}, {CORNER_WIDTH, 0.06f, 1.2f});
    Prop(PrimitiveType::Box, "Backsplash", t, TILE, {0, 2.8f, 0.75f}, {CORNER_WIDTH, 4.0f, 0.1f});
    // The tiles and their grout, drawn on the backsplash's face so the wall reads as tiles rather than
    // as a flat backdrop.
    TiledFace("Tiles", t, TileTexture(), {0, 2.8f, 0.695f}, {CORNER_WIDTH, 4.0f},
              {CORNER_WIDTH / TILE_SIZE, 4.0f / TILE_SIZE});
    Prop(PrimitiveType::Box, "Wall", t, Palette::WALL, {0, 5.3f, 0.75f}, {CORNER_WIDTH, 1.0f, 0.1f});
    BuildCounterClutter(t);
}

struct Machine {
    std::vector<Ref<CoffeeMachineButton>> buttons;
    std::vector<GameObject*> buttonObjects;
    Glass cup;
    GameObject* root = nullptr;
};

Machine BuildMachine(Transform& root, const Color (&liquidColors)[3]) {
    Machine machine;
    GameObject& body = GameObject::Create("CoffeeMachine", &root);
    machine.root = &body;
    body.transform().SetLocalPosition({0, 0.96f, 0.15f});
    Transform& t = body.transform();

    Prop(PrimitiveType::Box, "Base", t, MACHINE, {0, BASE_HEIGHT * 0.5f, 0},
         {MACHINE_WIDTH, BASE_HEIGHT, BASE_DEPTH});
    Prop(PrimitiveType::Box, "ButtonPanel", t, MACHINE_PANEL, {0, 0.25f, -BASE_DEPTH * 0.5f - 0.01f},
         {MACHINE_WIDTH - 0.14f, 0.38f, 0.02f});
    Prop(PrimitiveType::Box, "DripTray", t, CHROME, {0, TRAY_TOP - 0.02f, CUP_Z + 0.02f},
         {0.8f, 0.04f, 0.6f});
    Prop(PrimitiveType::Box, "Column", t, MACHINE, {0, 1.0f, 0.225f}, {MACHINE_WIDTH, 1.0f, 0.4f});
    Prop(PrimitiveType::Box, "Head", t, MACHINE, {0, 1.7f, 0}, {MACHINE_WIDTH, 0.4f, BASE_DEPTH});
    Prop(PrimitiveType::Box, "HeadTrim", t, CHROME, {0, 1.53f, 0},
         {MACHINE_WIDTH + 0.02f, 0.05f, BASE_DEPTH + 0.02f});
    Prop(PrimitiveType::Box, "TopTrim", t, CHROME, {0, 1.9f, 0},
         {MACHINE_WIDTH + 0.02f, 0.03f, BASE_DEPTH + 0.02f});
    Prop(PrimitiveType::Cylinder, "Spout", t, CHROME, {0, 1.45f, CUP_Z}, {0.16f, 0.05f, 0.16f});
    Prop(PrimitiveType::Cylinder, "Nozzle", t, CHROME, {0, NOZZLE_BOTTOM + 0.04f, CUP_Z},
         {0.08f, 0.04f, 0.08f});
    GameObject& light = Prop(PrimitiveType::Sphere, "PowerLight", t, POWER_LIGHT,
                             {0.66f, 1.7f, -BASE_DEPTH * 0.5f}, {0.07f, 0.07f, 0.07f});
    light.GetComponent<MeshRenderer>()->InstanceMaterial().SetColor("_EmissionColor", POWER_LIGHT * 0.5f);
    // A pressure gauge: a dial on the head, so the slab reads as a machine and not as a box.
    const float front = -BASE_DEPTH * 0.5f;
    Prop(PrimitiveType::Cylinder, "GaugeRim", t, CHROME, {-0.6f, 1.7f, front - 0.01f}, {0.24f, 0.012f, 0.24f},
         {-90, 0, 0});
    Prop(PrimitiveType::Cylinder, "GaugeFace", t, Color::White(), {-0.6f, 1.7f, front - 0.025f},
         {0.19f, 0.006f, 0.19f}, {-90, 0, 0});
    Prop(PrimitiveType::Box, "GaugeNeedle", t, Palette::NEED_HEALTH, {-0.57f, 1.72f, front - 0.034f},
         {0.075f, 0.012f, 0.004f}, {0, 0, 35});

    for (int i = 0; i < 3; ++i) {
        const float x = BUTTON_SPACING * static_cast<float>(i - 1);
        const std::string bezelName = std::string(BUTTON_NAMES[i]) + "Bezel";
        Prop(PrimitiveType::Cylinder, bezelName.c_str(), t, CHROME, {x, 0.25f, -BASE_DEPTH * 0.5f - 0.03f},
             {0.34f, 0.015f, 0.34f}, {-90, 0, 0});
        // The cap's axis points out of the machine, towards the player.
        GameObject& cap = Prop(PrimitiveType::Cylinder, BUTTON_NAMES[i], t, liquidColors[i],
                               {x, 0.25f, -BASE_DEPTH * 0.5f - 0.075f}, {0.27f, 0.04f, 0.27f}, {-90, 0, 0});
        // A little wider than the cap, for fingers.
        cap.AddComponent<BoxCollider>().size = Vector3(1.3f, 2.0f, 1.3f);
        machine.buttons.push_back(cap.AddComponent<CoffeeMachineButton>());
        machine.buttonObjects.push_back(&cap);
    }

    machine.cup = BuildGlass("Cup", t, {0, TRAY_TOP, CUP_Z}, CUP_RADIUS, CUP_HEIGHT, liquidColors, -1.0f);
    MaterialsManager& materials = machine.cup.root->AddComponent<MaterialsManager>();
    materials.liquidRenderers = machine.cup.layers;

    GameObject& stream = GameObject::Create("Stream", &t);
    stream.transform().SetLocalPosition({0, NOZZLE_BOTTOM, CUP_Z});
    SpoutDripper& dripper = stream.AddComponent<SpoutDripper>();
    const float meshLength = STREAM_LENGTH / dripper.maxScale;
    auto streamMaterial = Material::Create(ShaderKind::Lit, liquidColors[0]);
    streamMaterial->SetMainTexture(StreamTexture());
    streamMaterial->SetMainTextureScale({1, 8});
    GameObject& drip =
        MeshProp("Drip", stream.transform(), PrimitiveMesh(PrimitiveType::Cylinder), streamMaterial,
                 {0, -meshLength * 0.5f, 0}, {STREAM_RADIUS * 2.0f, meshLength * 0.5f, STREAM_RADIUS * 2.0f});
    stream.transform().SetLocalScale({1, 0, 1});
    dripper.dripModel = drip.GetComponent<MeshRenderer>();
    dripper.flippedPosition = {0, NOZZLE_BOTTOM - STREAM_LENGTH, CUP_Z};
    return machine;
}

struct Bubble {
    GameObject* root = nullptr;
    GameObject* cloud = nullptr;
    Glass mug;
};

Bubble BuildBubble(Transform& root, const Color (&liquidColors)[3]) {
    Bubble bubble;
    GameObject& object = GameObject::Create(THOUGHT_BUBBLE, &root);
    bubble.root = &object;
    object.transform().SetLocalPosition({0.1f, 3.78f, -0.3f});
    Transform& t = object.transform();
    ThoughtFadeManager& fade = object.AddComponent<ThoughtFadeManager>();

    // Small puffs rising from the machine's top-left corner to the cloud, each fading in on its own.
    const Circle puffs[] = {{-0.62f, -0.72f, 0.05f}, {-0.52f, -0.56f, 0.075f}, {-0.36f, -0.38f, 0.1f}};
    const char* puffNames[] = {"Puff1", "Puff2", "Puff3"};
    for (int i = 0; i < 3; ++i) {
        GameObject& puff = MeshProp(puffNames[i], t, CloudMesh({puffs[i]}, 0.018f),
                                    SeeThrough(ShaderKind::Unlit, Color::White(), true), {0, 0, 0.02f});
        fade.images.push_back(puff.GetComponent<MeshRenderer>());
    }
    std::vector<Circle> cloud{{0, 0.02f, 0.46f}};
    constexpr int SCALLOPS = 11;
    for (int i = 0; i < SCALLOPS; ++i) {
        const float a = 2.0f * PI * static_cast<float>(i) / static_cast<float>(SCALLOPS) + 0.3f;
        cloud.push_back({0.58f * std::cos(a), 0.02f + 0.4f * std::sin(a), 0.19f});
    }
    GameObject& cloudObject = MeshProp("Cloud", t, CloudMesh(cloud, 0.022f),
                                       SeeThrough(ShaderKind::Unlit, Color::White(), true), {0, 0, 0.02f});
    fade.images.push_back(cloudObject.GetComponent<MeshRenderer>());
    bubble.cloud = &cloudObject;

    constexpr float MUG_HEIGHT = 0.5f;
    bubble.mug = BuildGlass("ThoughtMug", t, {-0.04f, -0.3f, -0.12f}, 0.19f, MUG_HEIGHT, liquidColors, 0.0f);
    // Tipped towards the viewer, who looks up at the bubble, so the drink's top shows.
    bubble.mug.root->transform().SetLocalEulerAngles({-22, 0, 0});
    fade.mugModel = bubble.mug.root->GetComponent<MeshRenderer>();
    fade.fillModels = bubble.mug.layers;
    fade.materialFields = {"_fillColor", "_edgeColor"};
    return bubble;
}

void BuildLabels(Transform& root, const Machine& machine, const Bubble& bubble) {
    Transform& canvas = ScreenCanvas("CoffeeCanvas", &root);
    const char* labelNames[] = {"CoffeeLabel", "CreamerLabel", "SweetenerLabel"};
    for (size_t i = 0; i < machine.buttonObjects.size(); ++i) {
        WorldLabelPill(labelNames[i], canvas, LABEL_TEXTS[i], {238, 76}, 38, *machine.buttonObjects[i],
                       {0, -0.27f, -0.1f});
    }
    // U+F0F4, a coffee cup, from the icon font.
    WorldLabelPill("HintLabel", canvas, "\xEF\x83\xB4  Match the drink!", {600, 96}, 50, *bubble.cloud,
                   {0.1f, -0.66f, 0});
}

void Build(GameObject& root, const MinigameDefinition& definition, const CoffeeTuning& tuning) {
    auto& minigame = root.AddComponent<CoffeeMinigame>();
    minigame.SetDefinition(definition);
    tuning.ApplyTo(minigame);
    const Color liquidColors[3] = {
        minigame.coffeeColor, minigame.creamerColor,
        minigame.sweetenerColors.empty() ? Color::White() : minigame.sweetenerColors.front()};

    Transform& t = root.transform();
    BuildRoomCorner(t);
    Machine machine = BuildMachine(t, liquidColors);
    Bubble bubble = BuildBubble(t, liquidColors);
    BuildLabels(t, machine, bubble);

    minigame.coffeeMachineButtons = machine.buttons;
    minigame.fillRenderers = machine.cup.layers;
    minigame.targetFillRenderers = bubble.mug.layers;
    if (auto* materials = machine.cup.root->GetComponent<MaterialsManager>()) {
        materials->targetRenderers = bubble.mug.layers;
    }
}

}  // namespace

std::shared_ptr<const MinigameTemplate> MakeCoffeeTemplate(const MinigameDefinition& definition) {
    CoffeeTuning tuning = ShippedCoffeeTuning();
    return std::make_shared<MinigameTemplate>(
        definition.minigameName, definition,
        [tuning = std::move(tuning)](Platform::GameObject& root, const MinigameDefinition& data) {
            Build(root, data, tuning);
        });
}

}  // namespace Velmora::CoffeeMinigame
