// The bedroom's furniture: the two beds that follow the mattress against the back wall, the lamp on
// the left nightstand, the wardrobe, the towel ladder, the blackout curtains, the reading corner and
// the vanity.
#include <cmath>

#include "content/furniture_model_kit.h"
#include "content/home_zones.h"
#include "kit/palette.h"
#include "platform/math/math_util.h"

namespace Velmora::Content {

using namespace Platform;

namespace {

// These colours belong to this file alone, through the unnamed namespace. The living room has its
// own OAK, WALNUT and so on with slightly different numbers, so a change here leaves that room's
// wood as it is.
constexpr Color OAK{0.76f, 0.57f, 0.40f, 1};
constexpr Color WALNUT{0.36f, 0.24f, 0.18f, 1};
constexpr Color LINEN{0.97f, 0.96f, 0.94f, 1};
constexpr Color GOLD{0.96f, 0.78f, 0.36f, 1};
constexpr Color CREAM{0.95f, 0.93f, 0.88f, 1};

void ComfyBed(Transform& m) {
    // The base is the middle of the headboard's foot, on the wall; the bed runs out towards -z.
    SoftBox("Frame", m, OAK, {0, 0.24f, -1.06f}, {1.56f, 0.28f, 2.08f}, 0.04f);
    // The parity of i picks the side and i < 2 picks the row by the wall, so i = 0 to 3 gives
    // (-0.72, -0.1), (0.72, -0.1), (-0.72, -2.0), (0.72, -2.0). Each leg is 0.1 tall around 0.05
    // and so ends where the frame's underside begins, at 0.24 - 0.14 = 0.10.
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0) ? -0.72f : 0.72f;
        const float z = (i < 2) ? -0.1f : -2.0f;
        Rod("Leg", m, OAK, {x, 0.05f, z}, 0.04f, 0.1f);
    }
    // Fills 0.38 to 0.60 in height: its underside is the frame's top and its upper face is the 0.6
    // given to MarkSleepSurface below. Move or thicken the mattress and that number has to follow.
    SoftBox("Mattress", m, LINEN, {0, 0.49f, -1.04f}, {1.46f, 0.22f, 1.96f}, 0.08f);
    // On the piece, not its model: the model grows in when bought, the bed top is where it ends up.
    MarkSleepSurface(*m.Parent(), 0.6f);
    // Sinks 0.04 into the mattress and is 0.03 wider on each side, so it reads as draped over it
    // rather than balanced on top.
    SoftBox("Duvet", m, Color(0.94f, 0.60f, 0.52f, 1), {0, 0.62f, -1.36f}, {1.52f, 0.12f, 1.38f}, 0.06f);
    // Covers the duvet's upper edge at z = -0.67 by spanning -0.72 to -0.52, and tops out at
    // 0.695, just above the duvet's 0.68, so that the linen shows.
    SoftBox("Fold", m, LINEN, {0, 0.63f, -0.62f}, {1.5f, 0.13f, 0.2f}, 0.06f);
    for (int side = -1; side <= 1; side += 2) {
        SoftBox("Pillow", m, LINEN, {0.36f * static_cast<float>(side), 0.68f, -0.3f}, {0.62f, 0.15f, 0.36f}, 0.07f,
                {-15, 0, 0});
    }
    SoftBox("Headboard", m, OAK, {0, 0.625f, -0.06f}, {1.6f, 0.95f, 0.1f}, 0.05f);
    // Set 0.02 into the headboard, whose front is at z = -0.11, and 0.04 proud of it, so no two
    // faces share a plane and flicker.
    SoftBox("Padding", m, Color(0.93f, 0.78f, 0.66f, 1), {0, 0.8f, -0.12f}, {1.4f, 0.5f, 0.06f}, 0.03f);
}

// Stands on the same base as ComfyBed and keeps its layout, with the wall at z = 0 and the foot
// towards -z, but is wider and has its own heights. A change to one bed does not carry over to the
// other.
void KingBed(Transform& m) {
    const Color velvet{0.22f, 0.28f, 0.50f, 1};
    const Color teal{0.16f, 0.44f, 0.52f, 1};
    const Color mustard{0.93f, 0.70f, 0.30f, 1};
    Block("Plinth", m, Color(0.16f, 0.13f, 0.12f, 1), {0, 0.03f, -1.12f}, {1.9f, 0.06f, 2.0f});
    // Overhangs the dark plinth by 0.09 on each side and 0.1 at each end, and starts at 0.05 while
    // the plinth ends at 0.06, so the bed seems to float with no gap between the two.
    SoftBox("Base", m, WALNUT, {0, 0.2f, -1.12f}, {2.08f, 0.3f, 2.2f}, 0.05f);
    SoftBox("Mattress", m, LINEN, {0, 0.48f, -1.1f}, {1.98f, 0.26f, 2.08f}, 0.09f);
    // The mattress top, 0.48 + 0.13 = 0.61. It goes on the parent for the same reason as in
    // ComfyBed, so this function needs a model that has a parent, as BuildRoomObject gives it.
    MarkSleepSurface(*m.Parent(), 0.61f);
    SoftBox("Duvet", m, teal, {0, 0.63f, -1.42f}, {2.04f, 0.14f, 1.5f}, 0.07f);
    SoftBox("Fold", m, LINEN, {0, 0.64f, -0.6f}, {2.02f, 0.15f, 0.22f}, 0.07f);
    SoftBox("Throw", m, mustard, {0, 0.72f, -1.85f}, {2.1f, 0.05f, 0.5f}, 0.02f);
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        SoftBox("Pillow", m, LINEN, {0.46f * s, 0.75f, -0.26f}, {0.82f, 0.2f, 0.3f}, 0.09f, {-18, 0, 0});
        // The sign s mirrors both the place and the roll, so the cushions tilt opposite ways, by
        // -4 and 4 degrees. Their z of -0.5 puts them in front of the pillows at -0.26.
        SoftBox("Cushion", m, side < 0 ? mustard : teal, {0.32f * s, 0.74f, -0.5f}, {0.45f, 0.22f, 0.14f}, 0.06f,
                {-12, 0, 4 * s});
    }
    SoftBox("Headboard", m, velvet, {0, 0.72f, -0.07f}, {2.2f, 1.35f, 0.14f}, 0.06f);
    // Buttoned like a chesterfield.
    for (int row = 0; row < 3; ++row) {
        // Rows 0 and 2 run from -0.85 to 0.85 in steps of 0.34. Row 1 is shifted by half a step,
        // 0.17, which staggers the buttons into a diamond pattern.
        for (int col = 0; col < 6; ++col) {
            const float x = -0.85f + 0.34f * static_cast<float>(col) + (row % 2 == 1 ? 0.17f : 0.0f);
            // Drops the sixth button of the shifted row, which would land at x = 1.02 and break
            // the symmetry. That leaves 6, 5 and 6 buttons, with the middle row running from -0.68
            // to 0.68.
            if (x > 0.9f) continue;
            Blob("Button", m, Color(0.15f, 0.19f, 0.36f, 1), {x, 0.9f + 0.18f * static_cast<float>(row), -0.142f},
                 {0.045f, 0.045f, 0.02f});
        }
    }
}

void BedsideLamp(Transform& m) {
    // The profile is a list of radius and height pairs from the foot up. It starts and ends at
    // radius 0, which closes the shape below and above; the belly is widest, 0.11, at height 0.12.
    Turned("Base", m, Color(0.30f, 0.56f, 0.76f, 1), {0, 0, 0},
           {{0, 0}, {0.07f, 0}, {0.1f, 0.06f}, {0.11f, 0.12f}, {0.08f, 0.2f}, {0.03f, 0.24f}, {0.03f, 0.27f}, {0, 0.27f}});
    // Runs from 0.26 to 0.36, so it starts just inside the base, which ends at 0.27, and finishes
    // inside the shade, which begins at 0.3.
    Rod("Stem", m, GOLD, {0, 0.31f, 0}, 0.012f, 0.1f);
    // This profile starts away from the axis, at radius 0.16, so the shade has no disc underneath;
    // its last pair closes the top.
    GameObject& shade = Turned("Shade", m, Color(1.0f, 0.95f, 0.82f, 1), {0, 0.3f, 0},
                               {{0.16f, 0}, {0.11f, 0.22f}, {0, 0.22f}}, false);
    Glow(shade, Color(0.55f, 0.42f, 0.22f, 1));
}

void Wardrobe(Transform& m) {
    const Color body{0.95f, 0.93f, 0.88f, 1};
    const Color inset{0.80f, 0.82f, 0.93f, 1};
    Block("Base", m, OAK, {0, 0.04f, 0}, {0.76f, 0.08f, 0.56f});
    SoftBox("Body", m, body, {0, 1.155f, 0}, {0.78f, 2.15f, 0.58f}, 0.02f);
    Block("Crown", m, OAK, {0, 2.26f, -0.01f}, {0.8f, 0.07f, 0.6f});
    // The front is built in thin layers, each a little further towards -z: body at -0.29, door at
    // -0.297, panels at -0.303. Keep that order when moving one, or a layer disappears behind the
    // next or flickers against it.
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.19f * static_cast<float>(side);
        Block("Door", m, Color(0.98f, 0.97f, 0.93f, 1), {x, 1.155f, -0.292f}, {0.37f, 2.0f, 0.01f});
        Block("UpperPanel", m, inset, {x, 1.6f, -0.299f}, {0.27f, 0.85f, 0.008f});
        Block("LowerPanel", m, inset, {x, 0.62f, -0.299f}, {0.27f, 0.8f, 0.008f});
        // At x = 0.035 from the middle the handle sits on the strip of door inside the panels,
        // which start at 0.055, so both handles meet at the centre like those of a double door.
        Block("Handle", m, GOLD, {0.035f * static_cast<float>(side), 1.15f, -0.31f}, {0.02f, 0.22f, 0.025f});
    }
    // Stands on the crown, whose top is 2.26 + 0.035 = 2.295. The lid is 0.01 wider in radius and
    // overlaps the box's upper edge.
    Rod("HatBox", m, Color(0.93f, 0.66f, 0.70f, 1), {0.1f, 2.385f, 0}, 0.16f, 0.18f);
    Rod("HatBoxLid", m, Color(0.97f, 0.80f, 0.82f, 1), {0.1f, 2.47f, 0}, 0.17f, 0.03f);
}

void TowelRack(Transform& m) {
    // A ladder leaning on the wall: its feet at the base, its top against the wall behind.
    constexpr float HEIGHT = 1.55f;
    // Tied to the place in RegisterBedroomModels: the feet stand 0.18 from the wall, so the rails'
    // upper ends stop 0.03 short of it, which leaves room for half their thickness.
    constexpr float LEAN = 0.15f;
    const Color wood{0.80f, 0.62f, 0.45f, 1};
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.25f * static_cast<float>(side);
        Beam("Rail", m, wood, {x, 0, 0}, {x, HEIGHT, LEAN}, 0.045f);
    }
    for (int i = 1; i <= 5; ++i) {
        // The share of the way up the rail. Scaling HEIGHT and LEAN by the same t keeps each rung
        // on the sloping line; the third, at t = 0.51, is about 0.79 high and 0.077 back.
        const float t = 0.17f * static_cast<float>(i);
        Beam("Rung", m, wood, {-0.25f, HEIGHT * t, LEAN * t}, {0.25f, HEIGHT * t, LEAN * t}, 0.03f, true);
    }
    // A bath towel over the third rung and a hand towel over the fifth, each hanging both sides.
    const Color blue{0.45f, 0.72f, 0.92f, 1};
    const Color peach{0.97f, 0.78f, 0.66f, 1};
    // Must equal 0.17 * 3 and 0.17 * 5 from the rung loop, or the towels hang in the air.
    const float t3 = 0.51f, t5 = 0.85f;
    SoftBox("Towel", m, blue, {0, HEIGHT * t3 - 0.24f, LEAN * t3 - 0.04f}, {0.4f, 0.5f, 0.025f}, 0.01f, {-6, 0, 0});
    SoftBox("TowelBack", m, blue, {0, HEIGHT * t3 - 0.12f, LEAN * t3 + 0.03f}, {0.4f, 0.26f, 0.02f}, 0.008f, {-6, 0, 0});
    Block("Stripe", m, LINEN, {0, HEIGHT * t3 - 0.38f, LEAN * t3 - 0.056f}, {0.4f, 0.04f, 0.01f}, {-6, 0, 0});
    SoftBox("HandTowel", m, peach, {0, HEIGHT * t5 - 0.16f, LEAN * t5 - 0.04f}, {0.32f, 0.32f, 0.022f}, 0.01f,
            {-6, 0, 0});
    SoftBox("HandTowelBack", m, peach, {0, HEIGHT * t5 - 0.08f, LEAN * t5 + 0.03f}, {0.32f, 0.16f, 0.02f}, 0.008f,
            {-6, 0, 0});
}

void BlackoutCurtains(Transform& m) {
    // The base is the middle of the drapes' hem; the rod runs above the window.
    const Color navy{0.17f, 0.22f, 0.42f, 1};
    const Color navyLight{0.22f, 0.28f, 0.50f, 1};
    Beam("Rod", m, GOLD, {-1.12f, 1.5f, 0}, {1.12f, 1.5f, 0}, 0.04f, true);
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        Blob("Finial", m, GOLD, {1.15f * s, 1.5f, 0}, {0.08f, 0.08f, 0.08f});
        for (int fold = 0; fold < 4; ++fold) {
            // Uses Kit::Prop directly since Rod can only make a circular section, and this one is
            // flattened to 0.15 by 0.09. The size's height is half the real one, so 0.72 gives a
            // drape 1.44 tall from the hem up. Folds are 0.12 apart and 0.15 wide, so neighbours
            // overlap.
            Kit::Prop(PrimitiveType::Cylinder, "Fold", m, fold % 2 == 0 ? navy : navyLight,
                      {s * (0.6f + 0.12f * static_cast<float>(fold)), 0.72f, 0}, {0.15f, 0.72f, 0.09f});
        }
        Block("TieBack", m, GOLD, {s * 0.78f, 0.55f, -0.01f}, {0.52f, 0.05f, 0.11f});
    }
    // Spans 1.27 to 1.53 in height, hiding the tops of the folds at 1.44 and the middle of the rod
    // at 1.5, while the rod's ends and finials stick out past it.
    SoftBox("Valance", m, navy, {0, 1.4f, -0.02f}, {2.1f, 0.26f, 0.08f}, 0.03f);
}

void ReadingChair(Transform& m) {
    const Color mustard{0.90f, 0.66f, 0.28f, 1};
    const Color mustardLight{0.95f, 0.74f, 0.36f, 1};
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0) ? -0.32f : 0.32f;
        const float z = (i < 2) ? -0.3f : 0.3f;
        // The foot is spread outwards by 8 percent. It ends at 0.012 rather than 0 because a
        // tilted beam has a square end, one corner of which hangs lower than the end point.
        Beam("Leg", m, WALNUT, {x, 0.13f, z}, {x * 1.08f, 0.012f, z * 1.08f}, 0.045f);
    }
    SoftBox("Base", m, mustard, {0, 0.25f, 0}, {0.82f, 0.26f, 0.8f}, 0.06f);
    SoftBox("Seat", m, mustardLight, {0, 0.43f, -0.04f}, {0.6f, 0.13f, 0.62f}, 0.05f);
    SoftBox("Back", m, mustard, {0, 0.74f, 0.31f}, {0.82f, 0.72f, 0.2f}, 0.08f, {8, 0, 0});
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.36f * static_cast<float>(side);
        SoftBox("Wing", m, mustard, {x, 0.93f, 0.2f}, {0.12f, 0.38f, 0.3f}, 0.05f);
        SoftBox("Arm", m, mustard, {x, 0.5f, -0.02f}, {0.14f, 0.26f, 0.72f}, 0.06f);
    }
    SoftBox("Pillow", m, Color(0.30f, 0.58f, 0.62f, 1), {0.05f, 0.64f, 0.16f}, {0.34f, 0.3f, 0.1f}, 0.06f, {15, 0, 10});
    // The footstool in front.
    SoftBox("Footstool", m, mustard, {0, 0.2f, -0.72f}, {0.46f, 0.2f, 0.36f}, 0.06f);
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0) ? -0.18f : 0.18f;
        const float z = (i < 2) ? -0.86f : -0.58f;
        Rod("StoolLeg", m, WALNUT, {x, 0.05f, z}, 0.025f, 0.1f);
    }
    // An open book left on the stool.
    Block("OpenBook", m, LINEN, {0.04f, 0.315f, -0.72f}, {0.26f, 0.03f, 0.18f}, {0, 18, 0});
}

void Vanity(Transform& m) {
    // Built facing -z, 1.0 wide and 0.45 deep, its back on the wall with the mirror.
    const Color white{0.97f, 0.96f, 0.94f, 1};
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0) ? -0.46f : 0.46f;
        const float z = (i < 2) ? -0.18f : 0.18f;
        Beam("Leg", m, GOLD, {x, 0.74f, z}, {x * 1.03f, 0.006f, z * 1.06f}, 0.03f, true);
    }
    SoftBox("Top", m, white, {0, 0.765f, 0}, {1.0f, 0.05f, 0.45f}, 0.015f);
    Block("Apron", m, white, {0, 0.7f, 0}, {0.36f, 0.08f, 0.42f});
    // The drawers' inner edges are at 0.33 - 0.15 = 0.18, which is where the 0.36 wide apron ends,
    // so the three fill the space under the top without a gap.
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.33f * static_cast<float>(side);
        SoftBox("Drawer", m, white, {x, 0.64f, 0}, {0.3f, 0.2f, 0.42f}, 0.02f);
        Blob("Knob", m, GOLD, {x, 0.64f, -0.215f}, {0.035f, 0.035f, 0.03f});
    }
    Blob("Frame", m, GOLD, {0, 1.38f, 0.19f}, {0.64f, 0.82f, 0.03f});
    GameObject& mirror = Blob("Mirror", m, Color(0.78f, 0.90f, 0.96f, 1), {0, 1.38f, 0.175f}, {0.55f, 0.73f, 0.02f});
    Glow(mirror, Color(0.18f, 0.22f, 0.26f, 1));
    // Bulbs round the mirror.
    for (int i = 0; i < 10; ++i) {
        // Ten bulbs, 36 degrees apart, on an ellipse of 0.38 by 0.48 that clears the frame's half
        // size of 0.32 by 0.41. The lowest two come down to about 0.92, still above the table top
        // at 0.79.
        const float a = (static_cast<float>(i) / 10.0f) * 2.0f * PI;
        GameObject& bulb = Blob("Bulb", m, Palette::LAMP_GLOW,
                                {std::cos(a) * 0.38f, 1.38f + std::sin(a) * 0.48f, 0.17f}, {0.06f, 0.06f, 0.04f});
        Glow(bulb, Color(0.7f, 0.55f, 0.3f, 1));
    }
    // The 0.79 is the table's upper face, 0.765 + 0.025; the second bottle starts there too, and
    // so does the underside of the box.
    Turned("Perfume", m, Color(0.95f, 0.62f, 0.72f, 1), {-0.3f, 0.79f, 0.05f},
           {{0, 0}, {0.045f, 0}, {0.05f, 0.08f}, {0.02f, 0.1f}, {0.015f, 0.13f}, {0, 0.13f}});
    Turned("Perfume", m, Color(0.62f, 0.55f, 0.88f, 1), {-0.2f, 0.79f, 0.08f},
           {{0, 0}, {0.03f, 0}, {0.035f, 0.12f}, {0.012f, 0.14f}, {0.012f, 0.17f}, {0, 0.17f}});
    SoftBox("JewelBox", m, Color(0.30f, 0.60f, 0.62f, 1), {0.28f, 0.83f, 0.04f}, {0.2f, 0.08f, 0.14f}, 0.02f);
    // The pouf in front.
    Turned("Pouf", m, Color(0.93f, 0.66f, 0.70f, 1), {0, 0, -0.52f},
           {{0, 0}, {0.17f, 0}, {0.2f, 0.08f}, {0.21f, 0.2f}, {0.19f, 0.32f}, {0.12f, 0.37f}, {0, 0.38f}});
}

// A low oak chest of four drawers with gold knobs, a jewellery box and a framed photo on top.
void Dresser(Transform& m) {
    SoftBox("Body", m, OAK, {0, 0.5f, 0}, {1.0f, 0.9f, 0.5f}, 0.025f);
    Block("Top", m, WALNUT, {0, 0.965f, 0}, {1.04f, 0.04f, 0.54f});
    for (int row = 0; row < 2; ++row) {
        for (int side = -1; side <= 1; side += 2) {
            const float x = 0.235f * static_cast<float>(side);
            const float y = 0.3f + 0.38f * static_cast<float>(row);
            // Rows are 0.38 apart and drawers 0.33 high, which leaves a 0.05 strip of oak between
            // them; the two columns leave 0.03 in the middle.
            Block("Drawer", m, CREAM, {x, y, -0.252f}, {0.44f, 0.33f, 0.01f});
            Blob("Knob", m, GOLD, {x, y, -0.265f}, {0.05f, 0.05f, 0.03f});
        }
    }
    for (int side = -1; side <= 1; side += 2) {
        Block("Foot", m, WALNUT, {0.44f * static_cast<float>(side), 0.025f, 0}, {0.08f, 0.05f, 0.44f});
    }
    SoftBox("JewelleryBox", m, Color(0.84f, 0.42f, 0.52f, 1), {-0.25f, 1.04f, 0}, {0.26f, 0.12f, 0.18f}, 0.02f);
    Block("Frame", m, GOLD, {0.25f, 1.14f, 0.06f}, {0.22f, 0.28f, 0.02f}, {-10, 0, 0});
    Block("Photo", m, Color(0.55f, 0.75f, 0.90f, 1), {0.25f, 1.14f, 0.048f}, {0.17f, 0.22f, 0.005f}, {-10, 0, 0});
}

}  // namespace

void RegisterBedroomModels() {
    // Each entry gives the base, the yaw and the function that builds the parts. Both beds have
    // the same base, so they would overlap if shown together.
    RegisterFurnitureModel("comfy_bed", {{BEDROOM_X, 0, BACK_WALL_Z}, 0, ComfyBed});
    RegisterFurnitureModel("king_bed", {{BEDROOM_X, 0, BACK_WALL_Z}, 0, KingBed});
    // The base is at NIGHTSTAND_TOP, so height 0 in BedsideLamp is the nightstand's surface and
    // not the floor.
    RegisterFurnitureModel("bedside_lamp", {{BEDROOM_X - NIGHTSTAND_OFFSET, NIGHTSTAND_TOP, NIGHTSTAND_Z}, 0, BedsideLamp});
    RegisterFurnitureModel("wardrobe", {{BEDROOM_X - 2.08f, 0, BACK_WALL_Z - 0.31f}, 0, Wardrobe});
    RegisterFurnitureModel("towel_rack", {{BEDROOM_X + 2.1f, 0, BACK_WALL_Z - 0.18f}, 0, TowelRack});
    RegisterFurnitureModel("curtains", {{BEDROOM_X, 1.6f, BACK_WALL_Z - 0.22f}, 0, BlackoutCurtains});
    RegisterFurnitureModel("reading_chair", {{BEDROOM_X - 1.85f, 0, 1.0f}, -35, ReadingChair});
    // A yaw of 90 turns the back towards +x, so the piece's depth now counts along x. The 0.27 is
    // half the 0.54 deep top, which puts its back edge exactly at the room's half width; the
    // vanity does the same with half of 0.45.
    RegisterFurnitureModel("dresser", {{BEDROOM_X + ROOM_HALF_WIDTH - 0.27f, 0, 0.05f}, 90, Dresser});
    RegisterFurnitureModel("vanity", {{BEDROOM_X + ROOM_HALF_WIDTH - 0.225f, 0, 1.45f}, 90, Vanity});
}

}  // namespace Velmora::Content
