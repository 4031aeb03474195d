#include "content/player_avatar_view.h"

#include "character/avatar_assigner.h"
#include "character/avatar_desk_pose.h"
#include "character/character_customization_loader.h"
#include "figure/character_figures.h"
#include "platform/app/engine.h"
#include "platform/scene/game_object.h"

namespace Velmora::Content {

namespace {

using namespace Platform;

// Where the plain chair and every bought one stand (furniture_models_office.cpp), turned towards the
// keyboard.
constexpr Vector3 CHAIR_SPOT{-0.2f, 0, 0.55f};
constexpr float CHAIR_YAW = 12.0f;
// The hips sit this far in front of the chair's middle, close enough for the hands to reach the keys.
constexpr float FORWARD_ON_SEAT = 0.14f;
// Seated, the figure's thighs rest this far above its root, in its own units (the seated clips hold
// the hips 0.55 up; the thighs hang from 0.05 below them and are 0.08 thick).
constexpr float THIGHS_ABOVE_ROOT = 0.42f;
// Where each hand rests on the keyboard (the desk's local coordinates: the keyboard's near half).
constexpr Vector3 LEFT_KEYS{-0.17f, 1.095f, -0.25f};
constexpr Vector3 RIGHT_KEYS{0.17f, 1.095f, -0.25f};
// Each chair's seat top, as the models are built.
const AvatarDeskPose::ChairSeat CHAIR_SEATS[] = {
    {"chair_executive", 0.68f},
    {"chair_ergonomic", 0.62f},
    {"chair_padded", 0.665f},
};
constexpr float PLAIN_CHAIR_SEAT = 0.66f;

GameObject& SeatedFigure(CharacterBody body, const char* name, Transform& parent, Transform& left, Transform& right) {
    GameObject& figure = BuildCharacterFigure(body, &parent);
    figure.SetName(name);
    figure.transform().SetLocalPosition({0, 0, FORWARD_ON_SEAT});
    figure.transform().SetLocalScale(Vector3(ROOM_FIGURE_SCALE, ROOM_FIGURE_SCALE, ROOM_FIGURE_SCALE));
    AvatarDeskPose& pose = figure.AddComponent<AvatarDeskPose>();
    pose.chairs.assign(std::begin(CHAIR_SEATS), std::end(CHAIR_SEATS));
    pose.defaultSeatTop = PLAIN_CHAIR_SEAT;
    pose.thighsAboveRoot = THIGHS_ABOVE_ROOT;
    pose.leftHandTarget = left;
    pose.rightHandTarget = right;
    return figure;
}

}  // namespace

void BuildPlayerAvatars(Transform& desk) {
    ConstructionScope scope;
    GameObject& holder = GameObject::Create(PLAYER_AVATAR);
    holder.transform().SetPosition(CHAIR_SPOT);
    holder.transform().SetEulerAngles({0, CHAIR_YAW, 0});
    Transform& left = GameObject::Create("LeftHandKeys", &holder.transform()).transform();
    left.SetPosition(desk.TransformPoint(LEFT_KEYS));
    Transform& right = GameObject::Create("RightHandKeys", &holder.transform()).transform();
    right.SetPosition(desk.TransformPoint(RIGHT_KEYS));

    GameObject& standIn = SeatedFigure(CharacterBody::Male, "DefaultCharacter", holder.transform(), left, right);
    standIn.AddComponent<AvatarAssigner>();

    GameObject& created = GameObject::Create("CreatedCharacters", &holder.transform());
    GameObject& male = SeatedFigure(CharacterBody::Male, "Male", created.transform(), left, right);
    male.AddComponent<CharacterCustomizationLoader>();
    GameObject& female = SeatedFigure(CharacterBody::Female, "Female", created.transform(), left, right);
    female.AddComponent<CharacterCustomizationLoader>();
    AvatarAssigner& assigner = created.AddComponent<AvatarAssigner>();
    assigner.maleModel = male;
    assigner.femaleModel = female;
}

}  // namespace Velmora::Content
