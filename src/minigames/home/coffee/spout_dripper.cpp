/*
 * Animates the stream by its own transform and the drip model's material, driven by the coffee
 * machine button's pour and stop events while enabled. The isPouring flag lets each event act once
 * per pour: the handlers place the stream, stop the running routine and start Grow or Shrink.
 * Update scrolls the texture independently of those routines.
 */
#include "minigames/home/coffee/spout_dripper.h"

#include <algorithm>

#include "minigames/home/coffee/coffee_machine_button.h"
#include "platform/math/math_util.h"
#include "platform/math/quaternion.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "util/easing.h"

namespace Velmora::CoffeeMinigame {

void SpoutDripper::OnEnable() {
    // HandlePour returns to this position to undo the move to flippedPosition made by the last
    // stop.
    originalPosition = transform().LocalPosition();
    pourLiquid = CoffeeMachineButton::OnPourLiquid.Subscribe([this](Liquid& liquid) { HandlePour(liquid); });
    pourStop = CoffeeMachineButton::OnPourStop.Subscribe([this] { HandleStop(); });
}

void SpoutDripper::OnDisable() {
    pourLiquid.Reset();
    pourStop.Reset();
}

void SpoutDripper::Update() {
    Platform::MeshRenderer* renderer = dripModel.Get();
    if (renderer == nullptr) return;
    Platform::Material& material = renderer->InstanceMaterial();
    const float step = materialOffsetSpeed * Platform::Time::DeltaTime();
    Platform::Vector2 offset = material.GetTextureOffset("_MainTex");
    // After a stop the stream is turned upside down, so the scroll direction turns with it.
    offset.y += isPouring ? step : -step;
    material.SetTextureOffset("_MainTex", offset);
}

void SpoutDripper::HandlePour(Liquid& liquid) {
    // Done before the isPouring check, so a pour event during a pour changes the colour without
    // restarting the growth.
    if (Platform::MeshRenderer* renderer = dripModel.Get()) {
        renderer->InstanceMaterial().SetColor(materialColorProperty_New, liquid.color());
    }
    if (isPouring) return;
    transform().SetLocalRotation(Platform::Quaternion::Identity());
    transform().SetLocalPosition(originalPosition);
    // A Shrink still running would write the same height scale as Grow on each frame.
    StopAllRoutines();
    StartRoutine(Grow());
    isPouring = true;
}

void SpoutDripper::HandleStop() {
    if (!isPouring) return;
    // The half turn is added to the current rotation, so running it twice would cancel it; the
    // isPouring check above prevents that.
    transform().SetLocalRotation(transform().LocalRotation() *
                                 Platform::Quaternion::AngleAxis(180.0f, Platform::Vector3::Right()));
    transform().SetLocalPosition(flippedPosition);
    StopAllRoutines();
    StartRoutine(Shrink());
    isPouring = false;
}

void SpoutDripper::SetHeightScale(float scale) {
    Platform::Vector3 s = transform().LocalScale();
    s.y = scale;
    transform().SetLocalScale(s);
}

Platform::Routine SpoutDripper::Grow() {
    for (float elapsed = 0.0f; elapsed < scalingDuration; co_await Platform::NextFrame()) {
        SetHeightScale(maxScale * Easing::Cubic::Out(std::clamp(elapsed / scalingDuration, 0.0f, 1.0f)));
        elapsed += Platform::Time::DeltaTime();
    }
    // The loop ends without drawing its last step, so the full height is set here.
    SetHeightScale(maxScale);
}

Platform::Routine SpoutDripper::Shrink() {
    for (float elapsed = 0.0f; elapsed < scalingDuration; co_await Platform::NextFrame()) {
        SetHeightScale(Platform::Lerp(maxScale, 0.0f,
                                      Easing::Cubic::In(std::clamp(elapsed / scalingDuration, 0.0f, 1.0f))));
        elapsed += Platform::Time::DeltaTime();
    }
    SetHeightScale(0.0f);
}

}  // namespace Velmora::CoffeeMinigame
