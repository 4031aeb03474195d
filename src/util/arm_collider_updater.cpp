/*
 * Centres the capsule between the two bones on every update, turns its up axis from forearm to
 * hand and makes it as tall as their distance.
 */
#include "util/arm_collider_updater.h"

void ArmColliderUpdater::Start() { collider = GetComponent<Platform::CapsuleCollider>(); }

void ArmColliderUpdater::Update() {
    if (!handTransform || !forearmTransform) return;
    const Platform::Vector3 hand = handTransform->Position();
    const Platform::Vector3 forearm = forearmTransform->Position();
    transform().SetPosition((hand + forearm) * 0.5f);
    const Platform::Vector3 along = hand - forearm;
    // Bones within a millionth of a unit give no usable direction, so the last orientation stays.
    if (along.SqrMagnitude() > 1e-12f) transform().SetUp(along.Normalized());
    if (Platform::CapsuleCollider* capsule = collider.Get()) capsule->height = along.Magnitude();
}
