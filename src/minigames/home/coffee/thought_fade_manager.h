#pragma once
// The thought bubble with the wanted drink: its puffs fade in one after another, then the mug grows in
// and its layers fill in liquid order to their target shares.
#include <string>
#include <vector>

#include "minigames/home/coffee/liquid.h"
#include "platform/events/event.h"
#include "platform/render/mesh_renderer.h"
#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Velmora::CoffeeMinigame {

class ThoughtFadeManager : public Platform::Component {
public:
    float staggerDuration = 0.25f;
    float fadeDuration = 0.25f;
    // The bubble's puffs, smallest first; each fades in through its "_BaseColor" alpha.
    std::vector<Platform::Ref<Platform::MeshRenderer>> images;
    // The wanted drink's layers, in liquid order.
    std::vector<Platform::Ref<Platform::MeshRenderer>> fillModels;
    // The thought mug; its scale carries the layers in with it.
    Platform::Ref<Platform::MeshRenderer> mugModel;
    // Colour properties whose alpha fades in with the mug, on the mug and on every layer.
    std::vector<std::string> materialFields;

    void HandleFade(const LiquidList& target);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Clear();
    void SetFieldAlphas(Platform::MeshRenderer* renderer, float alpha);
    Platform::Routine Sequence(LiquidList target);
    Platform::Routine FadeIn(Platform::Ref<Platform::MeshRenderer> image);
    Platform::Routine GrowMug();
    Platform::Routine FillLayers(LiquidList target);

    Platform::Subscription patternGenerated;
};

}  // namespace Velmora::CoffeeMinigame
