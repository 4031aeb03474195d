#pragma once
// The stream from the spout into the cup. It grows down from the spout when a pour starts; when it
// stops the stream is flipped to hang from the cup's end and shrinks into the cup, so its tail falls
// instead of being pulled back up. The stream's texture scrolls to show the flow.
#include <string>

#include "minigames/home/coffee/liquid.h"
#include "platform/events/event.h"
#include "platform/math/vector.h"
#include "platform/render/mesh_renderer.h"
#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Velmora::CoffeeMinigame {

class SpoutDripper : public Platform::Component {
public:
    std::string materialColorProperty = "_Color";
    // The colour property the stream takes the poured liquid's colour in.
    std::string materialColorProperty_New = "_BaseColor";
    float scalingDuration = 0.2f;
    // Height scale of the full stream.
    float maxScale = 0.12f;
    // Local position while stopping: the far (cup) end of the full stream.
    Platform::Vector3 flippedPosition;
    Platform::Vector3 originalPosition;
    bool isPouring = false;
    Platform::Ref<Platform::MeshRenderer> dripModel;
    float materialOffsetSpeed = 1.0f;

    void HandlePour(Liquid& liquid);
    void HandleStop();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Platform::Routine Grow();
    Platform::Routine Shrink();
    void SetHeightScale(float scale);

    Platform::Subscription pourLiquid;
    Platform::Subscription pourStop;
};

}  // namespace Velmora::CoffeeMinigame
