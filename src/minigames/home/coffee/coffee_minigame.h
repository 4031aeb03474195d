#pragma once
// Make the drink in the thought bubble: hold the machine's buttons to pour coffee, creamer and a
// sweetener into the cup; once it is full the drink is compared with the wanted one and graded.
#include <cstdint>
#include <vector>

#include "minigames/framework/minigame.h"
#include "minigames/home/coffee/liquid.h"
#include "platform/events/static_event.h"
#include "platform/math/color.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/ref.h"

namespace Velmora::CoffeeMinigame {

class CoffeeMachineButton;

class CoffeeMinigame : public Velmora::Minigame {
public:
    // The wanted drink, raised when it is drawn at Init.
    static Platform::StaticEvent<const LiquidList&> OnPatternGenerated;
    // The cup's contents, after every pour that does not fill it.
    static Platform::StaticEvent<const LiquidList&> OnRatiosUpdated;

    // The grid the target shares are drawn from.
    float maxRatio = 0.5f;
    float minRatio = 0.25f;
    float ratioStep = 0.05f;
    // Random swaps when shuffling the target shares.
    int32_t randomness = 10;
    // Share of the cup poured per second while a button is held.
    float pourRate = 0.0125f;
    float threeStarThreshold = 0.66f;
    float twoStarThreshold = 0.33f;

    int32_t awardedStars = -1;  // -1 until scored
    float totalError = 0.0f;

    Platform::Color coffeeColor{0.36f, 0.22f, 0.13f, 1.0f};
    Platform::Color creamerColor{0.96f, 0.91f, 0.82f, 1.0f};
    std::vector<Platform::Color> sweetenerColors{{0.93f, 0.55f, 0.65f, 1.0f},
                                                 {0.55f, 0.80f, 0.55f, 1.0f},
                                                 {0.95f, 0.75f, 0.30f, 1.0f},
                                                 {0.62f, 0.52f, 0.85f, 1.0f}};

    // In liquid order: coffee, creamer, sweetener.
    std::vector<Platform::Ref<CoffeeMachineButton>> coffeeMachineButtons;
    std::vector<Platform::Ref<Platform::MeshRenderer>> fillRenderers;
    std::vector<Platform::Ref<Platform::MeshRenderer>> targetFillRenderers;

    LiquidList currentPattern;
    LiquidList targetPattern;

    bool isRunning = false;
    float hapticTimer = 0.0f;

    void Init() override;
    void BeginMinigame() override;
    void Cleanup() override;
    int32_t SuccessAmount() override;

    void GeneratePattern();
    // One frame's pour of the liquid's type; ignored unless the play is running.
    void Pour(Liquid& liquid);
    void ScorePattern();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscription pourLiquid;
};

}  // namespace Velmora::CoffeeMinigame
