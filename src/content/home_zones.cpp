/*
 * Builds the bedroom and the living room, the ground under the house, the furniture placer with
 * its sparkles, and the camera poses for each zone. RoomShell puts a room's transform at its
 * centre along x, and the rest of the room is placed in its local space. Starting furniture goes
 * through three steps: Placeholder creates an empty spot, shapes are added under it, and
 * SettlePlaceholder combines them. The spots and the holder of the bedside items are also added to
 * the caller's live list, which sets them apart from the fixed scenery.
 */
#include "content/home_zones.h"

#include "content/furniture_shapes.h"
#include "furniture/replaceable_furniture.h"
#include "furniture/spawned_furniture_manager.h"
#include "furniture/table_items_manager.h"
#include "kit/palette.h"
#include "kit/props.h"
#include "platform/render/particle_burst.h"
#include "platform/render/static_batch.h"

namespace Velmora::Content {

using namespace Platform;
using namespace Kit;

namespace {

struct RoomLook {
    Color floor;
    Color backWall;
    Color sideWall;
    Color skirting;
};

constexpr RoomLook BEDROOM_LOOK{{0.80f, 0.66f, 0.52f, 1}, {0.78f, 0.81f, 0.93f, 1}, {0.71f, 0.75f, 0.88f, 1},
                                {0.96f, 0.96f, 0.98f, 1}};
constexpr RoomLook LIVING_ROOM_LOOK{{0.58f, 0.40f, 0.29f, 1}, {0.76f, 0.85f, 0.72f, 1}, {0.69f, 0.79f, 0.65f, 1},
                                    {0.95f, 0.93f, 0.88f, 1}};
constexpr Color FRAME_WHITE{1, 1, 1, 1};

constexpr Color WALL_CAP{0.42f, 0.34f, 0.30f, 1};

// The floor, the back wall and the room's layer of each side wall: a shared wall is two thin layers,
// one in each room's colour, an outer wall one thick one.
Transform& RoomShell(const char* name, Transform& home, float centre, bool leftShared, const RoomLook& look) {
    Transform& room = GameObject::Create(name, &home).transform();
    // Only x is shifted, so z inside a room equals z in the home, and BACK_WALL_Z and HOME_FRONT_Z
    // can be used unchanged.
    room.SetLocalPosition({centre, 0, 0});
    const float half = ROOM_HALF_WIDTH;
    RoomFloor(room, look.floor);
    BackWall(room, ROOM_SPACING, look.backWall);
    // Either way the inner face is at -half. With a thickness of 0.1 the shared wall reaches 0.1
    // beyond it and leaves the next 0.1 to the neighbour's right wall, while the outer wall fills
    // all 0.2.
    if (leftShared) {
        SideWall(room, "LeftWall", -(half + WALL_THICKNESS * 0.5f), WALL_THICKNESS, look.sideWall, false);
    } else {
        SideWall(room, "LeftWall", -(half + WALL_THICKNESS), 2 * WALL_THICKNESS, look.sideWall, false);
    }
    // The sun comes from the right, so a room's right-hand wall faces away from it.
    SideWall(room, "RightWall", half + WALL_THICKNESS * 0.5f, WALL_THICKNESS, look.sideWall, true);
    const float skirtingLength = BACK_WALL_Z - HOME_FRONT_Z;
    const float skirtingZ = (BACK_WALL_Z + HOME_FRONT_Z) * 0.5f;
    // The board is 0.05 deep and centred 0.02 in front of the wall, so it stands out 0.045 and
    // sinks 0.005 into it, leaving no gap behind.
    Prop(PrimitiveType::Box, "Skirting", room, look.skirting, {0, 0.08f, BACK_WALL_Z - 0.02f}, {2 * half, 0.16f, 0.05f});
    for (float side : {-1.0f, 1.0f}) {
        Prop(PrimitiveType::Box, "SideSkirting", room, look.skirting, {side * (half - 0.02f), 0.08f, skirtingZ},
             {0.05f, 0.16f, skirtingLength});
    }
    return room;
}

// A window in the wall behind it: frame, glass with the sky's glow, and the cross bars.
void Window(Transform& room, const char* name, Vector3 centre, Vector2 size, float yaw) {
    Transform& window = GameObject::Create(name, &room).transform();
    window.SetLocalPosition(centre);
    window.SetLocalEulerAngles({0, yaw, 0});
    // Local -z faces the room, and each layer's front lies nearer the viewer: frame at -0.01,
    // glass at -0.03, bars at -0.05. Equal depths would flicker.
    Prop(PrimitiveType::Box, "Frame", window, FRAME_WHITE, {0, 0, 0.01f}, {size.x + 0.15f, size.y + 0.15f, 0.04f});
    GameObject& glass = Prop(PrimitiveType::Box, "Glass", window, Palette::SKY, {0, 0, -0.01f}, {size.x, size.y, 0.04f});
    Glow(glass, Color(0.10f, 0.13f, 0.18f, 1));
    Prop(PrimitiveType::Box, "Bar", window, FRAME_WHITE, {0, 0, -0.04f}, {0.05f, size.y, 0.02f});
    Prop(PrimitiveType::Box, "CrossBar", window, FRAME_WHITE, {0, size.y * 0.1f, -0.04f}, {size.x, 0.05f, 0.02f});
    Prop(PrimitiveType::Box, "Sill", window, FRAME_WHITE, {0, -size.y * 0.5f - 0.08f, -0.06f},
         {size.x + 0.3f, 0.06f, 0.16f});
}

// A framed picture on a wall.
void Picture(Transform& room, const char* name, Vector3 centre, Vector2 size, Color canvas, Color accent) {
    Transform& picture = GameObject::Create(name, &room).transform();
    picture.SetLocalPosition(centre);
    Prop(PrimitiveType::Box, "Frame", picture, Palette::WOOD, {0, 0, 0}, {size.x, size.y, 0.04f});
    // Front faces: frame -0.02, canvas -0.04, hill and sun -0.05. Each layer starts where the one
    // behind it ends.
    Prop(PrimitiveType::Box, "Canvas", picture, canvas, {0, 0, -0.03f}, {size.x - 0.12f, size.y - 0.12f, 0.02f});
    Prop(PrimitiveType::Box, "Hill", picture, accent, {-size.x * 0.12f, -size.y * 0.2f, -0.045f},
         {size.x * 0.5f, size.y * 0.22f, 0.01f}, {0, 0, 8});
    Prop(PrimitiveType::Sphere, "Sun", picture, Palette::LAMP_GLOW, {size.x * 0.22f, size.y * 0.15f, -0.045f},
         {size.y * 0.2f, size.y * 0.2f, 0.01f});
}

void Nightstand(Transform& room, const char* name, Vector3 at) {
    Transform& stand = GameObject::Create(name, &room).transform();
    stand.SetLocalPosition(at);
    const Color wood{0.93f, 0.90f, 0.85f, 1};
    SoftBox("Body", stand, wood, {0, 0.33f, 0}, {0.45f, 0.5f, 0.42f}, 0.03f);
    // The upper face is at 0.6 + 0.025 = 0.625. BedsideItems stands its objects at NIGHTSTAND_TOP,
    // so the constant and this height have to change together.
    SoftBox("Top", stand, Color(0.74f, 0.55f, 0.38f, 1), {0, 0.6f, 0}, {0.5f, 0.05f, 0.45f}, 0.02f);
    Prop(PrimitiveType::Box, "Drawer", stand, Color(0.98f, 0.96f, 0.92f, 1), {0, 0.4f, -0.212f}, {0.38f, 0.16f, 0.01f});
    Prop(PrimitiveType::Sphere, "Knob", stand, Color(0.85f, 0.68f, 0.32f, 1), {0, 0.4f, -0.225f}, {0.04f, 0.04f, 0.03f});
    for (int i = 0; i < 4; ++i) {
        // The parity picks left or right and the half picks front or back: 0 is (-0.18, -0.16), 1
        // is (0.18, -0.16), 2 is (-0.18, 0.16), 3 is (0.18, 0.16).
        const float x = (i % 2 == 0) ? -0.18f : 0.18f;
        const float z = (i < 2) ? -0.16f : 0.16f;
        Prop(PrimitiveType::Cylinder, "Leg", stand, Color(0.74f, 0.55f, 0.38f, 1), {x, 0.04f, z}, {0.04f, 0.04f, 0.04f});
    }
}

// The alarm clock, the glass and the book on the bedside table: the alarm knocks them about, so each is
// an object of its own that moves as one, and the table items manager puts them back.
void BedsideItems(Transform& room, Vector3 tableTop, std::vector<const GameObject*>& live) {
    GameObject& holder = GameObject::Create("BedsideItems", &room);
    live.push_back(&holder);
    Transform& items = holder.transform();
    // The holder's origin lies on the table top, so an item at height 0 rests on it.
    items.SetLocalPosition(tableTop);

    Transform& clock = GameObject::Create("AlarmClock", &items).transform();
    clock.SetLocalPosition({-0.08f, 0, -0.02f});
    clock.SetLocalEulerAngles({0, -15, 0});
    const Color red{0.90f, 0.30f, 0.28f, 1};
    Prop(PrimitiveType::Cylinder, "Body", clock, red, {0, 0.11f, 0}, {0.17f, 0.035f, 0.17f}, {90, 0, 0});
    Prop(PrimitiveType::Cylinder, "Face", clock, Color(1, 0.98f, 0.92f, 1), {0, 0.11f, -0.036f},
         {0.135f, 0.004f, 0.135f}, {90, 0, 0});
    Prop(PrimitiveType::Box, "Hand", clock, Palette::TEXT_DARK, {0, 0.13f, -0.042f}, {0.012f, 0.05f, 0.004f});
    Prop(PrimitiveType::Box, "MinuteHand", clock, Palette::TEXT_DARK, {0.02f, 0.11f, -0.042f}, {0.045f, 0.01f, 0.004f});
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        Prop(PrimitiveType::Sphere, "Bell", clock, Color(0.95f, 0.78f, 0.35f, 1), {0.055f * s, 0.2f, 0},
             {0.07f, 0.05f, 0.07f}, {0, 0, -25 * s});
        Prop(PrimitiveType::Cylinder, "Foot", clock, Palette::TEXT_DARK, {0.05f * s, 0.02f, 0}, {0.025f, 0.02f, 0.025f});
    }

    Transform& glass = GameObject::Create("Glass", &items).transform();
    glass.SetLocalPosition({0.13f, 0, -0.08f});
    // Each profile point is a radius and a height. The profile starts and ends at radius 0, so the
    // cup is closed at the bottom and at the top.
    Turned("Cup", glass, Color(0.70f, 0.86f, 0.95f, 1), {0, 0, 0},
           {{0, 0}, {0.04f, 0}, {0.048f, 0.15f}, {0, 0.15f}});

    Transform& book = GameObject::Create("Book", &items).transform();
    book.SetLocalPosition({0.07f, 0, 0.1f});
    book.SetLocalEulerAngles({0, 20, 0});
    Prop(PrimitiveType::Box, "Cover", book, Color(0.26f, 0.46f, 0.72f, 1), {0, 0.025f, 0}, {0.22f, 0.05f, 0.16f});
    Prop(PrimitiveType::Box, "Pages", book, Color(0.98f, 0.96f, 0.9f, 1), {0.005f, 0.025f, 0}, {0.215f, 0.04f, 0.15f});

    TableItemsManager& manager = holder.AddComponent<TableItemsManager>();
    for (Transform* item : {&clock, &glass, &book}) {
        manager.trackedItems.push_back(Ref<Transform>(*item));
        // Combined one by one after their parts exist. Combining the holder instead would weld the
        // three together, and they could no longer move apart.
        StaticBatch::Combine(item->gameObject());
    }
}

}  // namespace

void RoomFloor(Transform& room, Color colour) {
    const float width = 2 * (ROOM_HALF_WIDTH + 2 * WALL_THICKNESS);
    const float depth = BACK_WALL_Z + 0.2f - HOME_FRONT_Z;
    // The plane is 10 units across at scale 1, so a depth of 8 needs a scale of 0.8. Its front
    // edge is at HOME_FRONT_Z and its back edge at the rear of the back wall.
    Prop(PrimitiveType::Plane, "Floor", room, colour, {0, 0, HOME_FRONT_Z + depth * 0.5f}, {width / 10.0f, 1, depth / 10.0f});
}

void BackWall(Transform& room, float width, Color colour) {
    // The box is 0.2 deep and centred 0.1 behind BACK_WALL_Z, so the visible face is exactly at
    // BACK_WALL_Z. The cap, 0.04 high, rests on the top.
    Prop(PrimitiveType::Box, "BackWall", room, colour, {0, WALL_HEIGHT * 0.5f, BACK_WALL_Z + 0.1f}, {width, WALL_HEIGHT, 0.2f});
    Prop(PrimitiveType::Box, "BackWallCap", room, WALL_CAP, {0, WALL_HEIGHT + 0.02f, BACK_WALL_Z + 0.1f},
         {width, 0.04f, 0.2f});
}

void SideWall(Transform& room, const char* name, float x, float thickness, Color colour, bool facesAwayFromSun) {
    const float length = BACK_WALL_Z + 0.2f - HOME_FRONT_Z;
    const float z = HOME_FRONT_Z + length * 0.5f;
    GameObject& wall = Prop(PrimitiveType::Box, name, room, colour, {x, WALL_HEIGHT * 0.5f, z}, {thickness, WALL_HEIGHT, length});
    // Uses the wall's own colour so the hue is kept: a channel of 0.71 adds about 0.20 of light.
    if (facesAwayFromSun) Glow(wall, colour * 0.28f);
    Prop(PrimitiveType::Box, "WallCap", room, WALL_CAP, {x, WALL_HEIGHT + 0.02f, z}, {thickness, 0.04f, length});
    Prop(PrimitiveType::Box, "WallEnd", room, WALL_CAP, {x, WALL_HEIGHT * 0.5f + 0.01f, HOME_FRONT_Z - 0.01f},
         {thickness, WALL_HEIGHT + 0.02f, 0.02f});
}

SpawnedFurnitureManager& BuildFurniturePlacer() {
    GameObject& placer = GameObject::Create(FURNITURE_PLACER);
    SpawnedFurnitureManager& manager = placer.AddComponent<SpawnedFurnitureManager>();
    GameObject& sparkles = GameObject::Create("Sparkles", &placer.transform());
    ParticleBurst& burst = sparkles.AddComponent<ParticleBurst>();
    burst.coneAngle = 180.0f;
    // Thrown from the piece's base, fast enough to be out of it and seen within a few frames.
    burst.minSpeed = 2.5f;
    burst.maxSpeed = 4.0f;
    // Ignoring gravity, a spark travels between 2.5 * 0.4 = 1 and 4 * 0.75 = 3 units before it
    // dies.
    burst.minLifetime = 0.4f;
    burst.maxLifetime = 0.75f;
    burst.startSize = 0.26f;
    burst.endSize = 0.06f;
    burst.startColor = Color(1.0f, 0.92f, 0.55f, 1.0f);
    burst.endColor = Color(1.0f, 0.78f, 0.35f, 0.0f);
    burst.gravity = Vector3(0, -1.5f, 0);
    manager.spawnParticles = burst;
    return manager;
}

void BuildHomeGrounds(Transform& home) {
    // The house spans from the living room's outer wall to the office's right wall, both counted
    // as two layers thick.
    const float left = LIVING_ROOM_X - ROOM_HALF_WIDTH - 2 * WALL_THICKNESS;
    const float right = OFFICE_X + ROOM_HALF_WIDTH + 2 * WALL_THICKNESS;
    constexpr float FOUNDATION = 0.3f;
    // The top is 0.001 below the floors, which lie at 0, so the two surfaces do not flicker
    // against each other.
    Prop(PrimitiveType::Box, "Foundation", home, Color(0.80f, 0.76f, 0.72f, 1),
         {(left + right) * 0.5f, -FOUNDATION * 0.5f - 0.001f, (BACK_WALL_Z + 0.2f + HOME_FRONT_Z) * 0.5f},
         {right - left, FOUNDATION, BACK_WALL_Z + 0.2f - HOME_FRONT_Z});
    // The lawn reaches a little past the house either side, and no further: the coffee corner stands on
    // its own floor right of the office.
    constexpr float LAWN_DEPTH = 24.0f;
    // The extra 6 of width and the shift of -1 give 4 beyond the left wall and 2 beyond the right.
    Prop(PrimitiveType::Plane, "Lawn", home, Color(0.56f, 0.76f, 0.46f, 1),
         {(left + right) * 0.5f - 1.0f, -FOUNDATION, HOME_FRONT_Z - LAWN_DEPTH * 0.5f},
         {(right - left + 6.0f) / 10.0f, 1, LAWN_DEPTH / 10.0f});
    // The slab is 0.01 thick and its underside touches the lawn at -FOUNDATION, so its top shows
    // above the grass.
    Prop(PrimitiveType::Box, "Path", home, Color(0.86f, 0.80f, 0.70f, 1), {0, -FOUNDATION + 0.005f, HOME_FRONT_Z - 2.5f},
         {1.4f, 0.01f, 5.0f});
}

// Returns an empty spot; the caller adds the shapes under it and then calls SettlePlaceholder. The
// live list stores a plain pointer, so the object has to outlive that list's use.
GameObject& Placeholder(const char* name, const char* id, Transform& parent, std::vector<const GameObject*>& live) {
    GameObject& placeholder = GameObject::Create(name, &parent);
    placeholder.AddComponent<ReplaceableFurniture>().id = id;
    live.push_back(&placeholder);
    return placeholder;
}

void SettlePlaceholder(GameObject& placeholder) {
    // Call this after the last shape is added, since a part added later is not among those
    // combined.
    StaticBatch::Combine(placeholder);
}

void BuildBedroom(Transform& home, std::vector<const GameObject*>& live) {
    // The left wall is shared because the living room lies on that side; BuildLivingRoom passes
    // false for its own, outer, left wall.
    Transform& room = RoomShell(BEDROOM, home, BEDROOM_X, true, BEDROOM_LOOK);
    Prop(PrimitiveType::Cylinder, "Rug", room, Color(0.93f, 0.80f, 0.76f, 1), {0, 0.01f, 0.35f}, {2.6f, 0.01f, 1.5f});
    Window(room, "Window", {0, 2.4f, BACK_WALL_Z - 0.02f}, {1.3f, 1.1f}, 0);
    Picture(room, "Picture", {1.55f, 2.2f, BACK_WALL_Z - 0.02f}, {0.6f, 0.75f}, Color(0.95f, 0.80f, 0.70f, 1),
            Color(0.55f, 0.62f, 0.86f, 1));
    Nightstand(room, "LeftNightstand", {-NIGHTSTAND_OFFSET, 0, NIGHTSTAND_Z});
    Nightstand(room, "RightNightstand", {NIGHTSTAND_OFFSET, 0, NIGHTSTAND_Z});
    BedsideItems(room, {NIGHTSTAND_OFFSET, NIGHTSTAND_TOP, NIGHTSTAND_Z}, live);

    // The first bed: a bare mattress on the floor with a flat pillow and a thin blanket.
    GameObject& mattress = Placeholder("Mattress", "bed_spot", room, live);
    Transform& m = mattress.transform();
    m.SetLocalPosition({0, 0, BACK_WALL_Z - 1.05f});
    // A box 0.22 high centred at 0.11 has its top at 0.22, the height given to MarkSleepSurface.
    // The pillow (0.255 - 0.035) and the blanket (0.235 - 0.015) rest on it too, so these numbers
    // change together.
    SoftBox("Mattress", m, Color(0.90f, 0.89f, 0.86f, 1), {0, 0.11f, 0}, {1.3f, 0.22f, 1.95f}, 0.07f);
    MarkSleepSurface(m, 0.22f);
    SoftBox("Pillow", m, Color(0.97f, 0.97f, 0.95f, 1), {0, 0.255f, 0.68f}, {0.55f, 0.07f, 0.32f}, 0.03f);
    SoftBox("Blanket", m, Color(0.62f, 0.64f, 0.68f, 1), {0.05f, 0.235f, -0.35f}, {1.2f, 0.03f, 1.05f}, 0.012f,
            {0, 4, 0});
    SettlePlaceholder(mattress);

    // Thin, plain curtains that let the morning in.
    GameObject& curtains = Placeholder("Curtains", "bedroom_curtain_spot", room, live);
    Transform& c = curtains.transform();
    c.SetLocalPosition({0, 0, BACK_WALL_Z - 0.08f});
    Prop(PrimitiveType::Cylinder, "Rod", c, Color(0.85f, 0.85f, 0.85f, 1), {0, 3.08f, 0}, {0.03f, 0.85f, 0.03f},
         {0, 0, 90});
    const Color sheer{0.97f, 0.95f, 0.90f, 1};
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        for (int fold = 0; fold < 2; ++fold) {
            // Two folds a side, at 0.62 and 0.74. Each is 0.13 wide, so neighbours overlap by 0.01
            // and no slit shows between them.
            Prop(PrimitiveType::Cylinder, "Panel", c, sheer, {s * (0.62f + 0.12f * static_cast<float>(fold)), 2.4f, 0},
                 {0.13f, 0.66f, 0.03f});
        }
    }
    SettlePlaceholder(curtains);
}

void BuildLivingRoom(Transform& home, std::vector<const GameObject*>& live) {
    Transform& room = RoomShell(LIVING_ROOM, home, LIVING_ROOM_X, false, LIVING_ROOM_LOOK);
    Prop(PrimitiveType::Cylinder, "Rug", room, Color(0.93f, 0.85f, 0.66f, 1), {0.3f, 0.01f, 1.15f}, {3.0f, 0.01f, 2.2f});
    // A turn of -90 makes the window face into the room from the left wall, the outer one.
    Window(room, "Window", {-(ROOM_HALF_WIDTH - 0.02f), 2.1f, 1.3f}, {1.1f, 1.1f}, -90);
    Picture(room, "Picture", {0.3f, 2.45f, BACK_WALL_Z - 0.02f}, {1.0f, 0.6f}, Color(0.70f, 0.84f, 0.94f, 1),
            Color(0.45f, 0.70f, 0.45f, 1));

    // The coffee table in front of the sofa.
    Transform& table = GameObject::Create("CoffeeTable", &room).transform();
    // COFFEE_TABLE is given in the home's space, so the room's centre is taken off x; z needs no
    // change.
    table.SetLocalPosition({COFFEE_TABLE.x - LIVING_ROOM_X, 0, COFFEE_TABLE.z});
    // 0.03 is half the board's thickness, which puts its upper face exactly at COFFEE_TABLE.y.
    SoftBox("Top", table, Color(0.55f, 0.36f, 0.24f, 1), {0, COFFEE_TABLE.y - 0.03f, 0}, {1.0f, 0.06f, 0.5f}, 0.025f);
    SoftBox("Shelf", table, Color(0.50f, 0.33f, 0.22f, 1), {0, 0.12f, 0}, {0.9f, 0.03f, 0.42f}, 0.012f);
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0) ? -0.44f : 0.44f;
        const float z = (i < 2) ? -0.19f : 0.19f;
        Prop(PrimitiveType::Box, "Leg", table, Color(0.45f, 0.30f, 0.20f, 1), {x, 0.18f, z}, {0.05f, 0.36f, 0.05f});
    }

    // The first seat: an old, sagging bean bag.
    GameObject& beanBag = Placeholder("BeanBag", "sofa_spot", room, live);
    Transform& b = beanBag.transform();
    // Same x as the table, so the seat stays lined up with it if the table is moved sideways.
    b.SetLocalPosition({COFFEE_TABLE.x - LIVING_ROOM_X, 0, 0.6f});
    Prop(PrimitiveType::Sphere, "Bag", b, Color(0.55f, 0.58f, 0.42f, 1), {0, 0.28f, 0}, {0.95f, 0.56f, 0.9f});
    Prop(PrimitiveType::Sphere, "Hollow", b, Color(0.50f, 0.53f, 0.38f, 1), {0, 0.47f, -0.08f}, {0.6f, 0.2f, 0.55f});
    Prop(PrimitiveType::Sphere, "Patch", b, Color(0.66f, 0.60f, 0.45f, 1), {0.3f, 0.28f, -0.28f}, {0.2f, 0.18f, 0.12f},
         {0, 40, 0});
    SettlePlaceholder(beanBag);
}

float ZoneCentre(FurnitureZone zone) {
    switch (zone) {
        case FurnitureZone::Bedroom: return BEDROOM_X;
        case FurnitureZone::LivingRoom: return LIVING_ROOM_X;
        case FurnitureZone::Office: break;
    }
    // Office breaks out of the switch to share this return with any value not listed.
    return OFFICE_X;
}

std::vector<FurnitureZoneCameraData> BuildZoneViews() {
    // Far enough back that a portrait phone's width takes in the room from wall to wall, and looking
    // down enough that the room sits above the shop panel that covers the screen's lower part.
    constexpr Vector3 GLIDE_OFFSET{0, 6.5f, -7.0f};
    constexpr Vector3 GLIDE_ANGLES{40, 0, 0};
    constexpr Vector3 DROP_IN_OFFSET{0, 5.5f, -4.7f};
    constexpr Vector3 DROP_IN_ANGLES{42, 0, 0};
    std::vector<FurnitureZoneCameraData> views;
    const struct {
        FurnitureZone zone;
        const char* name;
    } zones[] = {{FurnitureZone::Office, "OfficeView"},
                 {FurnitureZone::Bedroom, "BedroomView"},
                 {FurnitureZone::LivingRoom, "LivingRoomView"}};
    GameObject& holder = GameObject::Create("ZoneViews");
    for (const auto& z : zones) {
        const Vector3 centre{ZoneCentre(z.zone), 0, 0};
        GameObject& glide = GameObject::Create(z.name, &holder.transform());
        // World positions built from room centres that are local to the home, so they match only
        // while the home stands unturned at the origin.
        glide.transform().SetPosition(centre + GLIDE_OFFSET);
        glide.transform().SetEulerAngles(GLIDE_ANGLES);
        GameObject& dropIn = GameObject::Create(std::string(z.name) + "2", &holder.transform());
        dropIn.transform().SetPosition(centre + DROP_IN_OFFSET);
        dropIn.transform().SetEulerAngles(DROP_IN_ANGLES);
        FurnitureZoneCameraData record;
        record.zone = z.zone;
        record.camTransform = glide.transform();
        record.camTransform2 = dropIn.transform();
        views.push_back(record);
    }
    return views;
}

}  // namespace Velmora::Content
