// The living room's furniture: the sofa that follows the bean bag, the two televisions against the back
// wall between the fireplace and the bookshelf, the game console on the coffee table, the bookshelf, the house plant, the aquarium, the record
// player and the fireplace.
#include <cmath>

#include "content/furniture_model_kit.h"
#include "content/home_zones.h"
#include "kit/palette.h"
#include "platform/math/math_util.h"

namespace Velmora::Content {

using namespace Platform;

namespace {

// A palette for this file only. Names shared with the bedroom file can hold different numbers, as
// OAK and WALNUT do, so edit both if the rooms should match.
constexpr Color OAK{0.74f, 0.55f, 0.38f, 1};
constexpr Color WALNUT{0.32f, 0.22f, 0.16f, 1};
constexpr Color GRAPHITE{0.16f, 0.17f, 0.20f, 1};
constexpr Color CHROME{0.80f, 0.82f, 0.86f, 1};
constexpr Color GOLD{0.96f, 0.78f, 0.36f, 1};
constexpr Color CREAM{0.95f, 0.93f, 0.88f, 1};
constexpr Color LEAF{0.22f, 0.52f, 0.30f, 1};
constexpr Color LEAF_LIGHT{0.32f, 0.64f, 0.36f, 1};

// The television and the sofa face each other across the coffee table.
constexpr float TV_X = COFFEE_TABLE.x;

void Sofa(Transform& m) {
    const Color coral{0.86f, 0.48f, 0.38f, 1};
    const Color coralLight{0.92f, 0.57f, 0.46f, 1};
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0) ? -0.9f : 0.9f;
        const float z = (i < 2) ? -0.35f : 0.35f;
        Rod("Leg", m, WALNUT, {x, 0.05f, z}, 0.03f, 0.1f);
    }
    // Rests on the legs at 0.1 and ends at 0.4, the height at which the seat cushions begin.
    SoftBox("Base", m, coral, {0, 0.25f, 0}, {2.0f, 0.3f, 0.9f}, 0.06f);
    SoftBox("Back", m, coral, {0, 0.6f, 0.33f}, {2.0f, 0.62f, 0.24f}, 0.08f);
    for (int side = -1; side <= 1; side += 2) {
        SoftBox("Arm", m, coral, {0.89f * static_cast<float>(side), 0.45f, 0}, {0.22f, 0.5f, 0.9f}, 0.08f);
    }
    // Cushions 0.55 wide at steps of 0.56 leave a 0.01 seam between them. The outer ones reach
    // 0.835 and so run into the arms, whose inner faces are at 0.78, which hides any gap there.
    for (int i = -1; i <= 1; ++i) {
        const float x = 0.56f * static_cast<float>(i);
        SoftBox("SeatCushion", m, coralLight, {x, 0.48f, -0.08f}, {0.55f, 0.16f, 0.64f}, 0.06f);
        // The 10 degree tilt takes the top of the cushion towards +z, so it leans against the
        // back.
        SoftBox("BackCushion", m, coralLight, {x, 0.73f, 0.16f}, {0.55f, 0.42f, 0.16f}, 0.07f, {10, 0, 0});
    }
    SoftBox("Pillow", m, Color(0.93f, 0.72f, 0.32f, 1), {-0.6f, 0.72f, 0.0f}, {0.34f, 0.32f, 0.12f}, 0.06f,
            {15, 0, -8});
    SoftBox("Pillow", m, Color(0.28f, 0.56f, 0.60f, 1), {0.6f, 0.72f, 0.0f}, {0.34f, 0.32f, 0.12f}, 0.06f, {15, 0, 8});
}

// Sizes the legs and drawers from width, which must exceed 0.14 or the leg positions change sides.
// At 1.1 the legs are at 0.48 from the middle and the drawers at 0.275, each 0.506 wide. The top
// is at 0.50 whatever the width, and TvSmall relies on that.
void TvStand(Transform& m, float width) {
    SoftBox("Stand", m, OAK, {0, 0.27f, 0}, {width, 0.46f, 0.44f}, 0.02f);
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0) ? -(width * 0.5f - 0.07f) : (width * 0.5f - 0.07f);
        const float z = (i < 2) ? -0.16f : 0.16f;
        Beam("Leg", m, WALNUT, {x, 0.05f, z}, {x * 1.04f, 0.012f, z * 1.1f}, 0.04f);
    }
    for (int side = -1; side <= 1; side += 2) {
        const float x = width * 0.25f * static_cast<float>(side);
        Block("Drawer", m, Color(0.82f, 0.64f, 0.46f, 1), {x, 0.27f, -0.221f}, {width * 0.46f, 0.34f, 0.01f});
        Blob("Knob", m, GOLD, {x, 0.27f, -0.23f}, {0.035f, 0.035f, 0.025f});
    }
}

void TvSmall(Transform& m) {
    TvStand(m, 1.1f);
    const Color wood{0.58f, 0.38f, 0.25f, 1};
    // Its underside, 0.78 - 0.28 = 0.50, is the top of TvStand. The heights of the set are written
    // out as numbers, so a taller stand means raising them all.
    SoftBox("Case", m, wood, {0, 0.78f, 0.0f}, {0.78f, 0.56f, 0.42f}, 0.06f);
    SoftBox("Bezel", m, CREAM, {-0.07f, 0.78f, -0.2f}, {0.6f, 0.46f, 0.02f}, 0.05f);
    // Shifted by 0.07 towards -x along with the bezel, which then ends at x = 0.23 and leaves a
    // strip of the case for the dials and the grille.
    GameObject& screen = SoftBox("Screen", m, Color(0.55f, 0.80f, 0.95f, 1), {-0.07f, 0.78f, -0.213f},
                                 {0.54f, 0.4f, 0.01f}, 0.04f);
    Glow(screen, Color(0.25f, 0.35f, 0.45f, 1));
    for (int i = 0; i < 2; ++i) {
        // A rod stands upright by default; 90 degrees about x lays its axis along z, so its round
        // face looks out of the front. The dials come at heights 0.86 and 0.72.
        Rod("Dial", m, GRAPHITE, {0.3f, 0.86f - 0.14f * static_cast<float>(i), -0.215f}, 0.03f, 0.02f, {90, 0, 0});
    }
    Block("Grille", m, Color(0.40f, 0.27f, 0.18f, 1), {0.3f, 0.62f, -0.212f}, {0.1f, 0.1f, 0.01f});
    Blob("AntennaBase", m, GRAPHITE, {0, 1.08f, 0.05f}, {0.1f, 0.05f, 0.1f});
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        Beam("Antenna", m, CHROME, {0.02f * s, 1.09f, 0.05f}, {0.25f * s, 1.42f, 0.1f}, 0.012f, true);
        // Uses the same point as the antenna's upper end, so the two have to be moved together.
        Blob("AntennaTip", m, CHROME, {0.25f * s, 1.42f, 0.1f}, {0.03f, 0.03f, 0.03f});
    }
}

void TvBig(Transform& m) {
    // A low console under a thin screen on the wall.
    SoftBox("Console", m, WALNUT, {0, 0.25f, 0}, {1.8f, 0.4f, 0.44f}, 0.02f);
    // The legs start at 0.05, the console's underside, and spread slightly towards the floor.
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0) ? -0.82f : 0.82f;
        const float z = (i < 2) ? -0.16f : 0.16f;
        Beam("Leg", m, GOLD, {x, 0.05f, z}, {x * 1.02f, 0.01f, z * 1.1f}, 0.025f, true);
    }
    // Three fronts of 0.54 at steps of 0.58, so walnut shows through in 0.04 strips between them.
    for (int i = -1; i <= 1; ++i) {
        const float x = 0.58f * static_cast<float>(i);
        Block("Front", m, OAK, {x, 0.25f, -0.221f}, {0.54f, 0.3f, 0.01f});
        for (int slat = 0; slat < 4; ++slat) {
            // The slats stand 0.005 proud of the oak front and start 0.001 inside it, so they look
            // attached and do not flicker.
            Block("Slat", m, Color(0.62f, 0.45f, 0.30f, 1), {x - 0.2f + 0.135f * static_cast<float>(slat), 0.25f, -0.228f},
                  {0.02f, 0.28f, 0.006f});
        }
    }
    SoftBox("Soundbar", m, GRAPHITE, {0, 0.485f, -0.08f}, {0.9f, 0.07f, 0.1f}, 0.03f);
    // The middle of the screen, from which the body and the whole picture are placed. The body
    // reaches down to 1.16 - 0.46 = 0.70, well clear of the soundbar's top at 0.52.
    constexpr float SCREEN_Y = 1.16f;
    // The depth of the television's body, measured from the piece's base. With the base 0.23 in
    // front of the wall and the body 0.05 thick, its back is at 0.225, a hair short of the wall.
    // It goes with the 0.23 in RegisterLivingRoomModels.
    constexpr float WALL = 0.2f;
    SoftBox("Body", m, Color(0.08f, 0.08f, 0.10f, 1), {0, SCREEN_Y, WALL}, {1.6f, 0.92f, 0.05f}, 0.015f);
    // Its face is at 0.1695, in front of the body's 0.175. The body is 0.04 larger on every side
    // and forms the bezel.
    GameObject& screen = Block("Screen", m, Color(0.45f, 0.72f, 0.96f, 1), {0, SCREEN_Y, WALL - 0.028f}, {1.52f, 0.84f, 0.005f});
    Glow(screen, Color(0.25f, 0.38f, 0.5f, 1));
    // A bright nature film: hills, a sun and a cloud.
    const float front = WALL - 0.033f;
    // The picture is made of thin shapes lying just in front of the screen's face, inside its
    // edges. The hill's lower part is meant to be covered by the meadow.
    GameObject& hill = Blob("Hill", m, Color(0.40f, 0.74f, 0.42f, 1), {0.3f, SCREEN_Y - 0.22f, front}, {0.8f, 0.3f, 0.004f});
    Glow(hill, Color(0.12f, 0.22f, 0.12f, 1));
    // A further 0.002 forward, so it hides the foot of the hill. Its lower edge, 0.85 - 0.11 =
    // 0.74, is also the screen's.
    GameObject& meadow = Block("Meadow", m, Color(0.30f, 0.62f, 0.34f, 1), {0, SCREEN_Y - 0.31f, front - 0.002f},
                               {1.52f, 0.22f, 0.004f});
    Glow(meadow, Color(0.1f, 0.2f, 0.1f, 1));
    // The sun and the cloud can share one depth with the hill because none of the three overlap.
    GameObject& sun = Blob("Sun", m, Palette::LAMP_GLOW, {0.45f, SCREEN_Y + 0.2f, front}, {0.2f, 0.2f, 0.004f});
    Glow(sun, Color(0.6f, 0.5f, 0.25f, 1));
    GameObject& cloud = Blob("Cloud", m, Color(1, 1, 1, 1), {-0.3f, SCREEN_Y + 0.22f, front}, {0.36f, 0.12f, 0.004f});
    Glow(cloud, Color(0.35f, 0.35f, 0.35f, 1));
}

void GameConsole(Transform& m) {
    SoftBox("Console", m, Color(0.95f, 0.95f, 0.97f, 1), {0, 0.03f, 0}, {0.3f, 0.06f, 0.22f}, 0.015f);
    // Centred 0.001 in front of the console's front face at -0.11, so half of the strip shows and
    // the rest is buried.
    GameObject& light = Block("Light", m, Color(0.4f, 0.7f, 1.0f, 1), {0, 0.035f, -0.111f}, {0.2f, 0.01f, 0.004f});
    Glow(light, Color(0.3f, 0.5f, 0.9f, 1));
    SoftBox("Controller", m, GRAPHITE, {-0.32f, 0.022f, -0.02f}, {0.16f, 0.04f, 0.09f}, 0.018f, {0, 12, 0});
    for (int side = -1; side <= 1; side += 2) {
        Blob("Grip", m, GRAPHITE, {-0.32f + 0.07f * static_cast<float>(side), 0.022f, 0.0f}, {0.06f, 0.04f, 0.08f});
    }
    // One colour per pass of the loop below, so the array and the loop's count of 4 must change
    // together.
    const Color buttons[] = {Palette::NEED_HEALTH, Palette::MONEY, Palette::NEED_HYGIENE, Palette::ACCENT};
    for (int i = 0; i < 4; ++i) {
        // Quarter turns place the buttons in a diamond of radius 0.015 round (-0.29, -0.02).
        // Neighbours are about 0.021 apart and 0.014 wide, so they do not touch.
        const float a = static_cast<float>(i) * 0.5f * PI;
        Blob("Button", m, buttons[i], {-0.29f + std::cos(a) * 0.015f, 0.045f, -0.02f + std::sin(a) * 0.015f},
             {0.014f, 0.01f, 0.014f});
    }
}

void Bookshelf(Transform& m) {
    constexpr float WIDTH = 0.95f, HEIGHT = 2.2f, DEPTH = 0.38f;
    for (int side = -1; side <= 1; side += 2) {
        Block("Side", m, OAK, {(WIDTH * 0.5f - 0.02f) * static_cast<float>(side), HEIGHT * 0.5f, 0}, {0.04f, HEIGHT, DEPTH});
    }
    Block("Top", m, OAK, {0, HEIGHT - 0.02f, 0}, {WIDTH, 0.04f, DEPTH});
    Block("Plinth", m, OAK, {0, 0.05f, 0}, {WIDTH, 0.1f, DEPTH});
    Block("Back", m, Color(0.62f, 0.45f, 0.30f, 1), {0, HEIGHT * 0.5f, DEPTH * 0.5f - 0.01f}, {WIDTH - 0.04f, HEIGHT, 0.02f});
    // Heights of the surfaces things stand on. The first is the top of the plinth and needs no
    // board, which is why the board loop starts at 1; each board hangs 0.03 below its height.
    const float shelves[] = {0.1f, 0.55f, 1.0f, 1.45f, 1.85f};
    for (int i = 1; i < 5; ++i) Block("Shelf", m, OAK, {0, shelves[i] - 0.015f, 0}, {WIDTH - 0.06f, 0.03f, DEPTH - 0.02f});
    const Color spines[] = {Palette::NEED_HEALTH,          Color(0.95f, 0.80f, 0.35f, 1), Palette::NEED_HYGIENE,
                            Color(0.30f, 0.36f, 0.55f, 1), CREAM,
                            Palette::NEED_SOCIAL,          Color(0.35f, 0.62f, 0.45f, 1), Color(0.85f, 0.45f, 0.30f, 1)};
    // Runs on from shelf to shelf instead of restarting, and drives both the colour and the size
    // of each book.
    int colour = 0;
    // Fills the four spaces between the five heights; the one above 1.85 stays empty.
    for (int shelf = 0; shelf < 4; ++shelf) {
        const float floor = shelves[shelf];
        // The clear height under the next board: 0.55 - 0.03 - 0.1 = 0.42 for the first three
        // shelves and 0.37 for the fourth.
        const float room = shelves[shelf + 1] - 0.03f - floor;
        // Each shelf leaves a gap for something else: a vase, a stack lying down, a small plant.
        const float gapFrom = shelf % 2 == 0 ? 0.12f : -0.4f;
        // Starts 0.01 from the inner face of the side panel, which is at -0.435.
        float x = -WIDTH * 0.5f + 0.05f;
        while (x < WIDTH * 0.5f - 0.1f) {
            // Jumps over the gap. The new x is 0.01 past the range tested here, so the same test
            // cannot succeed again and the loop moves on. On shelf 1 one book takes x from -0.425
            // to -0.37, inside the gap that starts at -0.4, and the next book begins at -0.13. On
            // even shelves the jump to 0.39 ends the row.
            if (x > gapFrom && x < gapFrom + 0.26f) {
                x = gapFrom + 0.27f;
                continue;
            }
            // Multiplying by 7 modulo 4 gives 0, 3, 2, 1 in turn, so widths go 0.05, 0.086, 0.074,
            // 0.062 and repeat. It looks irregular but is the same on every run.
            const float w = 0.05f + 0.012f * static_cast<float>((colour * 7) % 4);
            // Stops before a book would pass 0.425, which keeps the row 0.01 off the other side
            // panel.
            if (x + w > WIDTH * 0.5f - 0.05f) break;
            // Heights step through 62, 70, 78 and 86 percent of the clear space, so a book stays
            // below the board above it whatever the shelf's height.
            const float h = room * (0.62f + 0.08f * static_cast<float>((colour * 5) % 4));
            Block("Book", m, spines[colour % 8], {x + w * 0.5f, floor + h * 0.5f, -0.02f}, {w, h, DEPTH - 0.1f});
            x += w + 0.005f;
            ++colour;
        }
        // The middle of the 0.26 wide gap, where the shelf's ornament goes.
        const float cx = gapFrom + 0.13f;
        switch (shelf) {
            case 0:
                for (int i = 0; i < 3; ++i) {
                    // Books lying flat, 0.045 thick at steps of 0.05. They take spines 3, 4 and 5
                    // without advancing the colour counter, so the rows of books are not affected.
                    Block("Stack", m, spines[(i + 3) % 8], {cx, floor + 0.025f + 0.05f * static_cast<float>(i), -0.02f},
                          {0.22f, 0.045f, 0.24f});
                }
                break;
            case 1:
                Turned("Vase", m, Color(0.30f, 0.58f, 0.62f, 1), {cx, floor, -0.02f},
                       {{0, 0}, {0.05f, 0}, {0.08f, 0.1f}, {0.05f, 0.22f}, {0.06f, 0.26f}, {0, 0.26f}});
                break;
            case 2:
                Turned("Pot", m, CREAM, {cx, floor, -0.02f}, {{0, 0}, {0.06f, 0}, {0.08f, 0.12f}, {0, 0.12f}}, false);
                // Its underside, 0.2 - 0.08 = 0.12, is the rim of the pot.
                Blob("Leaves", m, LEAF_LIGHT, {cx, floor + 0.2f, -0.02f}, {0.2f, 0.16f, 0.18f});
                break;
            default:
                Block("Frame", m, GRAPHITE, {cx, floor + 0.13f, 0.05f}, {0.2f, 0.25f, 0.02f}, {-10, 0, 0});
                // Has the same tilt as the frame, which keeps the two parallel with the photo just
                // in front.
                Block("Photo", m, Color(0.95f, 0.80f, 0.62f, 1), {cx, floor + 0.13f, 0.037f}, {0.15f, 0.19f, 0.01f},
                      {-10, 0, 0});
                break;
        }
    }
    // A trailing plant on top.
    Turned("TopPot", m, Palette::POT, {0.22f, HEIGHT, -0.02f}, {{0, 0}, {0.07f, 0}, {0.09f, 0.14f}, {0, 0.14f}}, false);
    Blob("Trail", m, LEAF, {0.22f, HEIGHT + 0.18f, -0.02f}, {0.24f, 0.14f, 0.22f});
    Blob("Trail", m, LEAF_LIGHT, {0.33f, HEIGHT + 0.05f, -0.12f}, {0.09f, 0.22f, 0.08f});
}

void HousePlant(Transform& m) {
    Turned("Pot", m, Palette::POT, {0, 0, 0},
           {{0, 0}, {0.16f, 0}, {0.21f, 0.36f}, {0.23f, 0.38f}, {0.23f, 0.42f}, {0, 0.42f}}, false);
    Rod("Soil", m, Color(0.36f, 0.25f, 0.18f, 1), {0, 0.41f, 0}, 0.21f, 0.02f);
    const Color stem{0.30f, 0.50f, 0.28f, 1};
    // Big split leaves on long stems, fanned round the pot.
    for (int i = 0; i < 7; ++i) {
        // Seven leaves spread evenly over the circle, about 51.4 degrees apart, starting at 15.
        const float around = static_cast<float>(i) * 360.0f / 7.0f + 15.0f;
        const float a = around * Deg2Rad;
        // Cycles through 0.16, 0.20 and 0.24, so the stems do not all end on one circle.
        const float reach = 0.16f + 0.04f * static_cast<float>(i % 3);
        // Since 3 and 7 share no factor, i * 3 modulo 7 takes each value from 0 to 6 once: 0, 3,
        // 6, 2, 5, 1, 4. Heights therefore run from 0.75 to 1.29 with no repeats, and neighbouring
        // leaves differ by at least 0.27, which keeps them from running into each other.
        const float y = 0.75f + 0.09f * static_cast<float>((i * 3) % 7);
        const Vector3 leaf{std::cos(a) * reach, y, std::sin(a) * reach};
        Beam("Stem", m, stem, {0, 0.42f, 0}, leaf, 0.02f, true);
        // Placed 0.08 beyond the stem's end, so the stem meets the leaf between its inner tip and
        // its middle. The yaw of 90 - around turns the leaf's long z side outwards; the first
        // leaf, at 15 degrees, gets 75.
        Blob("Leaf", m, i % 2 == 0 ? LEAF : LEAF_LIGHT, leaf + Vector3(std::cos(a) * 0.08f, 0, std::sin(a) * 0.08f),
             {0.3f, 0.03f, 0.36f}, {-25, 90.0f - around, 0});
    }
}

void Aquarium(Transform& m) {
    // Built facing -z, 1.2 wide and 0.45 deep, its back on the wall behind it.
    SoftBox("Cabinet", m, Color(0.93f, 0.91f, 0.86f, 1), {0, 0.35f, 0}, {1.2f, 0.7f, 0.45f}, 0.02f);
    for (int side = -1; side <= 1; side += 2) {
        Block("Door", m, Color(0.30f, 0.56f, 0.62f, 1), {0.29f * static_cast<float>(side), 0.36f, -0.226f},
              {0.54f, 0.56f, 0.01f});
        Blob("Knob", m, GOLD, {0.05f * static_cast<float>(side), 0.4f, -0.235f}, {0.03f, 0.03f, 0.02f});
    }
    // From here up the tank is stacked by numbers that depend on each other: rim 0.70 to 0.74,
    // sand to 0.80, posts from 0.74 to 1.30 and the lid from 1.29.
    Block("Rim", m, GRAPHITE, {0, 0.72f, 0}, {1.16f, 0.04f, 0.42f});
    Block("Sand", m, Color(0.93f, 0.85f, 0.62f, 1), {0, 0.77f, 0}, {1.12f, 0.06f, 0.38f});
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0) ? -0.57f : 0.57f;
        const float z = (i < 2) ? -0.2f : 0.2f;
        Block("Post", m, GRAPHITE, {x, 1.02f, z}, {0.025f, 0.56f, 0.025f});
    }
    SoftBox("Lid", m, GRAPHITE, {0, 1.32f, 0}, {1.18f, 0.06f, 0.43f}, 0.015f);
    // Peeks out 0.007 below the lid's underside at 1.29, and stays above the water, which ends at
    // 1.27.
    GameObject& lamp = Block("LidLight", m, Color(0.85f, 0.95f, 1.0f, 1), {0, 1.288f, 0}, {1.0f, 0.01f, 0.3f});
    Glow(lamp, Color(0.4f, 0.45f, 0.5f, 1));
    // Weed, stones and fish inside the water.
    const float weeds[] = {-0.42f, -0.25f, 0.18f, 0.4f};
    for (int i = 0; i < 4; ++i) {
        // Gives heights 0.22, 0.30, 0.38 and 0.22. Half of h is added to 0.8 below, so each weed
        // is rooted at the top of the sand, and the tallest ends at about 1.18, under the surface.
        const float h = 0.22f + 0.08f * static_cast<float>(i % 3);
        Blob("Weed", m, i % 2 == 0 ? LEAF : LEAF_LIGHT, {weeds[i], 0.8f + h * 0.5f, 0.08f}, {0.07f, h, 0.06f},
             {0, 0, i % 2 == 0 ? 8.0f : -8.0f});
    }
    // Sunk 0.03 into the sand, so that the rounded underside is hidden.
    Blob("Stone", m, Color(0.55f, 0.56f, 0.60f, 1), {-0.05f, 0.82f, 0.06f}, {0.2f, 0.1f, 0.14f});
    Blob("Stone", m, Color(0.66f, 0.62f, 0.58f, 1), {0.1f, 0.81f, -0.02f}, {0.12f, 0.07f, 0.1f});
    const struct {
        Vector3 at;
        Color colour;
        float turn;
    } fish[] = {{{-0.3f, 1.08f, -0.05f}, Palette::ACCENT, 0},
                {{0.12f, 1.15f, 0.02f}, Color(0.98f, 0.84f, 0.30f, 1), 180},
                {{0.32f, 0.95f, -0.08f}, Color(0.95f, 0.45f, 0.55f, 1), 0},
                {{-0.1f, 0.92f, -0.1f}, Color(0.40f, 0.70f, 0.98f, 1), 180}};
    // Each fish gets an empty parent, so body and tail turn as one. The tail is at -x, so a turn
    // of 0 swims towards +x and 180 towards -x.
    for (const auto& f : fish) {
        Transform& body = GameObject::Create("Fish", &m).transform();
        body.SetLocalPosition(f.at);
        body.SetLocalEulerAngles({0, f.turn, 0});
        GameObject& b = Blob("Body", body, f.colour, {0, 0, 0}, {0.1f, 0.06f, 0.03f});
        // A fifth of the fish's own colour, so that its glow keeps its hue.
        Glow(b, f.colour * 0.2f);
        Block("Tail", body, f.colour, {-0.06f, 0, 0}, {0.04f, 0.05f, 0.01f}, {0, 0, 45});
    }
    // The water last, so the fish show through it.
    GameObject& water = Kit::MeshProp("Water", m, PrimitiveMesh(PrimitiveType::Box),
                                      Kit::SeeThrough(ShaderKind::Lit, Color(0.45f, 0.80f, 0.96f, 0.45f), false),
                                      {0, 1.02f, 0}, {1.12f, 0.5f, 0.38f});
    Glow(water, Color(0.08f, 0.2f, 0.28f, 1));
}

void RecordPlayer(Transform& m) {
    // Built facing -z, 1.0 wide and 0.45 deep, its back on the wall behind it.
    const Color teak{0.62f, 0.40f, 0.25f, 1};
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0) ? -0.44f : 0.44f;
        const float z = (i < 2) ? -0.17f : 0.17f;
        Beam("Leg", m, WALNUT, {x, 0.06f, z}, {x * 1.03f, 0.01f, z * 1.08f}, 0.035f);
    }
    SoftBox("Cabinet", m, teak, {0, 0.33f, 0}, {1.0f, 0.5f, 0.45f}, 0.02f);
    Block("Rack", m, Color(0.24f, 0.16f, 0.12f, 1), {-0.22f, 0.33f, -0.222f}, {0.46f, 0.4f, 0.01f});
    const Color sleeves[] = {Palette::NEED_HEALTH, CREAM, Palette::NEED_HYGIENE, Color(0.95f, 0.80f, 0.35f, 1),
                             Palette::NEED_SOCIAL, Palette::MONEY, Palette::ACCENT};
    // The sleeves run from x = -0.41 to -0.038 and stay within the rack's -0.45 to 0.01. The
    // loop's count of 7 is the length of the array above.
    for (int i = 0; i < 7; ++i) {
        Block("Sleeve", m, sleeves[i], {-0.41f + 0.062f * static_cast<float>(i), 0.33f, -0.228f}, {0.045f, 0.36f, 0.01f});
    }
    // Laid on its side like the dials of TvSmall, so the disc faces the front; the cone is a
    // smaller disc slightly further forward.
    Rod("Speaker", m, Color(0.24f, 0.16f, 0.12f, 1), {0.24f, 0.33f, -0.226f}, 0.13f, 0.01f, {90, 0, 0});
    Rod("Cone", m, GRAPHITE, {0.24f, 0.33f, -0.232f}, 0.06f, 0.01f, {90, 0, 0});
    // The turntable on top.
    SoftBox("Plinth", m, Color(0.85f, 0.70f, 0.52f, 1), {-0.02f, 0.625f, 0}, {0.46f, 0.09f, 0.36f}, 0.015f);
    // Platter, record and label are stacked with shrinking radii: the platter ends at 0.69, the
    // record at 0.698 and the label at 0.701, so each lower one shows as a ring.
    Rod("Platter", m, CHROME, {-0.06f, 0.68f, 0}, 0.15f, 0.02f);
    Rod("Record", m, Color(0.08f, 0.08f, 0.09f, 1), {-0.06f, 0.694f, 0}, 0.145f, 0.008f);
    Rod("Label", m, Palette::NEED_HEALTH, {-0.06f, 0.699f, 0}, 0.05f, 0.004f);
    Rod("ArmPivot", m, CHROME, {0.14f, 0.69f, 0.12f}, 0.025f, 0.04f);
    // Comes down about 0.10 from the platter's centre, between the label's edge at 0.05 and the
    // record's at 0.145. Its underside, near 0.705, just clears the record.
    Beam("Tonearm", m, CHROME, {0.14f, 0.715f, 0.12f}, {0.03f, 0.712f, -0.05f}, 0.014f, true);
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.38f * static_cast<float>(side);
        // Stands on the cabinet's top at 0.58. The inner faces at 0.29 leave room for the
        // turntable's plinth, which reaches from -0.25 to 0.21.
        SoftBox("Box", m, GRAPHITE, {x, 0.71f, 0.04f}, {0.18f, 0.26f, 0.18f}, 0.02f);
        Rod("Woofer", m, Color(0.35f, 0.35f, 0.38f, 1), {x, 0.68f, -0.051f}, 0.055f, 0.006f, {90, 0, 0});
        Rod("Tweeter", m, Color(0.35f, 0.35f, 0.38f, 1), {x, 0.785f, -0.051f}, 0.025f, 0.006f, {90, 0, 0});
    }
}

void Fireplace(Transform& m) {
    // The base is the middle of the hearth's back edge, on the wall; the fire faces -z.
    const Color stone{0.92f, 0.88f, 0.80f, 1};
    Block("Hearth", m, Color(0.62f, 0.58f, 0.55f, 1), {0, 0.04f, -0.3f}, {1.6f, 0.08f, 0.6f});
    // The pillars leave an opening from -0.425 to 0.425. The firebox is 0.86 wide, so its edges
    // are tucked behind them, and its upper part is behind the lintel, which starts at 0.85.
    for (int side = -1; side <= 1; side += 2) {
        SoftBox("Pillar", m, stone, {0.575f * static_cast<float>(side), 0.62f, -0.225f}, {0.3f, 1.1f, 0.45f}, 0.02f);
    }
    SoftBox("Lintel", m, stone, {0, 1.0f, -0.225f}, {1.45f, 0.3f, 0.45f}, 0.02f);
    SoftBox("Mantel", m, Color(0.42f, 0.28f, 0.19f, 1), {0, 1.19f, -0.26f}, {1.65f, 0.08f, 0.52f}, 0.02f);
    Block("Firebox", m, Color(0.12f, 0.10f, 0.10f, 1), {0, 0.5f, -0.06f}, {0.86f, 0.86f, 0.1f});
    Block("FireboxFloor", m, Color(0.20f, 0.16f, 0.15f, 1), {0, 0.09f, -0.2f}, {0.86f, 0.02f, 0.36f});
    // Lies 0.005 into the firebox floor, and the logs above dip 0.01 into it in turn, so nothing
    // hovers.
    GameObject& embers = Block("Embers", m, Color(0.95f, 0.40f, 0.15f, 1), {0, 0.105f, -0.22f}, {0.6f, 0.02f, 0.22f});
    Glow(embers, Color(0.7f, 0.25f, 0.05f, 1));
    const Color log{0.42f, 0.27f, 0.17f, 1};
    Beam("Log", m, log, {-0.3f, 0.15f, -0.28f}, {0.3f, 0.15f, -0.2f}, 0.09f, true);
    // Slants the other way from the first log at the same height, so the two cross and pass
    // through each other.
    Beam("Log", m, log, {-0.28f, 0.15f, -0.16f}, {0.28f, 0.15f, -0.26f}, 0.09f, true);
    const struct {
        Vector3 at;
        float height;
        Color colour;
        Color glow;
    } flames[] = {{{-0.13f, 0.16f, -0.22f}, 0.34f, Color(1.0f, 0.55f, 0.2f, 1), Color(0.9f, 0.45f, 0.1f, 1)},
                  {{0.1f, 0.16f, -0.24f}, 0.42f, Color(1.0f, 0.55f, 0.2f, 1), Color(0.9f, 0.45f, 0.1f, 1)},
                  {{0.0f, 0.16f, -0.28f}, 0.28f, Color(1.0f, 0.85f, 0.35f, 1), Color(0.9f, 0.75f, 0.3f, 1)},
                  {{-0.02f, 0.16f, -0.2f}, 0.5f, Color(1.0f, 0.62f, 0.22f, 1), Color(0.9f, 0.5f, 0.12f, 1)}};
    // Only the heights of the profile scale with f.height, so a taller flame is slimmer in
    // proportion. At 0.5 it is widest at 0.10, narrows to 0.06 at 0.275 and ends at 0.5 above its
    // foot. That is 0.66 above the floor, still under the lintel.
    for (const auto& f : flames) {
        GameObject& flame = Turned("Flame", m, f.colour, f.at,
                                   {{0, 0}, {0.08f, f.height * 0.2f}, {0.06f, f.height * 0.55f}, {0, f.height}});
        Glow(flame, f.glow);
    }
    // A mirror on the wall above the mantel.
    Block("Mirror", m, GOLD, {0, 1.75f, -0.015f}, {0.7f, 0.5f, 0.03f});
    // Smaller than the gold block by 0.05 on each side, which makes the frame, and 0.007 proud of
    // its front.
    GameObject& glass = Block("Glass", m, Color(0.78f, 0.88f, 0.94f, 1), {0, 1.75f, -0.032f}, {0.6f, 0.4f, 0.01f});
    Glow(glass, Color(0.15f, 0.18f, 0.2f, 1));
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.62f * static_cast<float>(side);
        // Stands on the mantel's top at 1.19 + 0.04 = 1.23, as does the clock, whose radius of
        // 0.09 is taken from the same 1.32.
        Rod("Candle", m, CREAM, {x, 1.32f, -0.3f}, 0.03f, 0.18f);
        GameObject& flame = Blob("CandleFlame", m, Palette::LAMP_GLOW, {x, 1.44f, -0.3f}, {0.03f, 0.05f, 0.03f});
        Glow(flame, Color(0.8f, 0.6f, 0.3f, 1));
    }
    Rod("Clock", m, Color(0.42f, 0.28f, 0.19f, 1), {0.3f, 1.32f, -0.2f}, 0.09f, 0.05f, {90, 0, 0});
    Rod("ClockFace", m, CREAM, {0.3f, 1.32f, -0.227f}, 0.075f, 0.005f, {90, 0, 0});
}

// A tall brass lamp on a round foot with a drum shade that glows warm.
void FloorLamp(Transform& m) {
    Turned("Foot", m, WALNUT, {0, 0, 0}, {{0, 0}, {0.2f, 0}, {0.2f, 0.03f}, {0.12f, 0.06f}, {0, 0.06f}});
    // Runs from 0.05, just inside the foot, to 1.65, which is 0.10 up inside the shade.
    Rod("Pole", m, GOLD, {0, 0.85f, 0}, 0.02f, 1.6f);
    // Open below and closed above, like the shade of the bedside lamp, since the profile begins
    // off the axis and ends on it.
    GameObject& shade = Turned("Shade", m, Color(1.0f, 0.93f, 0.78f, 1), {0, 1.55f, 0},
                               {{0.26f, 0}, {0.2f, 0.34f}, {0, 0.34f}}, false);
    Glow(shade, Color(0.6f, 0.45f, 0.22f, 1));
}

}  // namespace

void RegisterLivingRoomModels() {
    // Turned by 180, so it faces +z, towards the televisions at the back wall. Both of those use
    // the same x, and nearly the same z, so they would overlap if shown together.
    RegisterFurnitureModel("sofa", {{TV_X, 0, 0.6f}, 180, Sofa});
    RegisterFurnitureModel("tv_small", {{TV_X, 0, BACK_WALL_Z - 0.24f}, 0, TvSmall});
    RegisterFurnitureModel("tv_big", {{TV_X, 0, BACK_WALL_Z - 0.23f}, 0, TvBig});
    // The controller reaches to about -0.42 beside a console that ends at 0.15, so the shift of
    // 0.15 brings the pair roughly central on COFFEE_TABLE.x.
    RegisterFurnitureModel("game_console", {{COFFEE_TABLE.x + 0.15f, COFFEE_TABLE.y, COFFEE_TABLE.z}, 0, GameConsole});
    // The 0.19 is half of DEPTH in Bookshelf, which puts its back against the wall; change the two
    // together.
    RegisterFurnitureModel("bookshelf", {{LIVING_ROOM_X + 1.975f, 0, BACK_WALL_Z - 0.19f}, 0, Bookshelf});
    RegisterFurnitureModel("floor_lamp", {{LIVING_ROOM_X + 2.05f, 0, -0.3f}, 0, FloorLamp});
    RegisterFurnitureModel("house_plant", {{LIVING_ROOM_X - 2.05f, 0, -0.3f}, 0, HousePlant});
    // The aquarium and the record player stand on opposite side walls, so their yaws are 90 and
    // -90. Both are 0.45 deep, hence the 0.225 that brings each back to its wall.
    RegisterFurnitureModel("aquarium", {{LIVING_ROOM_X + ROOM_HALF_WIDTH - 0.225f, 0, 1.45f}, 90, Aquarium});
    RegisterFurnitureModel("record_player", {{LIVING_ROOM_X - ROOM_HALF_WIDTH + 0.225f, 0, 1.3f}, -90, RecordPlayer});
    RegisterFurnitureModel("fireplace", {{LIVING_ROOM_X - 1.575f, 0, BACK_WALL_Z}, 0, Fireplace});
}

}  // namespace Velmora::Content
