#pragma once
// Keeps a capsule collider stretched along an arm between two bones, so a swinging arm can hit
// things (its animation moves the bones, not the collider).
#include "platform/physics/collider_shapes.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

class ArmColliderUpdater : public Platform::Component {
public:
    Platform::Ref<Platform::Transform> handTransform;
    Platform::Ref<Platform::Transform> forearmTransform;
    Platform::Ref<Platform::CapsuleCollider> collider;

protected:
    void Start() override;
    void Update() override;
};
