/*
 * Runs the pouring game: it draws a wanted drink of three shares that add up to one, fills a cup
 * from the button events and turns the difference into one to three stars. Init draws the drink
 * and gives the buttons the cup's own liquids; BeginMinigame then opens the gate that Pour checks.
 * An accepted pour either announces the new shares or, once they total a full cup, leads to
 * ScorePattern, which closes the gate and reports completion. Both pattern lists are indexed by
 * liquid type.
 */
#include "minigames/home/coffee/coffee_minigame.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "progression/ab_manager.h"
#include "progression/haptics.h"
#include "minigames/home/coffee/coffee_machine_button.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/render/material.h"
#include "platform/time/time.h"

namespace Velmora::CoffeeMinigame {

Platform::StaticEvent<const LiquidList&> CoffeeMinigame::OnPatternGenerated;
Platform::StaticEvent<const LiquidList&> CoffeeMinigame::OnRatiosUpdated;

namespace {

constexpr float HAPTIC_INTERVAL = 0.05f;
constexpr int LIQUID_COUNT = 3;
// A share that lies on a grid line in decimal may sit a hair below it in binary (0.35f / 0.05f is
// 6.9999...); this keeps it on its line while 0.349 still falls to the line below.
constexpr float GRID_TOLERANCE = 1e-4f;

// The surface of a layer is the same colour a little brighter. Raising the HSV value scales every
// channel by the same factor, so this is that, left unclamped.
Platform::Color EdgeColor(Platform::Color fill) {
    constexpr float VALUE_FACTOR = 1.2f;
    return {fill.r * VALUE_FACTOR, fill.g * VALUE_FACTOR, fill.b * VALUE_FACTOR, 1.0f};
}

void SetLayerColors(const Platform::Ref<Platform::MeshRenderer>& layer, Platform::Color fill,
                    Platform::Color edge) {
    Platform::MeshRenderer* renderer = layer.Get();
    if (renderer == nullptr) return;
    Platform::Material& material = renderer->InstanceMaterial();
    material.SetColor("_fillColor", fill);
    material.SetColor("_edgeColor", edge);
}

}  // namespace

void CoffeeMinigame::OnEnable() {
    // The handler captures this, so the subscription must not outlive the object; OnDisable drops
    // it.
    pourLiquid = CoffeeMachineButton::OnPourLiquid.Subscribe([this](Liquid& liquid) { Pour(liquid); });
}

void CoffeeMinigame::OnDisable() {
    pourLiquid.Reset();
}

void CoffeeMinigame::Init() {
    Minigame::Init();
    GeneratePattern();
}

void CoffeeMinigame::BeginMinigame() {
    Minigame::BeginMinigame();
    isRunning = true;
}

void CoffeeMinigame::Cleanup() {
    Minigame::Cleanup();
}

int32_t CoffeeMinigame::SuccessAmount() {
    return awardedStars;
}

void CoffeeMinigame::GeneratePattern() {
    Platform::Random& random = Platform::GameRandom();
    // With a step of 0.05 this is 21, so the limits 0.25 and 0.5 become 5 and 10. Range leaves out
    // its upper end, so a draw is 5 to 9 steps, a share of 0.25 to 0.45.
    const int steps = static_cast<int>(1.0f / ratioStep) + 1;
    const int lowest = static_cast<int>(minRatio * static_cast<float>(steps));
    const int pastHighest = static_cast<int>(maxRatio * static_cast<float>(steps));
    float shares[LIQUID_COUNT];
    shares[0] = ratioStep * static_cast<float>(random.Range(lowest, pastHighest));
    shares[1] = ratioStep * static_cast<float>(random.Range(lowest, pastHighest));
    // The remainder makes the three add up to one: 0.45 and 0.45 leave 0.10, 0.25 and 0.25 leave
    // 0.50.
    shares[2] = 1.0f - (shares[0] + shares[1]);

    // Only the third share can leave the drawn range; without the shuffle that would always be the
    // sweetener's.
    for (int swap = 0; swap < randomness; ++swap) {
        const int first = random.Range(0, LIQUID_COUNT);
        int second = random.Range(0, LIQUID_COUNT);
        while (second == first) second = random.Range(0, LIQUID_COUNT);
        std::swap(shares[first], shares[second]);
    }

    Platform::Color sweetenerColor = Platform::Color::White();
    if (sweetenerColors.empty()) {
        Platform::Log::Error("CoffeeMinigame: no sweetener colours; the sweetener is white");
    } else {
        sweetenerColor =
            sweetenerColors[static_cast<size_t>(random.Range(0, static_cast<int>(sweetenerColors.size())))];
    }
    const Platform::Color colors[LIQUID_COUNT] = {coffeeColor, creamerColor, sweetenerColor};

    targetPattern.clear();
    currentPattern.clear();
    for (int i = 0; i < LIQUID_COUNT; ++i) {
        targetPattern.push_back(std::make_shared<Liquid>(shares[i], colors[i], static_cast<LiquidType>(i)));
    }
    // Raised before the cup is refilled, so a listener that reads currentPattern here finds it
    // empty.
    OnPatternGenerated(targetPattern);

    for (int i = 0; i < LIQUID_COUNT; ++i) {
        currentPattern.push_back(std::make_shared<Liquid>(0.0f, colors[i], static_cast<LiquidType>(i)));
    }
    // A button gets the same Liquid object the cup holds; each Init makes new ones, so they must
    // be handed over again.
    for (size_t i = 0; i < coffeeMachineButtons.size() && i < currentPattern.size(); ++i) {
        if (CoffeeMachineButton* button = coffeeMachineButtons[i].Get()) button->SetLiquid(currentPattern[i]);
    }
    for (size_t i = 0; i < currentPattern.size(); ++i) {
        const Platform::Color fill = currentPattern[i]->color();
        const Platform::Color edge = EdgeColor(fill);
        if (i < fillRenderers.size()) SetLayerColors(fillRenderers[i], fill, edge);
        if (i < targetFillRenderers.size()) SetLayerColors(targetFillRenderers[i], fill, edge);
    }
    OnRatiosUpdated(currentPattern);
}

void CoffeeMinigame::Pour(Liquid& liquid) {
    if (!isRunning) return;
    const float delta = Platform::Time::DeltaTime();
    const float amount = pourRate * delta;

    if (ABManager::Instance().CurrentABVars().choresImprovements1) {
        // The timer starts at zero, so the first pour pulses at once. It is reset, not added to,
        // so a long frame still gives one pulse.
        hapticTimer -= delta;
        if (hapticTimer <= 0.0f) {
            hapticTimer = HAPTIC_INTERVAL;
            Haptics::Play(HapticPulse::LightImpact);
        }
    }

    const auto index = static_cast<int32_t>(liquid.type());
    // A bad type adds nothing, but the cup is still totalled and announced below.
    if (index < 0 || index >= LIQUID_COUNT || static_cast<size_t>(index) >= currentPattern.size()) {
        Platform::Log::Error("type is not valid inside of CoffeeMinigame.Pour()");
    } else {
        currentPattern[static_cast<size_t>(index)]->AddToRatio(amount);
    }

    float total = 0.0f;
    for (const auto& current : currentPattern) total += current->ratio();
    if (total >= 1.0f) {
        ScorePattern();
    } else {
        OnRatiosUpdated(currentPattern);
    }
}

void CoffeeMinigame::ScorePattern() {
    totalError = 0.0f;
    for (size_t i = 0; i < currentPattern.size() && i < targetPattern.size(); ++i) {
        // Cuts to the grid line below: 0.349 / 0.05 is 6.98, so it counts as 0.30. ratioStep
        // divides here and must not be zero.
        const float onGrid = ratioStep * std::trunc(currentPattern[i]->ratio() / ratioStep + GRID_TOLERANCE);
        totalError += std::fabs(onGrid - targetPattern[i]->ratio());
    }
    // A misplaced share counts twice, as excess in one liquid and lack in another, so this can
    // fall below zero; that still earns one star.
    const float accuracy = 1.0f - totalError;
    if (accuracy > threeStarThreshold) {
        awardedStars = 3;
    } else if (accuracy > twoStarThreshold) {
        awardedStars = 2;
    } else {
        awardedStars = 1;
    }
    // Cleared before the event, so a pour made by a listener or by another button in the same
    // frame cannot score again.
    isRunning = false;
    OnMinigameComplete(false);
}

}  // namespace Velmora::CoffeeMinigame
