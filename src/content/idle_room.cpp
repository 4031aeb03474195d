/*
 * Builds the idle scene in one pass: camera, light, furniture placer, office, the two neighbouring
 * rooms and the grounds. The office is made of simple props under the home object, whose origin is
 * also the office's. One list, live, is passed through the builders and collects what must stay
 * separate, and the static batches at the end merge the rest. Order matters: the placer has to
 * exist before the placeholders, and live must be complete before the batching. The returned
 * IdleRoom holds the pieces that callers go on working with.
 */
#include "content/idle_room.h"

#include "content/furniture_models.h"
#include "content/furniture_shapes.h"
#include "content/home_zones.h"
#include "content/player_avatar_view.h"
#include "furniture/spawned_furniture_manager.h"
#include "kit/palette.h"
#include "kit/props.h"
#include "minigames/framework/camera_system.h"
#include "platform/math/color.h"
#include "platform/physics/collider_shapes.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/static_batch.h"

namespace Velmora::Content {

namespace {

using namespace Platform;
using namespace Kit;

// Shared by the camera and the IdleView marker, so the game opens exactly on the view it can later
// return to.
constexpr Vector3 IDLE_VIEW_POSITION{0, 2.5f, -4.4f};
constexpr Vector3 IDLE_VIEW_ANGLES{17, 0, 0};

void BuildShell(Transform& room) {
    // The office's floor and walls stop where the rooms beside it begin; each shared wall is two layers,
    // one in each room's colour.
    RoomFloor(room, Palette::FLOOR);
    // A cylinder's y scale is half its height, here and in the props below: 0.01 centred at 0.01
    // gives a rug from 0 to 0.02 above the floor.
    Prop(PrimitiveType::Cylinder, "Rug", room, Color(0.49f, 0.57f, 0.66f, 1), {0, 0.01f, 0.2f},
         {2.6f, 0.01f, 1.8f});
    // Wider than the floor: 5.4 against 5, so it reaches 2.7 to either side and closes the corners
    // behind the side walls, whose outer faces are at 2.6.
    BackWall(room, ROOM_SPACING, Palette::WALL);
    // The wall's centre, 2.5 + 0.05 = 2.55, which puts its inner face flush with the floor's edge
    // at 2.5.
    const float wallX = ROOM_HALF_WIDTH + WALL_THICKNESS * 0.5f;
    SideWall(room, "SideWall", -wallX, WALL_THICKNESS, Palette::WALL_SIDE, false);
    // The sun's yaw of -35 sends its light towards negative x, so the inner face of this
    // right-hand wall gets none of it, while the left one is lit.
    SideWall(room, "OtherSideWall", wallX, WALL_THICKNESS, Palette::WALL_SIDE, true);
    Prop(PrimitiveType::Box, "Skirting", room, Palette::WOOD, {0, 0.08f, 2.88f}, {2 * ROOM_HALF_WIDTH, 0.16f, 0.05f});

    Transform& window = GameObject::Create("Window", &room).transform();
    // The parts step towards the camera, which is negative z: the front faces lie at 2.87 for the
    // frame, 2.85 for the glass and 2.83 for the bar. Faces at equal depth would flicker.
    window.SetLocalPosition({1.15f, 3.0f, 2.88f});
    Prop(PrimitiveType::Box, "Frame", window, Color(1, 1, 1, 1), {0, 0, 0.01f}, {1.55f, 1.25f, 0.04f});
    GameObject& glass =
        Prop(PrimitiveType::Box, "Glass", window, Palette::SKY, {0, 0, -0.01f}, {1.4f, 1.1f, 0.04f});
    Glow(glass, Color(0.10f, 0.13f, 0.18f, 1));
    Prop(PrimitiveType::Box, "Bar", window, Color(1, 1, 1, 1), {0, 0, -0.04f}, {0.05f, 1.1f, 0.02f});

    Transform& picture = GameObject::Create("Picture", &room).transform();
    picture.SetLocalPosition({-1.25f, 3.1f, 2.88f});
    Prop(PrimitiveType::Box, "Frame", picture, Palette::WOOD, {0, 0, 0}, {0.9f, 0.7f, 0.04f});
    Prop(PrimitiveType::Box, "Canvas", picture, Color(0.42f, 0.66f, 0.52f, 1), {0, 0, -0.03f},
         {0.75f, 0.55f, 0.02f});
    // A sphere pressed nearly flat, sticking out just beyond the canvas so it reads as painted on.
    Prop(PrimitiveType::Sphere, "Sun", picture, Palette::LAMP_GLOW, {0.18f, 0.1f, -0.05f},
         {0.16f, 0.16f, 0.02f});
}

// Returned because the player avatars and the tap area are placed under it, in its local space.
GameObject& BuildDesk(Transform& room) {
    GameObject& desk = GameObject::Create("Desk", &room);
    Transform& t = desk.transform();
    t.SetLocalPosition({0, 0, 1.6f});
    // The surface ends at 1.0 + 0.05 = 1.05, the value of DESK_TOP, which must follow any change
    // here.
    Prop(PrimitiveType::Box, "Top", t, Palette::WOOD, {0, 1.0f, 0}, {2.4f, 0.1f, 1.0f});
    for (int i = 0; i < 4; ++i) {
        // The lowest bit of i picks left or right and the upper half picks back or front: 0 is
        // (-1.1, -0.4), 1 is (1.1, -0.4), 2 is (-1.1, 0.4) and 3 is (1.1, 0.4).
        const float x = (i % 2 == 0) ? -1.1f : 1.1f;
        const float z = (i < 2) ? -0.4f : 0.4f;
        Prop(PrimitiveType::Box, "Leg", t, Palette::WOOD, {x, 0.5f, z}, {0.1f, 1.0f, 0.1f});
    }
    GameObject& monitor =
        Prop(PrimitiveType::Box, "Monitor", t, Palette::SCREEN, {0, 1.52f, 0.25f}, {1.1f, 0.65f, 0.06f});
    Glow(monitor, Color(0.05f, 0.12f, 0.2f, 1));
    // Its back touches the monitor's front at z = 0.22 and its face is at 0.20, so the picture
    // stays in front of the casing.
    GameObject& screen =
        Prop(PrimitiveType::Box, "Screen", t, Palette::SKY, {0, 1.53f, 0.21f}, {1.0f, 0.55f, 0.02f});
    Glow(screen, Color(0.2f, 0.3f, 0.4f, 1));
    // Runs from 1.02 to 1.22, sinking a little into both the desk top and the monitor, whose lower
    // edge is at 1.195, so no gap shows.
    Prop(PrimitiveType::Cylinder, "Stand", t, Palette::SCREEN, {0, 1.12f, 0.28f}, {0.12f, 0.1f, 0.12f});
    Prop(PrimitiveType::Box, "Keyboard", t, Color(0.93f, 0.93f, 0.93f, 1), {0, 1.07f, -0.2f},
         {0.7f, 0.03f, 0.22f});
    Prop(PrimitiveType::Box, "Mouse", t, Color(0.93f, 0.93f, 0.93f, 1), {0.55f, 1.07f, -0.2f},
         {0.1f, 0.04f, 0.16f});
    Prop(PrimitiveType::Cylinder, "Mug", t, Palette::ACCENT, {0.85f, 1.15f, -0.1f}, {0.14f, 0.1f, 0.14f});
    Prop(PrimitiveType::Box, "Papers", t, Color(1, 1, 1, 1), {-0.8f, 1.07f, -0.05f}, {0.4f, 0.04f, 0.3f},
         {0, 12, 0});
    return desk;
}

// The plain first pieces the furniture replaces: each is a placeholder of its own, left out of the
// room's batch so the piece bought for its place can hide it.
void BuildFurniture(Transform& room, std::vector<const GameObject*>& live) {
    // Each spot follows the same order: create the placeholder, place it, build its parts, then
    // settle it. A part added after SettlePlaceholder would miss the merge.
    GameObject& chairSpot = Placeholder("Chair", "office_chair_spot", room, live);
    Transform& chair = chairSpot.transform();
    chair.SetLocalPosition({-0.2f, 0, 0.55f});
    chair.SetLocalEulerAngles({0, 12, 0});
    Prop(PrimitiveType::Box, "Seat", chair, Palette::FABRIC, {0, 0.6f, 0}, {0.7f, 0.12f, 0.7f});
    Prop(PrimitiveType::Box, "Back", chair, Palette::FABRIC, {0, 1.05f, -0.32f}, {0.7f, 0.8f, 0.1f});
    Prop(PrimitiveType::Cylinder, "Post", chair, Palette::SCREEN, {0, 0.3f, 0}, {0.08f, 0.3f, 0.08f});
    SettlePlaceholder(chairSpot);

    GameObject& plantSpot = Placeholder("Plant", "office_plant_spot", room, live);
    Transform& plant = plantSpot.transform();
    plant.SetLocalPosition({-1.75f, 0, 1.9f});
    Prop(PrimitiveType::Cylinder, "Pot", plant, Palette::POT, {0, 0.25f, 0}, {0.5f, 0.25f, 0.5f});
    // Spans 0.4 to 1.3 in height, so the leaves dip into the pot, whose rim is at 0.5.
    Prop(PrimitiveType::Sphere, "Leaves", plant, Palette::PLANT, {0, 0.85f, 0}, {0.9f, 0.9f, 0.9f});
    Prop(PrimitiveType::Sphere, "TopLeaves", plant, Color(0.42f, 0.70f, 0.40f, 1), {0.1f, 1.3f, 0},
         {0.55f, 0.55f, 0.55f});
    SettlePlaceholder(plantSpot);

    GameObject& lampSpot = Placeholder("Lamp", "office_lamp_spot", room, live);
    Transform& lamp = lampSpot.transform();
    lamp.SetLocalPosition({1.75f, 0, 1.95f});
    Prop(PrimitiveType::Cylinder, "Pole", lamp, Palette::SCREEN, {0, 0.8f, 0}, {0.06f, 0.8f, 0.06f});
    GameObject& bulb =
        Prop(PrimitiveType::Sphere, "Bulb", lamp, Palette::LAMP_GLOW, {0, 1.7f, 0}, {0.45f, 0.45f, 0.45f});
    Glow(bulb, Color(0.8f, 0.62f, 0.3f, 1));
    SettlePlaceholder(lampSpot);

    GameObject& shelfSpot = Placeholder("Shelf", "office_shelf_spot", room, live);
    Transform& shelf = shelfSpot.transform();
    // The board is 0.3 deep around z = 2.8, so its back edge goes 0.05 into the wall at 2.9 and
    // leaves no slit.
    shelf.SetLocalPosition({-1.3f, 2.1f, 2.8f});
    Prop(PrimitiveType::Box, "Board", shelf, Palette::WOOD, {0, 0, 0}, {1.1f, 0.06f, 0.3f});
    // One colour for each book, so the list must hold as many entries as the loop below has steps.
    const Color books[] = {Palette::NEED_HEALTH, Palette::NEED_HYGIENE, Palette::NEED_SOCIAL,
                           Palette::ACCENT};
    for (int i = 0; i < 4; ++i) {
        // Books stand 0.17 apart and are 0.12 wide, leaving gaps of 0.05. Even ones are 0.32 tall
        // and rest on the board's top at 0.03; odd ones are 0.35 tall and reach slightly into it,
        // as they share the same centre.
        Prop(PrimitiveType::Box, "Book", shelf, books[i], {-0.35f + 0.17f * i, 0.19f, 0},
             {0.12f, 0.32f + 0.03f * (i % 2), 0.22f});
    }
    SettlePlaceholder(shelfSpot);
}

}  // namespace

IdleRoom BuildIdleRoom() {
    IdleRoom built;
    GameObject& camera = GameObject::Create("Main Camera");
    camera.transform().SetPosition(IDLE_VIEW_POSITION);
    camera.transform().SetEulerAngles(IDLE_VIEW_ANGLES);
    Camera& cam = camera.AddComponent<Camera>();
    cam.fieldOfView = CameraSystem::DEFAULT_FOV;
    cam.backgroundColor = Palette::SKY;
    camera.AddComponent<CameraSystem>();
    built.camera = camera;

    // A fixed marker apart from the camera, so the idle viewpoint stays known when the camera is
    // elsewhere.
    GameObject& view = GameObject::Create("IdleView");
    view.transform().SetPosition(IDLE_VIEW_POSITION);
    view.transform().SetEulerAngles(IDLE_VIEW_ANGLES);
    built.idleView = view.transform();

    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50, -35, 0});
    sun.AddComponent<Light>().intensity = 1.0f;
    RenderSettings::SetAmbientLight(Color(0.50f, 0.46f, 0.44f, 1));

    // The placer first: the placeholders below register with it as they wake.
    RegisterFurnitureModels();
    built.furniture = BuildFurniturePlacer();

    Transform& room = GameObject::Create(HOME).transform();
    // Filled by the office furniture and both side rooms, and read by the batching at the end. An
    // object that will move or be hidden later has to be in here by then.
    std::vector<const GameObject*> live;
    BuildShell(room);
    BuildFurniture(room, live);
    GameObject& desk = BuildDesk(room);
    BuildPlayerAvatars(desk.transform());
    // One box over the desk and the computer: the area a tap works at.
    GameObject& work = GameObject::Create("WorkArea", &desk.transform());
    work.transform().SetLocalPosition({0, 1.3f, 0});
    BoxCollider& area = work.AddComponent<BoxCollider>();
    // Centred 1.3 above the floor, the box spans 0.9 to 1.7 in height and matches the desk top's
    // 2.4 by 1.0 footprint.
    area.size = Vector3(2.4f, 0.8f, 1.0f);
    built.workArea = work;
    BuildBedroom(room, live);
    BuildLivingRoom(room, live);
    BuildHomeGrounds(room);
    built.zoneViews = BuildZoneViews();
    // Nothing else in the home moves or changes colour once built, so each room draws as one mesh of
    // its own: the camera looks at one room at a time, and the renderer skips the meshes out of view.
    for (const char* side : {BEDROOM, LIVING_ROOM}) {
        // Relies on the two builders above having created direct children of the home under these
        // names, as the result of Find is used unchecked.
        GameObject& sideRoom = room.Find(side)->gameObject();
        StaticBatch::Combine(sideRoom, live);
        // Added only after the room's own merge. From here on the finished room counts as live, so
        // the last Combine leaves it out and does not fold it into the office's mesh.
        live.push_back(&sideRoom);
    }
    // Takes what remains under the home, which is the office's fixed parts and the grounds. It
    // must come after the loop, or the side rooms would be merged in here too.
    StaticBatch::Combine(room.gameObject(), live);
    return built;
}

}  // namespace Velmora::Content
