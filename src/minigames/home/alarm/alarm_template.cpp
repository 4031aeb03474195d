#include "minigames/home/alarm/alarm_template.h"

#include <string>
#include <utility>

#include "figure/character_figures.h"
#include "kit/props.h"
#include "minigames/home/alarm/alarm_minigame.h"
#include "minigames/home/alarm/alarm_phone.h"
#include "minigames/home/alarm/alarm_tuning.h"
#include "minigames/home/alarm/collision_impulse.h"
#include "minigames/home/alarm/ik_hand_mover.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/scene/game_object.h"

namespace Velmora::AlarmMinigame {

namespace {

using namespace Platform;
using namespace Kit;

// The left bedside table's top around the copy's root (the room's centre on its floor), which the
// phone lies on.
constexpr Vector3 TABLE_TOP{-1.42f, 0.625f, 2.57f};
// On the table's corner nearest the sleeper, clear of a lamp standing in the table's middle.
constexpr Vector3 PHONE_AT = TABLE_TOP + Vector3(0.19f, 0.012f, -0.13f);
// The hand is steered in the upright plane through the phone, square to the camera: a drag to the
// left or up moves it left or up on the screen. The plane's centre is level with the right shoulder
// of the sleeper once sitting up, and the hand starts a little below the shoulder.
constexpr Vector3 REACH_CENTRE{SLEEPER_AT.x - 0.21f, SLEEPER_AT.y + 0.56f, PHONE_AT.z};
constexpr Vector3 HAND_START{0.0f, -0.2f, 0.0f};
// Round the palm, which hangs below the wrist joint.
constexpr Vector3 PALM_CENTRE{0.0f, -0.05f, 0.0f};
constexpr float PALM_RADIUS = 0.07f;

constexpr Color PHONE_BODY{0.16f, 0.17f, 0.22f, 1};
constexpr Color ICON_WHITE{1, 1, 1, 1};

GameObject& BuildSleeper(CharacterBody body, Transform& sleepers, const char* name) {
    GameObject& figure = BuildCharacterFigure(body, &sleepers);
    figure.SetName(name);
    // Head on the pillow at the back of the bed.
    figure.transform().SetLocalPosition(SLEEPER_AT);
    figure.transform().SetLocalEulerAngles({0, 180, 0});
    return figure;
}

void BuildHand(GameObject& figure, Transform& reachCentre, const AlarmTuning& tuning, const char* goalName) {
    GameObject& goal = GameObject::Create(goalName, &reachCentre);
    goal.transform().SetLocalPosition(HAND_START);
    IKHandMover& mover = figure.AddComponent<IKHandMover>();
    mover.ikGoal = goal.transform();
    tuning.ApplyTo(mover);
    if (Transform* hand = figure.transform().Find(HAND_PATH)) {
        SphereCollider& collider = hand->gameObject().AddComponent<SphereCollider>();
        collider.center = PALM_CENTRE;
        collider.radius = PALM_RADIUS;
        hand->gameObject().AddComponent<CollisionImpulse>();
    }
}

GameObject& BuildPhone(Transform& root) {
    GameObject& phone = GameObject::Create(PHONE, &root);
    phone.transform().SetLocalPosition(PHONE_AT);
    phone.transform().SetLocalEulerAngles({0, 10, 0});
    Rigidbody& body = phone.AddComponent<Rigidbody>();
    body.mass = 0.2f;
    // Still on the table until something knocks it.
    body.constraints = RigidbodyConstraints::FreezeAll;
    phone.AddComponent<BoxCollider>().size = {0.09f, 0.02f, 0.17f};

    GameObject& mesh = GameObject::Create("Mesh", &phone.transform());
    Prop(PrimitiveType::Box, "Body", mesh.transform(), PHONE_BODY, {0, 0, 0}, {0.09f, 0.018f, 0.17f});
    GameObject& screen = Prop(PrimitiveType::Box, "Screen", mesh.transform(), Color::White(), {0, 0.0095f, 0.004f},
                              {0.078f, 0.002f, 0.145f});
    GameObject& icon = Prop(PrimitiveType::Sphere, "AlarmIcon", mesh.transform(), ICON_WHITE, {0, 0.012f, 0.01f},
                            {0.04f, 0.004f, 0.04f});
    AlarmScreen& alarm = phone.AddComponent<AlarmScreen>();
    alarm.bg = screen.GetComponent<MeshRenderer>();
    alarm.alarmIcon = icon.GetComponent<MeshRenderer>();
    phone.AddComponent<SmartphoneShaker>();

    // The sound lines stand upright over the phone, turned towards the camera.
    GameObject& holder = GameObject::Create("SoundLineHolder", &root);
    holder.transform().SetLocalPosition(phone.transform().LocalPosition() + Vector3(0, 0.12f, 0));
    GameObject& lines = Prop(PrimitiveType::Box, "SoundLines", holder.transform(), ICON_WHITE, {0, 0, 0},
                             {0.2f, 0.012f, 0.002f});
    for (float side : {-1.0f, 1.0f}) {
        Prop(PrimitiveType::Box, "Arc", lines.transform(), ICON_WHITE, {side * 0.42f, -3.0f, 0}, {0.12f, 4.0f, 1.0f},
             {0, 0, side * 20.0f});
    }
    SoundLines& sound = lines.AddComponent<SoundLines>();
    sound.renderer = lines.GetComponent<MeshRenderer>();
    sound.phoneMesh = mesh.transform();
    GameObject& particles = GameObject::Create("PhoneParticles", &phone.transform());
    ParticleBurst& burst = particles.AddComponent<ParticleBurst>();
    burst.coneAngle = 180.0f;
    burst.startSize = 0.06f;
    burst.endSize = 0.01f;
    particles.SetActive(false);
    sound.phoneParticles = particles;
    return phone;
}

void Build(GameObject& root, const MinigameDefinition& definition, const AlarmTuning& tuning) {
    Transform& t = root.transform();
    // What lies on or over the bed is raised with it when the home's bed is a bought, higher one.
    GameObject& bedLevel = GameObject::Create(BED_LEVEL, &t);
    Transform& b = bedLevel.transform();
    GameObject& sleepers = GameObject::Create("Sleepers", &b);
    GameObject& male = BuildSleeper(CharacterBody::Male, sleepers.transform(), "Male");
    GameObject& female = BuildSleeper(CharacterBody::Female, sleepers.transform(), "Female");

    GameObject& reach = GameObject::Create("ReachCentre", &b);
    reach.transform().SetLocalPosition(REACH_CENTRE);
    BuildHand(male, reach.transform(), tuning, "MaleHandGoal");
    BuildHand(female, reach.transform(), tuning, "FemaleHandGoal");
    BuildPhone(t);

    GameObject& bubble = GameObject::Create("ThoughtBubble", &b);
    bubble.transform().SetLocalPosition({-0.75f, 1.0f, 2.6f});
    Prop(PrimitiveType::Sphere, "Cloud", bubble.transform(), Color::White(), {0, 0, 0}, {0.34f, 0.24f, 0.05f});
    Prop(PrimitiveType::Sphere, "Puff", bubble.transform(), Color::White(), {0.16f, -0.2f, 0}, {0.08f, 0.08f, 0.03f});
    GameObject& burstObject = GameObject::Create("BubbleBurst", &b);
    burstObject.transform().SetLocalPosition(bubble.transform().LocalPosition());
    burstObject.AddComponent<ParticleBurst>().coneAngle = 180.0f;
    burstObject.SetActive(false);

    GameObject& closing = GameObject::Create("ClosingView", &b);
    // Closer in on the sleeper, now sitting up, and the table the phone flew off.
    closing.transform().SetLocalPosition({-0.85f, 1.5f, 0.45f});
    closing.transform().SetLocalEulerAngles({22, 0, 0});

    // Added last so its OnEnable finds the figures built.
    auto& minigame = root.AddComponent<AlarmMinigame>();
    minigame.SetDefinition(definition);
    minigame.maleChar = male.GetComponent<CharacterCustomization>();
    minigame.femaleChar = female.GetComponent<CharacterCustomization>();
    minigame.maleAnimator = male.GetComponent<Animator>();
    minigame.femaleAnimator = female.GetComponent<Animator>();
    minigame.thoughtBubble = bubble.transform();
    minigame.bubbleBurst = burstObject;
    minigame.targetEndPosition = closing.transform();
    minigame.bedLevel = b;
}

}  // namespace

std::shared_ptr<const MinigameTemplate> MakeAlarmTemplate(const MinigameDefinition& definition) {
    AlarmTuning tuning = ShippedAlarmTuning();
    return std::make_shared<MinigameTemplate>(
        definition.minigameName, definition,
        [tuning = std::move(tuning)](GameObject& root, const MinigameDefinition& data) { Build(root, data, tuning); });
}

}  // namespace Velmora::AlarmMinigame
