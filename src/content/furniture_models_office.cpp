// The office's furniture: the lamp, the coffee maker and the second monitor on the desk, the three
// chairs that follow each other at the desk, the wall shelf, the tall fig and the trophy cabinet.
#include <cmath>

#include "content/furniture_model_kit.h"
#include "content/home_zones.h"
#include "kit/palette.h"
#include "kit/props.h"
#include "platform/math/math_util.h"

namespace Velmora::Content {

using namespace Platform;

namespace {

// WALNUT, GRAPHITE and CHROME are each used by several models, so a change to one recolours pieces
// far apart: GRAPHITE alone is in the coffee maker, monitor, ergonomic chair, shelf and filing
// cabinet.
constexpr Color WALNUT{0.42f, 0.27f, 0.18f, 1};
constexpr Color GRAPHITE{0.20f, 0.22f, 0.26f, 1};
constexpr Color CHROME{0.80f, 0.82f, 0.86f, 1};
constexpr Color GOLD{0.98f, 0.78f, 0.30f, 1};
constexpr Color SILVER{0.84f, 0.86f, 0.90f, 1};
constexpr Color BRONZE{0.80f, 0.52f, 0.30f, 1};
constexpr Color CREAM{0.96f, 0.94f, 0.89f, 1};
constexpr Color LAMP_TEAL{0.20f, 0.62f, 0.64f, 1};
constexpr Color LEAF_DARK{0.20f, 0.48f, 0.25f, 1};
constexpr Color LEAF_LIGHT{0.32f, 0.62f, 0.33f, 1};

// The chairs stand where the plain chair stood, turned a little towards the window.
constexpr Vector3 CHAIR_SPOT{-0.2f, 0, 0.55f};
// In degrees. All three chairs take this yaw and CHAIR_SPOT, so they fill the same floor space.
// The overlap test passes over such a pair only when the catalogues link them through their
// replaced furniture.
constexpr float CHAIR_YAW = 12.0f;

// The pose hangs on two points, elbow and head: the arms, the joint and the shade's parent are all
// placed from them, so moving a point keeps the lamp joined up.
void DeskLamp(Transform& m) {
    // Profile points are radius, then height above the part's position. This one starts and ends
    // at radius 0, which closes the base underneath and on top.
    Turned("Base", m, LAMP_TEAL, {0, 0, 0}, {{0, 0}, {0.1f, 0}, {0.1f, 0.025f}, {0.07f, 0.05f}, {0, 0.05f}}, false);
    const Vector3 elbow{0, 0.52f, 0.05f};
    const Vector3 head{-0.3f, 0.64f, -0.32f};
    Beam("LowerArm", m, LAMP_TEAL, {0, 0.04f, 0}, elbow, 0.036f, true);
    Blob("Elbow", m, CHROME, elbow, {0.065f, 0.065f, 0.065f});
    Beam("UpperArm", m, LAMP_TEAL, elbow, head, 0.034f, true);
    // Shade and bulb are children of this tilted object, so one rotation aims both, and their
    // positions are measured from the end of the upper arm, not from the desk.
    Transform& shade = GameObject::Create("Head", &m).transform();
    shade.SetLocalPosition(head);
    shade.SetLocalEulerAngles({28, 0, -22});
    Turned("Shade", shade, LAMP_TEAL, {0, -0.11f, 0},
           {{0.135f, 0}, {0.13f, 0.025f}, {0.075f, 0.14f}, {0.04f, 0.175f}, {0, 0.185f}}, false);
    GameObject& bulb = Rod("Bulb", shade, Palette::LAMP_GLOW, {0, -0.112f, 0}, 0.105f, 0.006f);
    Glow(bulb, Color(0.9f, 0.75f, 0.4f, 1));
}

void CoffeeMaker(Transform& m) {
    const Color red{0.82f, 0.25f, 0.22f, 1};
    SoftBox("Foot", m, GRAPHITE, {0, 0.018f, 0}, {0.26f, 0.036f, 0.28f}, 0.012f);
    SoftBox("Column", m, red, {0, 0.2f, 0.085f}, {0.26f, 0.4f, 0.11f}, 0.03f);
    SoftBox("Hood", m, red, {0, 0.37f, 0.0f}, {0.26f, 0.09f, 0.25f}, 0.03f);
    // Starts at 0.036, the top of the foot (0.018 plus half of 0.036), and stands forward of the
    // column, under the overhanging hood.
    Turned("Carafe", m, Color(0.32f, 0.19f, 0.12f, 1), {0, 0.036f, -0.04f},
           {{0, 0}, {0.065f, 0}, {0.078f, 0.04f}, {0.074f, 0.1f}, {0.052f, 0.15f}, {0.058f, 0.165f}, {0, 0.165f}});
    Rod("Lid", m, GRAPHITE, {0, 0.205f, -0.04f}, 0.06f, 0.02f);
    Block("Handle", m, GRAPHITE, {0.09f, 0.12f, -0.04f}, {0.02f, 0.1f, 0.03f});
    // Centred on the hood's front face, z = -0.25 / 2 = -0.125, so half of the light stands out
    // and can be seen.
    GameObject& light = Blob("Light", m, Palette::MONEY, {0.085f, 0.37f, -0.125f}, {0.028f, 0.028f, 0.01f});
    Glow(light, Color(0.2f, 0.6f, 0.3f, 1));
}

void SecondMonitor(Transform& m) {
    SoftBox("Foot", m, GRAPHITE, {0, 0.01f, 0.02f}, {0.26f, 0.02f, 0.16f}, 0.008f);
    Block("Neck", m, GRAPHITE, {0, 0.17f, 0.05f}, {0.05f, 0.3f, 0.03f});
    SoftBox("Body", m, Palette::SCREEN, {0, 0.43f, 0.01f}, {0.64f, 0.4f, 0.04f}, 0.015f);
    // Layers step towards -z, the viewer's side: the body's face is at -0.01, the screen's at
    // -0.017 and the bars' at -0.0215. Faces at equal depth would flicker against each other.
    GameObject& screen = Block("Screen", m, Color(0.88f, 0.94f, 1.0f, 1), {0, 0.435f, -0.012f}, {0.59f, 0.35f, 0.01f});
    Glow(screen, Color(0.25f, 0.3f, 0.35f, 1));
    // A chart of the week's earnings.
    const Color bars[] = {Palette::NEED_HYGIENE, Palette::MONEY, Palette::ACCENT, Palette::MONEY, Palette::NEED_SOCIAL};
    const float heights[] = {0.1f, 0.16f, 0.12f, 0.22f, 0.18f};
    // Both arrays need an entry for each of the five bars.
    for (int i = 0; i < 5; ++i) {
        const float h = heights[i];
        // Half the height is added to the centre so that every bar stands on the line y = 0.29;
        // the tallest, 0.22, reaches 0.51 and stays below the title.
        GameObject& bar = Block("Bar", m, bars[i], {-0.2f + 0.1f * static_cast<float>(i), 0.29f + h * 0.5f, -0.019f},
                                {0.06f, h, 0.005f});
        Glow(bar, bars[i] * 0.25f);
    }
    Block("Title", m, Palette::SCREEN, {-0.12f, 0.575f, -0.019f}, {0.26f, 0.025f, 0.005f});
}

// The chairs have their backs at -z and face +z, towards the desk, the opposite of the desk pieces
// and cabinets, whose fronts are at -z.
void ChairPadded(Transform& m) {
    const Color fabric{0.20f, 0.56f, 0.54f, 1};
    for (int i = 0; i < 4; ++i) {
        // Parity picks the side and the half of the count picks front or back, so 0 to 3 visit
        // each corner once: 0 gives (-0.27, -0.25) and 3 gives (0.27, 0.25).
        const float x = (i % 2 == 0) ? -0.27f : 0.27f;
        const float z = (i < 2) ? -0.25f : 0.25f;
        Block("Leg", m, WALNUT, {x, 0.25f, z}, {0.05f, 0.5f, 0.05f});
    }
    Block("Apron", m, WALNUT, {0, 0.5f, 0}, {0.62f, 0.07f, 0.6f});
    SoftBox("Seat", m, fabric, {0, 0.6f, 0}, {0.66f, 0.13f, 0.64f}, 0.05f);
    for (int side = -1; side <= 1; side += 2) {
        // Posts, back cushion and top rail share the -6 degree tilt; change them together or the
        // cushion will cut through its frame.
        Block("Post", m, WALNUT, {0.29f * static_cast<float>(side), 0.94f, -0.29f}, {0.05f, 0.84f, 0.05f}, {-6, 0, 0});
    }
    SoftBox("Back", m, fabric, {0, 1.04f, -0.28f}, {0.54f, 0.5f, 0.1f}, 0.045f, {-6, 0, 0});
    Block("TopRail", m, WALNUT, {0, 1.34f, -0.32f}, {0.63f, 0.05f, 0.05f}, {-6, 0, 0});
}

// Five spokes with casters round a hub, as office chairs stand.
void StarBase(Transform& m, Color spokes, float reach) {
    Rod("Hub", m, spokes, {0, 0.1f, 0}, 0.06f, 0.06f);
    for (int i = 0; i < 5; ++i) {
        // Spokes are 72 degrees apart starting at 18, so the second, at 90, points straight along
        // +z. The cosine and sine need radians.
        const float a = (static_cast<float>(i) * 72.0f + 18.0f) * Deg2Rad;
        const Vector3 tip{std::cos(a) * reach, 0.07f, std::sin(a) * reach};
        Beam("Spoke", m, spokes, {0, 0.1f, 0}, tip, 0.05f);
        // A centre at 0.035 with a height of 0.07 puts the casters' undersides at y = 0, the floor
        // level the chair is pivoted on.
        Blob("Caster", m, Color(0.12f, 0.12f, 0.14f, 1), {tip.x, 0.035f, tip.z}, {0.07f, 0.07f, 0.05f});
    }
}

void ChairErgonomic(Transform& m) {
    const Color fabric{0.18f, 0.45f, 0.66f, 1};
    const Color mesh{0.33f, 0.38f, 0.47f, 1};
    StarBase(m, GRAPHITE, 0.33f);
    // The rod is placed by its middle: 0.32 plus half of 0.4 ends at 0.52, the underside of the
    // seat.
    Rod("Lift", m, CHROME, {0, 0.32f, 0}, 0.03f, 0.4f);
    SoftBox("Seat", m, fabric, {0, 0.57f, 0}, {0.6f, 0.1f, 0.58f}, 0.045f);
    Beam("Spine", m, GRAPHITE, {0, 0.56f, -0.22f}, {0, 0.84f, -0.34f}, 0.06f);
    SoftBox("BackFrame", m, GRAPHITE, {0, 1.06f, -0.35f}, {0.56f, 0.6f, 0.05f}, 0.04f, {-8, 0, 0});
    // Same centre and tilt as the frame but 0.006 thicker, so the mesh shows on both faces, and
    // smaller, which leaves a 0.045 border of frame all round.
    SoftBox("Mesh", m, mesh, {0, 1.06f, -0.35f}, {0.47f, 0.51f, 0.056f}, 0.03f, {-8, 0, 0});
    SoftBox("Lumbar", m, fabric, {0, 0.9f, -0.31f}, {0.42f, 0.11f, 0.05f}, 0.025f, {-8, 0, 0});
    Beam("Neck", m, GRAPHITE, {0, 1.34f, -0.39f}, {0, 1.42f, -0.4f}, 0.04f);
    SoftBox("Headrest", m, fabric, {0, 1.46f, -0.41f}, {0.32f, 0.12f, 0.06f}, 0.03f, {-8, 0, 0});
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.33f * static_cast<float>(side);
        Block("ArmPost", m, GRAPHITE, {x, 0.7f, -0.06f}, {0.04f, 0.22f, 0.04f});
        SoftBox("ArmPad", m, GRAPHITE, {x, 0.82f, -0.02f}, {0.08f, 0.04f, 0.3f}, 0.018f);
    }
}

void ChairExecutive(Transform& m) {
    const Color leather{0.50f, 0.19f, 0.16f, 1};
    const Color seam{0.40f, 0.14f, 0.12f, 1};
    StarBase(m, CHROME, 0.36f);
    Rod("Lift", m, CHROME, {0, 0.32f, 0}, 0.035f, 0.4f);
    SoftBox("Seat", m, leather, {0, 0.6f, 0}, {0.7f, 0.16f, 0.66f}, 0.07f);
    SoftBox("Back", m, leather, {0, 1.08f, -0.34f}, {0.68f, 0.8f, 0.16f}, 0.07f, {-8, 0, 0});
    SoftBox("BackPanel", m, seam, {0, 1.06f, -0.42f}, {0.56f, 0.64f, 0.02f}, 0.008f, {-8, 0, 0});
    SoftBox("HeadRoll", m, leather, {0, 1.52f, -0.41f}, {0.58f, 0.2f, 0.17f}, 0.08f, {-8, 0, 0});
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.41f * static_cast<float>(side);
        // Scaling x by 0.9 keeps its sign, so both supports lean outward as they rise, from 0.369
        // to 0.41 on the right.
        Beam("ArmSupport", m, CHROME, {x * 0.9f, 0.6f, 0.06f}, {x, 0.74f, 0.02f}, 0.035f, true);
        SoftBox("Arm", m, leather, {x, 0.8f, -0.06f}, {0.13f, 0.14f, 0.56f}, 0.05f);
    }
}

void WallShelf(Transform& m) {
    // The base is the lower board's back edge on the wall.
    for (float y : {0.0f, 0.42f}) {
        // Here y is a board's underside, so the tops lie at 0.05 and 0.47, the heights the things
        // on the shelf are placed from. Everything reaches out from the wall towards -z.
        SoftBox("Board", m, WALNUT, {0, y + 0.025f, -0.13f}, {1.3f, 0.05f, 0.26f}, 0.012f);
    }
    for (int side = -1; side <= 1; side += 2) {
        // The sides hang 0.025 below the base (0.235 - 0.26). The test allows less than 0.03 below
        // the pivot, so they can hardly go lower.
        Block("Side", m, GRAPHITE, {0.665f * static_cast<float>(side), 0.235f, -0.13f}, {0.03f, 0.52f, 0.24f});
    }
    const Color spines[] = {Palette::NEED_HEALTH, Color(0.95f, 0.80f, 0.35f, 1), Palette::NEED_HYGIENE,
                            Color(0.30f, 0.36f, 0.55f, 1), Palette::NEED_SOCIAL, Color(0.92f, 0.90f, 0.84f, 1),
                            Palette::MONEY};
    float x = -0.58f;
    for (int i = 0; i < 7; ++i) {
        // Widths and heights cycle in different orders, 0.06, 0.075, 0.09 against 0.26, 0.32,
        // 0.29, so the row looks uneven yet is the same on every run.
        const float w = 0.06f + 0.015f * static_cast<float>(i % 3);
        const float h = 0.26f + 0.03f * static_cast<float>((i * 2) % 3);
        Block("Book", m, spines[i], {x + w * 0.5f, 0.05f + h * 0.5f, -0.13f}, {w, h, 0.19f});
        // x is the left edge of the next book. After seven it is -0.028, and the leaning book is
        // placed from there, so adding or widening books pushes it towards the pot.
        x += w + 0.006f;
    }
    Block("LeaningBook", m, Color(0.85f, 0.45f, 0.30f, 1), {x + 0.09f, 0.05f + 0.13f, -0.13f}, {0.06f, 0.28f, 0.18f},
          {0, 0, -24});
    Turned("Pot", m, CREAM, {0.42f, 0.05f, -0.13f}, {{0, 0}, {0.06f, 0}, {0.08f, 0.11f}, {0, 0.11f}}, false);
    Blob("Succulent", m, LEAF_LIGHT, {0.42f, 0.2f, -0.13f}, {0.16f, 0.12f, 0.16f});
    Blob("Sprout", m, LEAF_DARK, {0.45f, 0.26f, -0.13f}, {0.07f, 0.12f, 0.07f});
    // The upper board: a stack of books lying down, a photo and a globe.
    const Color stack[] = {Color(0.30f, 0.36f, 0.55f, 1), Palette::ACCENT, CREAM};
    for (int i = 0; i < 3; ++i) {
        // Each book lies 0.05 above the last and is 0.045 thick, so they don't cut into each
        // other; each is also 0.03 shorter and turned 6 degrees further.
        Block("FlatBook", m, stack[i], {-0.4f, 0.47f + 0.035f + 0.05f * static_cast<float>(i), -0.13f},
              {0.3f - 0.03f * static_cast<float>(i), 0.045f, 0.2f}, {0, 6.0f * static_cast<float>(i), 0});
    }
    Block("PhotoFrame", m, GRAPHITE, {0.05f, 0.6f, -0.1f}, {0.22f, 0.26f, 0.02f}, {-10, 0, 0});
    Block("Photo", m, Color(0.62f, 0.80f, 0.92f, 1), {0.05f, 0.6f, -0.113f}, {0.17f, 0.2f, 0.01f}, {-10, 0, 0});
    Rod("GlobeStand", m, WALNUT, {0.42f, 0.49f, -0.13f}, 0.05f, 0.04f);
    Beam("GlobeAxis", m, GOLD, {0.42f, 0.5f, -0.13f}, {0.42f, 0.72f, -0.13f}, 0.012f, true);
    Blob("Globe", m, Palette::NEED_HYGIENE, {0.42f, 0.61f, -0.13f}, {0.17f, 0.17f, 0.17f});
    // Its centre lies inside the globe, about 0.073 from the middle against a radius of 0.085, so
    // only the outer part breaks the surface as a patch.
    Blob("Land", m, Palette::PLANT, {0.39f, 0.64f, -0.19f}, {0.08f, 0.07f, 0.05f});
}

void BigPlant(Transform& m) {
    Turned("Pot", m, CREAM, {0, 0, 0}, {{0, 0}, {0.19f, 0}, {0.25f, 0.48f}, {0.27f, 0.5f}, {0.27f, 0.54f}, {0, 0.54f}},
           false);
    // Follows the pot's slope just outside it: the pot's radius is about 0.2025 at height 0.1 and
    // 0.21 at 0.16, against 0.204 and 0.214 here. Reshaping the pot means refitting the band.
    Turned("Band", m, Color(0.86f, 0.66f, 0.36f, 1), {0, 0.1f, 0}, {{0.204f, 0}, {0.214f, 0.06f}}, false);
    Rod("Soil", m, Color(0.36f, 0.25f, 0.18f, 1), {0, 0.54f, 0}, 0.25f, 0.02f);
    const Color bark{0.45f, 0.32f, 0.22f, 1};
    Beam("Trunk", m, bark, {0, 0.5f, 0}, {0.04f, 1.9f, 0.02f}, 0.05f, true);
    // Broad leaves up the trunk, each turned out and tipped down a little, in two greens.
    for (int i = 0; i < 15; ++i) {
        // Dividing by 14, one less than the leaf count, makes t run from exactly 0 at the lowest
        // leaf to 1 at the highest.
        const float t = static_cast<float>(i) / 14.0f;
        const float y = 0.95f + 1.4f * t;
        // 137.5 degrees is 55/144 of a turn, so directions would first repeat after 144 leaves and
        // none of these fifteen sits straight above another.
        const float around = static_cast<float>(i) * 137.5f;
        const float a = around * Deg2Rad;
        const float out = 0.2f - 0.06f * t;
        const Vector3 centre{0.02f + std::cos(a) * out, y, std::sin(a) * out};
        const float length = 0.42f - 0.12f * t;
        // A yaw of 90 - around turns the leaf's long z axis to point away from the trunk. The
        // pitch runs from 18 to -12 degrees, changing sign at t = 0.6.
        Blob("Leaf", m, (i % 2 == 0) ? LEAF_DARK : LEAF_LIGHT, centre, {length * 0.62f, 0.035f, length},
             {18.0f - 30.0f * t, 90.0f - around, 0});
    }
    Blob("TopLeaf", m, LEAF_LIGHT, {0.04f, 2.4f, 0.02f}, {0.16f, 0.26f, 0.12f});
}

// A gold cup on a stem, its bowl open at the top.
void Cup(Transform& m, const char* name, Color metal, Vector3 at, float scale) {
    std::vector<Vector2> profile = {{0, 0},         {0.08f, 0},     {0.08f, 0.03f}, {0.045f, 0.045f}, {0.02f, 0.07f},
                                    {0.02f, 0.14f}, {0.05f, 0.16f}, {0.1f, 0.22f},  {0.11f, 0.3f}};
    // Radius and height scale alike, and the handles use the same factor, so they stay on the
    // bowl. At 1.5 the rim has radius 0.165 and height 0.45, with the foot still at the given
    // point.
    for (Vector2& p : profile) p = p * scale;
    Turned(name, m, metal, at, profile);
    for (int side = -1; side <= 1; side += 2) {
        Blob("CupHandle", m, metal, at + Vector3(0.11f * scale * static_cast<float>(side), 0.24f * scale, 0),
             Vector3(0.05f, 0.1f, 0.02f) * scale);
    }
}

void Medal(Transform& m, Color metal, Color ribbon, Vector3 at) {
    // The ribbon spans 0.01 to 0.13 above the disc's centre and lies slightly behind its front
    // face, so the disc covers the lower end.
    Block("Ribbon", m, ribbon, at + Vector3(0, 0.07f, 0.005f), {0.05f, 0.12f, 0.005f});
    Rod("Medal", m, metal, at, 0.045f, 0.012f, {90, 0, 0});
}

void TrophyCabinet(Transform& m) {
    // Built facing -z: a low display cabinet 1.3 wide and 0.45 deep, its back on the wall behind it, the
    // best cups on top where a look from above finds them, medals behind its glass doors and two
    // certificates framed on the wall over it.
    const Color dark{0.32f, 0.20f, 0.14f, 1};
    Block("Plinth", m, dark, {0, 0.04f, 0}, {1.26f, 0.08f, 0.42f});
    SoftBox("Body", m, WALNUT, {0, 0.45f, 0}, {1.3f, 0.74f, 0.45f}, 0.02f);
    // Set forward by 0.015 so that the extra depth overhangs only the front; the back stays level
    // with the body's at 0.225. Its upper face, 0.845 + 0.025, must agree with TOP.
    SoftBox("Top", m, WALNUT, {0, 0.845f, -0.015f}, {1.36f, 0.05f, 0.48f}, 0.015f);
    const Color medals[] = {SILVER, GOLD, BRONZE};
    const Color ribbons[] = {Palette::NEED_HYGIENE, Palette::NEED_HEALTH, Palette::MONEY};
    for (int i = 0; i < 3; ++i) {
        const float x = -0.42f + 0.42f * static_cast<float>(i);
        // From the body's face at -0.225 the fronts step out: frame -0.234, display -0.241, medal
        // -0.256. A part moved back past the one behind it disappears.
        Block("DoorFrame", m, dark, {x, 0.46f, -0.228f}, {0.38f, 0.58f, 0.012f});
        GameObject& panel = Block("Display", m, Color(0.96f, 0.92f, 0.84f, 1), {x, 0.46f, -0.236f}, {0.31f, 0.5f, 0.01f});
        Glow(panel, Color(0.15f, 0.13f, 0.08f, 1));
        Medal(m, medals[i], ribbons[i], {x, 0.42f, -0.25f});
        Blob("Knob", m, GOLD, {x + 0.15f, 0.46f, -0.24f}, {0.03f, 0.03f, 0.02f});
    }
    // On top: a silver cup, a star, the big gold cup and a plaque leaning on the wall.
    constexpr float TOP = 0.87f;
    Cup(m, "SilverCup", SILVER, {-0.47f, TOP, -0.02f}, 0.95f);
    Rod("StarStand", m, dark, {-0.2f, TOP + 0.03f, -0.02f}, 0.07f, 0.06f);
    Block("StarPost", m, GOLD, {-0.2f, TOP + 0.1f, -0.02f}, {0.025f, 0.1f, 0.025f});
    for (int i = 0; i < 5; ++i) {
        // All five bars cross at one centre and show at both ends, so turns of 72 degrees give ten
        // tips, 36 degrees apart.
        Block("StarPoint", m, GOLD, {-0.2f, TOP + 0.24f, -0.03f}, {0.06f, 0.24f, 0.03f}, {0, 0, 72.0f * static_cast<float>(i)});
    }
    Cup(m, "BigCup", GOLD, {0.1f, TOP, -0.03f}, 1.5f);
    Block("Plaque", m, dark, {0.46f, TOP + 0.17f, 0.12f}, {0.3f, 0.34f, 0.03f}, {-12, 0, 0});
    Block("PlaquePlate", m, GOLD, {0.46f, TOP + 0.17f, 0.102f}, {0.22f, 0.18f, 0.01f}, {-12, 0, 0});
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.32f * static_cast<float>(side);
        // The wall is at z = 0.225 in this model's space, and the frame's back reaches 0.223, just
        // short of it. Paper, then seal and lines, step forward from there.
        Block("Certificate", m, dark, {x, 1.52f, 0.208f}, {0.38f, 0.46f, 0.03f});
        Block("Paper", m, CREAM, {x, 1.52f, 0.19f}, {0.3f, 0.38f, 0.01f});
        Blob("Seal", m, GOLD, {x + 0.07f, 1.42f, 0.183f}, {0.07f, 0.07f, 0.01f});
        Block("Line", m, Palette::TEXT_DARK, {x - 0.02f, 1.6f, 0.183f}, {0.2f, 0.02f, 0.005f});
        Block("Line", m, Palette::TEXT_DARK, {x - 0.02f, 1.55f, 0.183f}, {0.16f, 0.015f, 0.005f});
    }
}

// Three drawers of grey steel with chrome pulls and paper labels, a tray of letters on top.
void FilingCabinet(Transform& m) {
    const Color steel{0.58f, 0.64f, 0.70f, 1};
    SoftBox("Body", m, steel, {0, 0.55f, 0}, {0.5f, 1.1f, 0.6f}, 0.02f);
    for (int i = 0; i < 3; ++i) {
        // Drawers 0.3 high at steps of 0.34 leave gaps of 0.04; the centres are 0.22, 0.56 and
        // 0.9, and the top edge, 1.05, stays within the 1.1 body.
        const float y = 0.22f + 0.34f * static_cast<float>(i);
        Block("Drawer", m, Color(0.66f, 0.72f, 0.78f, 1), {0, y, -0.302f}, {0.44f, 0.3f, 0.01f});
        Block("Pull", m, CHROME, {0, y + 0.05f, -0.318f}, {0.16f, 0.025f, 0.025f});
        Block("Label", m, CREAM, {0, y - 0.05f, -0.309f}, {0.12f, 0.05f, 0.005f});
    }
    Block("Tray", m, GRAPHITE, {0, 1.13f, 0}, {0.36f, 0.05f, 0.28f});
    Block("Letters", m, CREAM, {0, 1.16f, 0}, {0.3f, 0.03f, 0.22f}, {0, 6, 0});
}

}  // namespace

// Each entry gives the world position of the model's base, a yaw in degrees and the builder. The
// names must match the catalogues' template names exactly: the tests fail on a catalogue name
// without a model and on a model no catalogue names.
void RegisterOfficeModels() {
    RegisterFurnitureModel("desk_lamp", {{1.1f, DESK_TOP, 2.0f}, 0, DeskLamp});
    RegisterFurnitureModel("coffee_maker", {{0.9f, DESK_TOP, 1.74f}, -10, CoffeeMaker});
    RegisterFurnitureModel("second_monitor", {{-0.86f, DESK_TOP, 1.9f}, -25, SecondMonitor});
    RegisterFurnitureModel("chair_padded", {CHAIR_SPOT, CHAIR_YAW, ChairPadded});
    RegisterFurnitureModel("chair_ergonomic", {CHAIR_SPOT, CHAIR_YAW, ChairErgonomic});
    RegisterFurnitureModel("chair_executive", {CHAIR_SPOT, CHAIR_YAW, ChairExecutive});
    // The shelf's back edge is its own z = 0, so it goes right on the wall's plane with no offset
    // for depth.
    RegisterFurnitureModel("wall_shelf", {{-1.3f, 1.75f, BACK_WALL_Z}, 0, WallShelf});
    RegisterFurnitureModel("big_plant", {{-1.75f, 0, 1.9f}, 0, BigPlant});
    // A yaw of -90 turns the drawers towards +x, into the room. The offset is half the 0.6 depth
    // plus 0.01 of clearance from the wall.
    RegisterFurnitureModel("filing_cabinet", {{OFFICE_X - ROOM_HALF_WIDTH + 0.31f, 0, 0.2f}, -90, FilingCabinet});
    // Turned the other way for the opposite wall. The offset is exactly half the 0.45 depth, so a
    // deeper body needs a larger one or it enters the wall.
    RegisterFurnitureModel("trophy_cabinet", {{OFFICE_X + ROOM_HALF_WIDTH - 0.225f, 0, 1.15f}, 90, TrophyCabinet});
}

}  // namespace Velmora::Content
