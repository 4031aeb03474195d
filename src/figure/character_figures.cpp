/*
 * Builds a whole human figure from generated meshes: a tree of joints, the body parts hung on
 * them, the hairstyles and hats, and the animator that moves it all. A table of proportions per
 * body supplies the measurements, and the mesh helpers turn them into shapes in the local space of
 * the joint or skull they belong to. Parts start without a material and are registered with a
 * role, by which the customisation component dresses them. The order in BuildCharacterFigure
 * matters: the component is prepared first, parts, hairstyles and hats are added next, and the
 * starting look is applied once they are all there. The animator comes last, since its arm chains
 * are looked up by path in the finished tree.
 */
#include "figure/character_figures.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "figure/figure_animations.h"
#include "figure/figure_data.h"
#include "figure/figure_shapes.h"
#include "kit/soft_shapes.h"
#include "platform/animation/animator.h"
#include "platform/math/math_util.h"
#include "platform/render/mesh_renderer.h"

namespace Velmora {

using namespace Platform;
using Figure::MeshComposer;

namespace {

// Where a body's joints sit and how thick its parts are. Limbs hang straight down from their joints;
// a lower segment's end sphere is a hair smaller than the upper one's, so a knee in shorts shows the
// shorts' colour rather than flickering between the two.
struct Proportions {
    // Height of the hips above the ground. Together with the leg lengths it fixes the ankle
    // height, so changing one of them moves the shoes: 0.95 - 0.05 - 0.41 - 0.405 leaves 0.085.
    float hipsHeight;
    Vector3 upperLeg;  // from the hips, the left side (x negative)
    float thighLength, thighRadius, kneeRadius;
    float shinLength, ankleRadius;
    float footScale;
    // Each is the rise from the joint before it: hips to spine, spine to chest, chest to neck,
    // neck to head. For the man the head joint lands at 0.95 + 0.09 + 0.17 + 0.2 + 0.06 = 1.47.
    // The skull's centre adds 0.136 and its radius 0.146, which gives his height of about 1.75.
    float spine, chest, neck, headRise;
    Vector3 shoulder;  // from the chest, the left side
    float collarbone;  // from the shoulder out to the upper arm
    float upperArmLength, shoulderRadius, elbowRadius;
    float forearmLength, wristRadius;
    Vector3 hand;  // thickness, length, width of the hand
    Vector3 headCentre, headRadii;
    // Front-to-back squash of the round lathed body: a radius of 0.18 with 0.7 gives a half depth
    // of 0.126.
    float torsoDepth;
    float collarRise, collarRadius;
    // The lists begin and end at radius 0, which closes the shape at both ends. The belly's second
    // point has to stay its lower rim, because the shirt's hem is placed by it.
    std::vector<Vector2> pelvis, belly, torso;  // (radius, height) from each joint, bottom to top
    float hemRadius;
};

// The tables are static, so they are built once and the returned reference stays valid for as long
// as the program runs.
const Proportions& ProportionsOf(CharacterBody body) {
    static const Proportions male{
        .hipsHeight = 0.95f,
        .upperLeg = {-0.086f, -0.05f, 0.0f},
        .thighLength = 0.41f, .thighRadius = 0.079f, .kneeRadius = 0.06f,
        .shinLength = 0.405f, .ankleRadius = 0.045f,
        .footScale = 1.0f,
        .spine = 0.09f, .chest = 0.17f, .neck = 0.2f, .headRise = 0.06f,
        .shoulder = {-0.075f, 0.15f, -0.005f},
        .collarbone = 0.135f,
        .upperArmLength = 0.275f, .shoulderRadius = 0.056f, .elbowRadius = 0.042f,
        .forearmLength = 0.245f, .wristRadius = 0.033f,
        .hand = {0.032f, 0.095f, 0.074f},
        .headCentre = {0.0f, 0.136f, 0.012f}, .headRadii = {0.128f, 0.146f, 0.135f},
        .torsoDepth = 0.7f,
        .collarRise = 0.2f, .collarRadius = 0.058f,
        .pelvis = {{0.0f, -0.125f}, {0.09f, -0.118f}, {0.14f, -0.09f}, {0.158f, -0.05f}, {0.152f, 0.0f},
                   {0.142f, 0.06f}, {0.135f, 0.1f}, {0.0f, 0.1f}},
        .belly = {{0.0f, -0.145f}, {0.15f, -0.15f}, {0.168f, -0.135f}, {0.164f, -0.08f}, {0.153f, 0.0f},
                  {0.152f, 0.08f}, {0.16f, 0.16f}, {0.15f, 0.2f}, {0.0f, 0.21f}},
        .torso = {{0.0f, -0.08f}, {0.155f, -0.075f}, {0.17f, 0.0f}, {0.18f, 0.08f}, {0.178f, 0.13f},
                  {0.16f, 0.175f}, {0.115f, 0.204f}, {0.06f, 0.216f}, {0.0f, 0.218f}},
        .hemRadius = 0.171f,
    };
    // The same hips and legs as the man's, so one clip seats, lays and runs either figure; she is
    // shorter above the hips.
    static const Proportions female{
        .hipsHeight = 0.95f,
        .upperLeg = {-0.088f, -0.05f, 0.0f},
        .thighLength = 0.41f, .thighRadius = 0.08f, .kneeRadius = 0.055f,
        .shinLength = 0.405f, .ankleRadius = 0.04f,
        .footScale = 0.92f,
        .spine = 0.08f, .chest = 0.15f, .neck = 0.175f, .headRise = 0.06f,
        .shoulder = {-0.065f, 0.13f, -0.005f},
        .collarbone = 0.118f,
        .upperArmLength = 0.26f, .shoulderRadius = 0.047f, .elbowRadius = 0.036f,
        .forearmLength = 0.235f, .wristRadius = 0.028f,
        .hand = {0.028f, 0.086f, 0.066f},
        .headCentre = {0.0f, 0.132f, 0.012f}, .headRadii = {0.123f, 0.142f, 0.131f},
        .torsoDepth = 0.7f,
        .collarRise = 0.172f, .collarRadius = 0.052f,
        .pelvis = {{0.0f, -0.12f}, {0.09f, -0.115f}, {0.15f, -0.085f}, {0.168f, -0.04f}, {0.16f, 0.0f},
                   {0.138f, 0.05f}, {0.118f, 0.09f}, {0.0f, 0.095f}},
        .belly = {{0.0f, -0.124f}, {0.16f, -0.129f}, {0.177f, -0.115f}, {0.168f, -0.064f}, {0.145f, 0.0f},
                  {0.132f, 0.055f}, {0.137f, 0.12f}, {0.13f, 0.175f}, {0.0f, 0.184f}},
        .torso = {{0.0f, -0.063f}, {0.132f, -0.059f}, {0.142f, 0.0f}, {0.152f, 0.054f}, {0.152f, 0.108f},
                  {0.138f, 0.149f}, {0.1f, 0.174f}, {0.055f, 0.183f}, {0.0f, 0.184f}},
        .hemRadius = 0.177f,
    };
    return body == CharacterBody::Male ? male : female;
}

Color32 Bytes(Color c) {
    return ToColor32(c);
}

// The name becomes part of the paths by which joints are found later. No rotation is set, so a
// limb built along a joint's negative y axis hangs straight down.
GameObject& Joint(const char* name, Transform& parent, Vector3 position) {
    GameObject& joint = GameObject::Create(name, &parent);
    joint.transform().SetLocalPosition(position);
    return joint;
}

// A part's mesh on its own object under a joint, dressed by the customisation.
MeshRenderer& Part(CharacterCustomization& look, const char* name, Transform& joint, std::shared_ptr<Mesh> mesh,
                   FigurePartRole role, Vector3 position = {}, Vector3 euler = {}, Vector3 scale = Vector3::One()) {
    GameObject& go = GameObject::Create(name, &joint);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalEulerAngles(euler);
    go.transform().SetLocalScale(scale);
    // The material stays null here. The role registered on the next line tells the customisation
    // what to dress the part with, so a renderer that skipped AddPart would have to bring its own
    // material, as the hats do.
    MeshRenderer& renderer = go.AddComponent<MeshRenderer>(std::move(mesh), nullptr);
    look.AddPart(renderer, role);
    return renderer;
}

// The skull's outline from the chin up: an egg, narrower towards the jaw.
constexpr float JAW = 0.2f;

// Takes a height from -1 (chin) to 1 (crown) and gives the radius there on a unit skull. Above the
// middle it is a plain circle, so 0.6 gives 0.8. Below, the jaw narrows it, so -0.6 gives 0.8 * (1
// - 0.2 * 0.36), about 0.74. The clamp and the max keep the square root off negative numbers.
float SkullRadiusAt(float unitHeight) {
    const float h = std::clamp(unitHeight, -1.0f, 1.0f);
    const float across = std::sqrt(std::max(0.0f, 1.0f - h * h));
    return h < 0.0f ? across * (1.0f - JAW * h * h) : across;
}

std::shared_ptr<Mesh> SkullMesh() {
    std::vector<Vector2> profile;
    const int rings = 16;
    for (int i = 0; i <= rings; ++i) {
        // Equal steps in angle, not in height, put the rings closer together near the chin and the
        // crown, where the outline turns in fastest.
        const float angle = -PI * 0.5f + PI * static_cast<float>(i) / static_cast<float>(rings);
        const float h = std::sin(angle);
        // The poles get an exact zero, as the rounded sine could leave a tiny radius and with it a
        // pinhole.
        profile.emplace_back(i == 0 || i == rings ? 0.0f : SkullRadiusAt(h), h);
    }
    return Figure::SmoothLatheMesh(profile, 28);
}

// A point on the face at (x, y) from the skull's centre, on its surface (plus lift outwards), and the
// turn that makes a feature lie flat there.
struct FacePoint {
    Vector3 position;
    Quaternion turn;
};

// For the man's eye, x 0.043 and y -0.004, u is about 0.336 and front about 0.94. The point then
// lies at z 0.127, turned 19.6 degrees to the side. It uses the same outline as the skull mesh, so
// a change to the jaw carries the features along.
FacePoint OnFace(Vector3 radii, float x, float y, float lift = 0.0f) {
    const float across = SkullRadiusAt(y / radii.y);
    const float u = x / radii.x;
    // An x beyond the outline at this height gives 0 here, which puts the point level with the
    // middle of the head instead of producing a NaN.
    const float front = std::sqrt(std::max(0.0f, across * across - u * u));
    const float yaw = std::atan2(u, std::max(front, 0.05f)) * 180.0f / PI;
    // Dividing the unit coordinates by the radii once more gives the direction of the ellipsoid's
    // normal. Height is left out, so lift moves a feature horizontally. A negative lift sinks it
    // into the skin, so that no gap shows behind its edge.
    const Vector3 outward = Vector3(u / radii.x, 0.0f, front / radii.z).Normalized();
    return {Vector3(x, y, front * radii.z) + outward * lift, Quaternion::Euler(0.0f, yaw, 0.0f)};
}

std::shared_ptr<Mesh> HeadMesh(const Proportions& p) {
    const Vector3 r = p.headRadii;
    MeshComposer head;
    // The skull mesh is made at unit size and stretched by the head's radii here, the same radii
    // that OnFace divides by.
    head.Add(*SkullMesh(), Vector3::Zero(), Quaternion::Identity(), r);
    // The nose: a small soft bump below the eyes.
    const FacePoint nose = OnFace(r, 0.0f, -0.036f, -0.004f);
    head.Add(*Figure::EllipsoidMesh({0.015f, 0.017f, 0.016f}, 12), nose.position);
    for (float side : {-1.0f, 1.0f}) {
        // The ear follows the skull's own width near its height, drawn in by 3 percent so that it
        // is rooted in the head. For the man that is about 0.124 from the middle.
        const float earX = side * r.x * SkullRadiusAt(-0.05f) * 0.97f;
        head.Add(*Figure::EllipsoidMesh({0.015f, 0.031f, 0.022f}, 12), {earX, -0.01f, -0.008f},
                 Quaternion::Euler(0.0f, side * 12.0f, side * -6.0f));
    }
    return head.Finish("Head");
}

// Eyes with a glint, and a smile; a woman's eyes get lashes.
std::shared_ptr<Mesh> FaceMesh(const Proportions& p, bool lashes, Color eyeColor, Color mouthColor) {
    const Vector3 r = p.headRadii;
    // The colours go into the vertices, so eyes, glints, lashes and mouth can share one mesh and
    // one renderer.
    const Color32 eye = Bytes(eyeColor);
    const Color32 glint{255, 255, 255, 255};
    MeshComposer face;
    const auto eyeShape = Figure::EllipsoidMesh({0.0135f, 0.019f, 0.009f}, 14);
    const auto glintShape = Figure::EllipsoidMesh({0.0045f, 0.0045f, 0.003f}, 8);
    const auto lashShape = Figure::ArcTubeMesh(0.017f, 0.0032f, 120.0f);
    for (float side : {-1.0f, 1.0f}) {
        const FacePoint at = OnFace(r, side * 0.043f, -0.004f, -0.003f);
        face.Add(*eyeShape, at.position, at.turn, Vector3::One(), eye);
        // The offset is turned with the eye, but its x is not mirrored by side. Both glints
        // therefore sit towards the same side, as if lit by one lamp.
        face.Add(*glintShape, at.position + at.turn * Vector3(0.004f, 0.007f, 0.0075f), at.turn, Vector3::One(), glint);
        if (lashes) {
            // Bowed upwards over the eye, a little longer at its outer corner.
            face.Add(*lashShape, at.position + at.turn * Vector3(side * 0.002f, 0.017f, 0.004f),
                     at.turn * Quaternion::Euler(0.0f, 0.0f, 180.0f + side * 8.0f), Vector3::One(), eye);
        }
    }
    const FacePoint mouth = OnFace(r, 0.0f, -0.072f, -0.002f);
    // Unturned, the arc bows downwards and makes a smile. The lashes and brows use the same kind
    // of arc turned by 180 degrees.
    face.Add(*Figure::ArcTubeMesh(0.024f, 0.0048f, 105.0f), mouth.position, mouth.turn, Vector3::One(),
             Bytes(mouthColor));
    return face.Finish("Face");
}

// The brows are a mesh of their own, apart from the face, because they are registered with the
// hair role and take the hair's colour. A woman's are thinner, 0.0042 against 0.0058.
std::shared_ptr<Mesh> BrowsMesh(const Proportions& p, bool female) {
    const Vector3 r = p.headRadii;
    MeshComposer brows;
    const auto brow = Figure::ArcTubeMesh(0.045f, female ? 0.0042f : 0.0058f, 55.0f);
    for (float side : {-1.0f, 1.0f}) {
        const FacePoint at = OnFace(r, side * 0.045f, 0.04f, 0.0f);
        brows.Add(*brow, at.position, at.turn * Quaternion::Euler(0.0f, 0.0f, 180.0f - side * 6.0f));
    }
    return brows.Finish("Brows");
}

std::shared_ptr<Mesh> CheeksMesh(const Proportions& p) {
    const Vector3 r = p.headRadii;
    MeshComposer cheeks;
    const auto blush = Figure::EllipsoidMesh({0.019f, 0.012f, 0.006f}, 12);
    for (float side : {-1.0f, 1.0f}) {
        // The blush is 0.006 deep from its centre and sunk by 0.0035, so only about 0.0025 of it
        // stands out from the skin.
        const FacePoint at = OnFace(r, side * 0.066f, -0.04f, -0.0035f);
        cheeks.Add(*blush, at.position, at.turn);
    }
    return cheeks.Finish("Cheeks");
}

// ---- hair ----

// A cap of hair over the skull: cap degrees from its crown, the crown tilted back by tilt degrees (so the
// hairline sits high on the forehead and low on the nape), puffed out by volume.
void AddCap(MeshComposer& hair, Vector3 radii, float cap, float tilt, float volume, Vector3 offset = {}) {
    // The cap is tilted while it is still part of a unit sphere and stretched in a second step, so
    // the stretch stays along the skull's own axes. Doing both at once could tilt the egg shape
    // itself. A volume of 1.075 puts the hair 7.5 percent outside the skull.
    MeshComposer unit;
    unit.Add(*Figure::SphereCapMesh(cap, 28), Vector3::Zero(), Quaternion::Euler(-tilt, 0.0f, 0.0f));
    hair.Add(*unit.Finish("Cap"), offset, Quaternion::Identity(), radii * volume);
}

// Points spread evenly over the skull's top, for curls.
void AddCurls(MeshComposer& hair, Vector3 radii, int count, float curlRadius) {
    const auto curl = Figure::EllipsoidMesh({curlRadius, curlRadius, curlRadius}, 10);
    // The golden angle, about 137.5 degrees. Turning by it from one curl to the next keeps them
    // from lining up in columns.
    const float golden = PI * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < count; ++i) {
        // Runs from 1 at the crown to -0.15, just below the middle of the head. The count has to
        // be at least 2, or this divides by zero.
        const float y = 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) * 1.15f;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
        const float angle = golden * static_cast<float>(i);
        Vector3 d(std::cos(angle) * ring, y, std::sin(angle) * ring);
        // Leave the forehead and the face open.
        if (d.z > 0.55f && d.y < 0.45f) continue;
        // Below this height curls remain only at the back of the head, which keeps the sides
        // around the ears clear.
        if (d.y < -0.05f && d.z > -0.3f) continue;
        hair.Add(*curl, Vector3::Scale(d, radii * 1.04f));
    }
}

// Ellipsoids that are given r as their scale have sizes in fractions of the head, so they fit
// either body. The capsules, buns and bands are in absolute units and only their places follow the
// head. The result is null for a style that adds no shape.
std::shared_ptr<Mesh> HairMesh(HairstyleShape shape, const Proportions& p) {
    const Vector3 r = p.headRadii;
    MeshComposer hair;
    switch (shape) {
        case HairstyleShape::Crop:
            AddCap(hair, r, 92.0f, 36.0f, 1.075f);
            hair.Add(*Figure::EllipsoidMesh({0.85f, 0.42f, 0.8f}), {0.0f, r.y * 0.62f, r.z * 0.08f},
                     Quaternion::Euler(-8.0f, 0.0f, 0.0f), r);
            break;
        case HairstyleShape::Quiff:
            AddCap(hair, r, 90.0f, 38.0f, 1.08f);
            hair.Add(*Figure::EllipsoidMesh({0.8f, 0.4f, 0.62f}), {r.x * 0.06f, r.y * 0.72f, r.z * 0.38f},
                     Quaternion::Euler(-28.0f, 0.0f, -8.0f), r);
            hair.Add(*Figure::EllipsoidMesh({0.82f, 0.4f, 0.8f}), {0.0f, r.y * 0.66f, -r.z * 0.05f},
                     Quaternion::Identity(), r);
            break;
        case HairstyleShape::Buzz:
            AddCap(hair, r, 92.0f, 32.0f, 1.03f);
            break;
        case HairstyleShape::Curly:
            AddCap(hair, r, 94.0f, 34.0f, 1.07f);
            AddCurls(hair, r, 70, 0.034f);
            break;
        // Adding nothing leaves the composer empty, which the check after the switch turns into a
        // null mesh.
        case HairstyleShape::Bald:
            break;
        case HairstyleShape::Long: {
            // In the fall of hair below, r.x / 0.1 cancels the capsule's own radius of 0.1, so its
            // upper half width comes to 0.98 of the head's, whichever body it is for.
            AddCap(hair, r, 94.0f, 30.0f, 1.09f);
            // A fall of hair down the back to the shoulder blades, and a lock each side framing the face.
            hair.Add(*Figure::TaperedCapsuleMesh(0.25f, 0.1f, 0.075f), {0.0f, 0.02f, -r.z * 0.42f},
                     Quaternion::Euler(6.0f, 0.0f, 0.0f), {r.x / 0.1f * 0.98f, 1.0f, 0.62f});
            for (float side : {-1.0f, 1.0f}) {
                hair.Add(*Figure::TaperedCapsuleMesh(0.2f, 0.036f, 0.026f), {side * r.x * 0.86f, 0.01f, r.z * 0.12f},
                         Quaternion::Euler(-4.0f, 0.0f, side * -6.0f), {1.0f, 1.0f, 0.75f});
            }
            hair.Add(*Figure::EllipsoidMesh({0.86f, 0.3f, 0.45f}), {r.x * 0.12f, r.y * 0.6f, r.z * 0.52f},
                     Quaternion::Euler(-30.0f, 0.0f, -12.0f), r);
            break;
        }
        case HairstyleShape::Ponytail: {
            AddCap(hair, r, 94.0f, 28.0f, 1.07f);
            // Band and tail are both placed from this point and so move together. At a height of
            // 0.35 the skull reaches back 0.94 of its depth, so a tie at 1.0 sits just outside it.
            const Vector3 tie(0.0f, r.y * 0.35f, -r.z * 1.0f);
            hair.Add(*Figure::EllipsoidMesh({0.03f, 0.03f, 0.026f}), tie);
            hair.Add(*Figure::TaperedCapsuleMesh(0.2f, 0.042f, 0.018f), tie + Vector3(0.0f, -0.01f, -0.02f),
                     Quaternion::Euler(28.0f, 0.0f, 0.0f));
            hair.Add(*Figure::EllipsoidMesh({0.84f, 0.28f, 0.42f}), {r.x * 0.1f, r.y * 0.62f, r.z * 0.54f},
                     Quaternion::Euler(-32.0f, 0.0f, -10.0f), r);
            break;
        }
        case HairstyleShape::Bob: {
            AddCap(hair, r, 96.0f, 28.0f, 1.1f);
            // Round and full to the jaw, set back so the face shows in front of it.
            hair.Add(*Figure::EllipsoidMesh({1.2f, 0.92f, 1.0f}, 28), {0.0f, -r.y * 0.02f, -r.z * 0.26f},
                     Quaternion::Identity(), r);
            // A straight fringe across the forehead.
            hair.Add(*Figure::EllipsoidMesh({0.92f, 0.32f, 0.5f}), {0.0f, r.y * 0.58f, r.z * 0.55f},
                     Quaternion::Euler(-22.0f, 0.0f, 0.0f), r);
            break;
        }
        case HairstyleShape::Bun: {
            AddCap(hair, r, 94.0f, 26.0f, 1.065f);
            // About 1.04 head radii from the skull's centre, up and back, so roughly half of the
            // bun shows above the hair. Its band is placed from the same point.
            const Vector3 bun(0.0f, r.y * 0.95f, -r.z * 0.42f);
            hair.Add(*Figure::EllipsoidMesh({0.062f, 0.056f, 0.062f}), bun);
            hair.Add(*Figure::RingMesh(0.04f, 0.009f), bun + Vector3(0.0f, -0.035f, 0.012f),
                     Quaternion::Euler(-24.0f, 0.0f, 0.0f));
            hair.Add(*Figure::EllipsoidMesh({0.8f, 0.26f, 0.42f}), {-r.x * 0.14f, r.y * 0.6f, r.z * 0.54f},
                     Quaternion::Euler(-32.0f, 0.0f, 14.0f), r);
            break;
        }
    }
    if (hair.IsEmpty()) return nullptr;
    return hair.Finish("Hair");
}

// ---- hats ----

GameObject& BuildHat(const HatPreset& preset, const Proportions& p, Transform& skull) {
    const Vector3 r = p.headRadii;
    GameObject& hat = GameObject::Create(preset.name, &skull);
    // Hats bring their own materials and don't go through Part, so they have no role, and changes
    // of skin, hair or clothes don't reach them.
    auto crownMaterial = Material::Create(ShaderKind::Lit, preset.color);
    auto trimMaterial = Material::Create(ShaderKind::Lit, preset.trimColor);
    MeshComposer crown;
    MeshComposer trim;
    switch (preset.shape) {
        case HatShape::Cap:
            // The volume of 1.2 is above the 1.1 of the fullest hair cap, so the hat encloses the
            // cap beneath it. The extra 1.08 in depth leaves more room at the front and back.
            AddCap(crown, Vector3::Scale(r, {1.0f, 1.0f, 1.08f}), 84.0f, 14.0f, 1.2f, {0.0f, 0.01f, 0.0f});
            crown.Add(*Figure::EllipsoidMesh({0.012f, 0.008f, 0.012f}), {0.0f, r.y * 1.17f + 0.012f, -0.01f});
            trim.Add(*Figure::EllipsoidMesh({0.094f, 0.009f, 0.085f}), {0.0f, r.y * 0.3f, r.z * 1.17f},
                     Quaternion::Euler(-10.0f, 0.0f, 0.0f));
            break;
        case HatShape::Beanie:
            AddCap(crown, Vector3::Scale(r, {1.0f, 1.0f, 1.08f}), 88.0f, 14.0f, 1.19f, {0.0f, 0.02f, 0.0f});
            crown.Add(*Figure::EllipsoidMesh({0.02f, 0.02f, 0.02f}), {0.0f, r.y * 1.16f + 0.03f, -0.01f});
            trim.Add(*Figure::SmoothLatheMesh({{1.0f, -0.13f}, {1.06f, -0.11f}, {1.07f, 0.06f}, {1.0f, 0.1f}}, 28),
                     {0.0f, r.y * 0.18f, -0.004f}, Quaternion::Euler(-14.0f, 0.0f, 0.0f),
                     Vector3::Scale(r, {1.12f, 1.12f, 1.2f}));
            break;
        case HatShape::Bucket:
            crown.Add(*Figure::SmoothLatheMesh({{1.0f, 0.0f}, {0.97f, 0.5f}, {0.9f, 0.82f}, {0.6f, 0.94f}, {0.0f, 0.96f}},
                                               28),
                      {0.0f, r.y * 0.3f, -0.006f}, Quaternion::Euler(-6.0f, 0.0f, 0.0f), {r.x * 1.16f, r.y * 0.9f, r.z * 1.16f});
            // The brim's outline runs outwards to 1.5 and back underneath to 0.9, which gives it
            // an underside and some thickness. It shares the crown's place, turn and scale so that
            // the two stay joined; change them together.
            crown.Add(*Figure::SmoothLatheMesh({{0.9f, 0.02f}, {1.05f, 0.0f}, {1.45f, -0.12f}, {1.5f, -0.16f},
                                                {1.44f, -0.15f}, {1.04f, -0.05f}, {0.9f, -0.02f}},
                                               28),
                      {0.0f, r.y * 0.3f, -0.006f}, Quaternion::Euler(-6.0f, 0.0f, 0.0f), {r.x * 1.16f, r.y * 0.9f, r.z * 1.16f});
            // Scaled by 1.17 where the crown has 1.16, so the band lies just outside the cloth and
            // the two surfaces don't flicker.
            trim.Add(*Figure::SmoothLatheMesh({{1.0f, 0.0f}, {1.015f, 0.02f}, {1.005f, 0.2f}, {0.985f, 0.22f}}, 28),
                     {0.0f, r.y * 0.3f, -0.006f}, Quaternion::Euler(-6.0f, 0.0f, 0.0f), {r.x * 1.17f, r.y * 0.9f, r.z * 1.17f});
            break;
    }
    GameObject& crownPart = GameObject::Create("Crown", &hat.transform());
    crownPart.AddComponent<MeshRenderer>(crown.Finish("Hat"), crownMaterial);
    GameObject& trimPart = GameObject::Create("Trim", &hat.transform());
    trimPart.AddComponent<MeshRenderer>(trim.Finish("Hat Trim"), trimMaterial);
    // The hats all sit on the same skull, so they start hidden and wait for one to be chosen.
    hat.SetActive(false);
    return hat;
}

// ---- limbs and body ----

std::shared_ptr<Mesh> SleeveMesh(float shoulderRadius) {
    // The sleeve stands 7 percent off the shoulder. Its outline begins at 0.7 of the shoulder
    // radius, which for the man is 0.039 and lies inside the arm, so the cuff has no visible gap.
    const float r = shoulderRadius * 1.07f;
    std::vector<Vector2> profile{{shoulderRadius * 0.7f, -0.13f}, {r * 0.88f, -0.128f}, {r * 0.92f, -0.1f},
                                 {r * 0.97f, -0.04f}};
    // A quarter circle closes the sleeve over the shoulder, from full radius at the joint's height
    // up to the axis. The last point is set to exactly 0 because the cosine may not round to it.
    for (int i = 0; i <= 6; ++i) {
        const float angle = PI * 0.5f * static_cast<float>(i) / 6.0f;
        profile.emplace_back(i == 6 ? 0.0f : r * std::cos(angle), r * std::sin(angle));
    }
    return Figure::SmoothLatheMesh(profile, 20);
}

std::shared_ptr<Mesh> HandMesh(const Proportions& p, float side) {
    MeshComposer hand;
    const Vector3 size = p.hand;
    // x is the hand's thickness and z its width, so the palm faces the body. The rounding stays
    // just under half of the thinnest side, the most the box has room for.
    hand.Add(*Kit::RoundedBoxMesh({size.x, size.y, size.z}, size.x * 0.48f, 3), {0.0f, -size.y * 0.55f, 0.004f});
    // The thumb sits at the front edge. Its x offset goes against side, so on either hand it leans
    // towards the body.
    hand.Add(*Figure::TaperedCapsuleMesh(size.y * 0.38f, size.x * 0.42f, size.x * 0.36f, 12),
             {-side * size.x * 0.15f, -size.y * 0.2f, size.z * 0.42f}, Quaternion::Euler(-38.0f, 0.0f, side * -12.0f));
    return hand.Finish("Hand");
}

// side is -1 for the left arm and 1 for the right. Each joint is placed at the far end of the
// segment before it, so a changed length moves everything further down the arm.
void BuildArm(CharacterCustomization& look, const Proportions& p, Transform& chest, float side, const char* suffix) {
    // The table holds the left shoulder, whose x is already negative, hence the factor -side:
    // -0.075 stays as it is on the left and becomes 0.075 on the right. The collarbone is stored
    // as a plain length and takes side itself.
    const Vector3 shoulderAt(p.shoulder.x * -side, p.shoulder.y, p.shoulder.z);
    const std::string s(suffix);
    GameObject& shoulder = Joint(("Shoulder" + s).c_str(), chest, shoulderAt);
    GameObject& upper = Joint(("UpperArm" + s).c_str(), shoulder.transform(), {side * p.collarbone, 0.0f, 0.0f});
    Part(look, "Upper Arm", upper.transform(),
         Figure::TaperedCapsuleMesh(p.upperArmLength, p.shoulderRadius, p.elbowRadius), FigurePartRole::ArmSkin);
    Part(look, "Sleeve", upper.transform(), SleeveMesh(p.shoulderRadius), FigurePartRole::Sleeve);
    GameObject& lower = Joint(("LowerArm" + s).c_str(), upper.transform(), {0.0f, -p.upperArmLength, 0.0f});
    Part(look, "Forearm", lower.transform(),
         Figure::TaperedCapsuleMesh(p.forearmLength, p.elbowRadius * 0.97f, p.wristRadius), FigurePartRole::ArmSkin);
    GameObject& hand = Joint(("Hand" + s).c_str(), lower.transform(), {0.0f, -p.forearmLength, 0.0f});
    // The palm has the plain skin role and the forearm the arm's, so a long sleeve can cover the
    // one and leave the other bare.
    Part(look, "Palm", hand.transform(), HandMesh(p, side), FigurePartRole::Skin);
}

void BuildLeg(CharacterCustomization& look, const Proportions& p, Transform& hips, float side, const char* suffix) {
    const std::string s(suffix);
    GameObject& upper = Joint(("UpperLeg" + s).c_str(), hips, {p.upperLeg.x * -side, p.upperLeg.y, p.upperLeg.z});
    // The thigh belongs to the pants at any length. The shin has a role of its own, which lets it
    // change between bare skin and cloth.
    Part(look, "Thigh", upper.transform(), Figure::TaperedCapsuleMesh(p.thighLength, p.thighRadius, p.kneeRadius),
         FigurePartRole::Pants);
    GameObject& lower = Joint(("LowerLeg" + s).c_str(), upper.transform(), {0.0f, -p.thighLength, 0.0f});
    Part(look, "Shin", lower.transform(),
         Figure::TaperedCapsuleMesh(p.shinLength, p.kneeRadius * 0.97f, p.ankleRadius), FigurePartRole::ShinSkin);
    GameObject& foot = Joint(("Foot" + s).c_str(), lower.transform(), {0.0f, -p.shinLength, 0.0f});
    // The ankle's height above the ground, so the sole rests on it.
    const float ankle = p.hipsHeight + p.upperLeg.y - p.thighLength - p.shinLength;
    // The scale applies to the shoe but not to the ankle height, which comes to 0.085 for both
    // bodies. A smaller foot therefore still stands on the ground.
    const float k = p.footScale;
    const Vector3 shoe(0.098f * k, 0.08f * k, 0.255f * k);
    const float soleHeight = 0.02f * k;
    // The shoe's underside ends 0.004 below the top of the sole, so the two overlap and no seam
    // opens between them. The shift along z puts more of the shoe in front of the ankle than
    // behind it.
    Part(look, "Shoe", foot.transform(), Kit::RoundedBoxMesh(shoe, shoe.y * 0.48f, 4), FigurePartRole::Shoe,
         {0.0f, -ankle + soleHeight + shoe.y * 0.5f - 0.004f, 0.05f * k});
    // Its centre is half its own height above the ground, so the underside is at exactly 0 while
    // the figure stands in its built pose.
    Part(look, "Sole", foot.transform(),
         Kit::RoundedBoxMesh({shoe.x * 1.0f, soleHeight, shoe.z * 0.96f}, soleHeight * 0.49f, 2), FigurePartRole::Sole,
         {0.0f, -ankle + soleHeight * 0.5f, 0.05f * k});
}

std::shared_ptr<Mesh> TorsoMesh(const Proportions& p) {
    MeshComposer torso;
    // The squash is baked into the mesh here, so the Torso object keeps a scale of one. The pelvis
    // and belly get theirs from their objects' scale.
    torso.Add(*Figure::SmoothLatheMesh(p.torso, 28), Vector3::Zero(), Quaternion::Identity(), {1.0f, 1.0f, p.torsoDepth});
    return torso.Finish("Torso");
}

}  // namespace

// Joints are made from the hips outwards because each one needs its parent. Their names and
// nesting are a contract: arm chains are found by these paths below, so a rename has to be made in
// both places.
GameObject& BuildCharacterFigure(CharacterBody body, Transform* parent) {
    const FigureData& looks = FigureLooks();
    const Proportions& p = ProportionsOf(body);
    const bool female = body == CharacterBody::Female;
    GameObject& root = GameObject::Create(female ? "Female Character" : "Male Character", parent);
    CharacterCustomization& look = root.AddComponent<CharacterCustomization>();
    // Comes before the first part is registered, so the component knows which body it is dressing
    // when the parts arrive.
    look.Prepare(body);

    GameObject& hips = Joint("Hips", root.transform(), {0.0f, p.hipsHeight, 0.0f});
    Part(look, "Pelvis", hips.transform(), Figure::SmoothLatheMesh(p.pelvis, 28), FigurePartRole::Pants, {}, {},
         {1.0f, 1.0f, p.torsoDepth});
    GameObject& spine = Joint("Spine", hips.transform(), {0.0f, p.spine, 0.0f});
    // The belly is 0.02 deeper in scale than the pelvis, and wider at its rim, so the shirt hangs
    // over the waistband and the pants don't poke through.
    Part(look, "Belly", spine.transform(), Figure::SmoothLatheMesh(p.belly, 28), FigurePartRole::Shirt, {}, {},
         {1.0f, 1.0f, p.torsoDepth + 0.02f});
    // Set by the belly's lower rim, for the man at -0.15 + 0.008 = -0.142, so the trim follows
    // when that outline changes.
    Part(look, "Hem", spine.transform(), Figure::RingMesh(p.hemRadius - 0.004f, 0.011f), FigurePartRole::ShirtTrim,
         {0.0f, p.belly[1].y + 0.008f, 0.0f}, {}, {1.0f, 1.0f, p.torsoDepth + 0.02f});
    GameObject& chest = Joint("Chest", spine.transform(), {0.0f, p.chest, 0.0f});
    Part(look, "Torso", chest.transform(), TorsoMesh(p), FigurePartRole::Shirt);
    Part(look, "Collar", chest.transform(), Figure::RingMesh(p.collarRadius, 0.013f), FigurePartRole::ShirtTrim,
         {0.0f, p.collarRise, -0.004f}, {-6.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.92f});

    GameObject& neck = Joint("Neck", chest.transform(), {0.0f, p.neck, 0.0f});
    // Starts 0.1 above the neck joint and is 0.11 long, so it reaches from inside the head down
    // past the joint and leaves no gap when the head turns.
    Part(look, "Throat", neck.transform(), Figure::TaperedCapsuleMesh(0.11f, p.collarRadius * 0.88f, p.collarRadius * 0.92f),
         FigurePartRole::Skin, {0.0f, 0.1f, 0.0f});
    GameObject& head = Joint("Head", neck.transform(), {0.0f, p.headRise, 0.0f});
    GameObject& skull = GameObject::Create("Skull", &head.transform());
    // The skull's centre is the origin for face, hair and hats, and a chosen head shape scales
    // this object. Whatever hangs on it is therefore resized along with it.
    skull.transform().SetLocalPosition(p.headCentre);
    look.SetSkull(skull.transform());
    Part(look, "Head Shape", skull.transform(), HeadMesh(p), FigurePartRole::Skin);
    Part(look, "Face", skull.transform(), FaceMesh(p, female, looks.eyeColor, looks.mouthColor), FigurePartRole::Face);
    Part(look, "Cheeks", skull.transform(), CheeksMesh(p), FigurePartRole::Cheek);
    Part(look, "Brows", skull.transform(), BrowsMesh(p, female), FigurePartRole::Hair);
    const BodyLook& bodyLook = female ? looks.female : looks.male;
    for (HairstyleShape shape : bodyLook.hairstyles) {
        std::shared_ptr<Mesh> mesh = HairMesh(shape, p);
        if (!mesh) {
            // The empty entry keeps the index in step with the body's list. With Crop, Bald and
            // Curly, skipping it would move Curly from 2 to 1 and leave no index for the bald
            // head.
            look.AddHairstyle(nullptr);
            continue;
        }
        MeshRenderer& hair = Part(look, std::string(HairstyleName(shape)).c_str(), skull.transform(), std::move(mesh),
                                  FigurePartRole::Hair);
        look.AddHairstyle(&hair.gameObject());
    }
    // Added in list order, so a hat's index in the component is its index in the presets.
    for (const HatPreset& hat : looks.hats) look.AddHat(BuildHat(hat, p, skull.transform()));

    BuildArm(look, p, chest.transform(), -1.0f, ".L");
    BuildArm(look, p, chest.transform(), 1.0f, ".R");
    BuildLeg(look, p, hips.transform(), -1.0f, ".L");
    BuildLeg(look, p, hips.transform(), 1.0f, ".R");

    // Has to follow the last part, hairstyle and hat: until now the parts have no material, and
    // one registered later would miss this pass.
    look.ApplyStartingLook();

    Animator& animator = root.AddComponent<Animator>();
    animator.controller = FigureController();
    for (const auto& [goal, side] : {std::pair{AvatarIKGoal::LeftHand, ".L"}, std::pair{AvatarIKGoal::RightHand, ".R"}}) {
        // Builds the same path that BuildArm laid out, such as
        // Hips/Spine/Chest/Shoulder.L/UpperArm.L, and the lookups below extend it to the elbow and
        // the hand.
        const std::string arm = std::string("Hips/Spine/Chest/Shoulder") + side + "/UpperArm" + side;
        Transform* upper = root.transform().Find(arm);
        Transform* lower = root.transform().Find(arm + "/LowerArm" + side);
        Transform* hand = root.transform().Find(arm + "/LowerArm" + side + "/Hand" + side);
        // The three transforms go in from shoulder to hand, so that the animator can bend the arm
        // towards a target.
        animator.SetReachChain(goal, upper, lower, hand);
    }
    // The customisation reaches the animator through this list. The figure has a single level of
    // detail, so it holds one entry.
    look.lodAnimators.push_back(Ref<Animator>(animator));
    return root;
}

}  // namespace Velmora
