/*
 * Plays the thought bubble's entrance as one chain of routines. OnEnable subscribes to the
 * minigame's pattern event and hides everything; the event then starts Sequence, which staggers
 * the puffs, waits for the mug to grow and finally fills the layers. Progress lives in the
 * materials and the mug's scale, not in fields, and the handler stops all running routines first,
 * so that two sequences never write to the same parts.
 */
#include "minigames/home/coffee/thought_fade_manager.h"

#include <algorithm>
#include <utility>

#include "minigames/home/coffee/coffee_minigame.h"
#include "minigames/home/coffee/materials_manager.h"
#include "platform/log/log.h"
#include "platform/math/vector.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "util/easing.h"

namespace Velmora::CoffeeMinigame {

namespace {

constexpr const char* FILL_AMOUNT = "_fillAmount";
constexpr const char* IMAGE_COLOR = "_BaseColor";

// Gives null for an empty reference. The routines call it again on each frame, because a renderer
// may be gone after a wait.
Platform::Material* MaterialOf(const Platform::Ref<Platform::MeshRenderer>& ref) {
    Platform::MeshRenderer* renderer = ref.Get();
    return renderer != nullptr ? &renderer->InstanceMaterial() : nullptr;
}

// Keeps the colour's other channels; a material without the property is left alone.
void SetAlpha(Platform::Material& material, const std::string& property, float alpha) {
    if (!material.HasProperty(property)) return;
    material.SetColor(property, material.GetColor(property).WithAlpha(alpha));
}

bool HasFill(const Platform::Material* material) {
    return material != nullptr && material->HasProperty(FILL_AMOUNT);
}

}  // namespace

void ThoughtFadeManager::OnEnable() {
    patternGenerated = CoffeeMinigame::OnPatternGenerated.Subscribe(
        [this](const LiquidList& target) { HandleFade(target); });
    Clear();
}

void ThoughtFadeManager::OnDisable() {
    patternGenerated.Reset();
}

void ThoughtFadeManager::Clear() {
    for (const auto& image : images) {
        if (Platform::Material* material = MaterialOf(image)) SetAlpha(*material, IMAGE_COLOR, 0.0f);
    }
    for (const auto& model : fillModels) {
        Platform::Material* material = MaterialOf(model);
        // Zero is below MaterialsManager::minValue, so the layers count as empty until FillLayers
        // reaches them.
        if (HasFill(material)) material->SetFloat(FILL_AMOUNT, 0.0f);
        SetFieldAlphas(model.Get(), 0.0f);
    }
    SetFieldAlphas(mugModel.Get(), 0.0f);
    if (Platform::MeshRenderer* mug = mugModel.Get())
        mug->transform().SetLocalScale(Platform::Vector3::Zero());
}

void ThoughtFadeManager::SetFieldAlphas(Platform::MeshRenderer* renderer, float alpha) {
    if (renderer == nullptr) return;
    Platform::Material& material = renderer->InstanceMaterial();
    // One list of names serves the mug and the layers, since SetAlpha skips a property that a
    // material lacks.
    for (const std::string& field : materialFields) SetAlpha(material, field, alpha);
}

void ThoughtFadeManager::HandleFade(const LiquidList& target) {
    StopAllRoutines();
    StartRoutine(Sequence(target));
}

// Takes the list by value: the routine goes on over many frames, after the event's reference may
// have ended.
Platform::Routine ThoughtFadeManager::Sequence(LiquidList target) {
    for (const auto& image : images) {
        // Not awaited, so the stagger spaces the starts and not the ends. With 0.25 s and four
        // puffs they start at about 0, 0.25, 0.5 and 0.75 s, and the mug follows at about 1 s.
        StartRoutine(FadeIn(image));
        co_await Platform::Seconds(staggerDuration);
    }
    co_await GrowMug();
    co_await FillLayers(std::move(target));
}

Platform::Routine ThoughtFadeManager::FadeIn(Platform::Ref<Platform::MeshRenderer> image) {
    // The loop condition keeps elapsed / fadeDuration at or below 1, so the easing needs no clamp.
    for (float elapsed = 0.0f; elapsed <= fadeDuration; elapsed += Platform::Time::DeltaTime()) {
        if (Platform::Material* material = MaterialOf(image)) {
            SetAlpha(*material, IMAGE_COLOR, Easing::Cubic::Out(elapsed / fadeDuration));
        }
        co_await Platform::NextFrame();
    }
    // The loop's last frame falls short of the end unless the frame times add up to it exactly; a
    // bubble left a little see-through would draw its layers as glass.
    if (Platform::Material* material = MaterialOf(image)) SetAlpha(*material, IMAGE_COLOR, 1.0f);
}

Platform::Routine ThoughtFadeManager::GrowMug() {
    for (float elapsed = 0.0f; elapsed <= fadeDuration; elapsed += Platform::Time::DeltaTime()) {
        const float k = Easing::Quadratic::Out(elapsed / fadeDuration);
        if (Platform::MeshRenderer* mug = mugModel.Get()) {
            mug->transform().SetLocalScale(
                Platform::Vector3::Lerp(Platform::Vector3::Zero(), Platform::Vector3::One(), k));
        }
        SetFieldAlphas(mugModel.Get(), k);
        // The layers turn opaque together with the mug, while their fill level still keeps them
        // empty.
        for (const auto& model : fillModels) SetFieldAlphas(model.Get(), k);
        co_await Platform::NextFrame();
    }
    // Fully grown and solid, whatever the frame times were: a layer short of opaque draws as glass
    // and the top one would cover the rest.
    if (Platform::MeshRenderer* mug = mugModel.Get())
        mug->transform().SetLocalScale(Platform::Vector3::One());
    SetFieldAlphas(mugModel.Get(), 1.0f);
    for (const auto& model : fillModels) SetFieldAlphas(model.Get(), 1.0f);
}

// Fills the layers one at a time, bottom first. Each starts from minValue and rises to its
// cumulative level, so an upper layer climbs past the ones below it.
Platform::Routine ThoughtFadeManager::FillLayers(LiquidList target) {
    const size_t count = std::min(fillModels.size(), target.size());
    float below = 0.0f;  // the target shares of the layers already filled
    for (size_t i = 0; i < count; ++i) {
        const float ratio = target[i]->ratio();
        if (!HasFill(MaterialOf(fillModels[i]))) {
            // Nothing to fill on this one; the others still show the drink.
            Platform::Log::Error(
                "A model in fillModels doesn't have a material attached that uses _fillAmount.");
            // The skipped share still counts, so the layers above end at their proper heights.
            below += ratio;
            continue;
        }
        // Time is proportional to the share, so shares that add up to 1 take about one
        // fadeDuration together, plus the odd frame per layer.
        const float duration = fadeDuration * ratio;
        // The level is 0.1 x the cumulative share: shares of 0.5 and 0.3 end at 0.05 and 0.08. The
        // cup's own display also adds an offset for minValue, so its levels differ slightly.
        const float full = MaterialsManager::maxValue * (ratio + below);
        for (float elapsed = 0.0f;; elapsed += Platform::Time::DeltaTime()) {
            // A zero share has no duration; it goes straight to the end instead of dividing by
            // zero.
            const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
            const float fill = MaterialsManager::minValue + t * (full - MaterialsManager::minValue);
            Platform::Material* material = MaterialOf(fillModels[i]);
            if (material == nullptr) break;  // the bubble is being torn down
            material->SetFloat(FILL_AMOUNT, fill);
            // The layer below loses its surface colour once this one rises above empty, not while
            // it waits at minValue.
            if (fill > MaterialsManager::minValue && i > 0) {
                if (Platform::Material* under = MaterialOf(fillModels[i - 1])) {
                    under->SetColor("_edgeColor", Platform::Color::Clear());
                }
            }
            // Tested after the write, so the frame that passes the end has already set the full
            // level.
            if (elapsed > duration) break;
            co_await Platform::NextFrame();
        }
        below += ratio;
    }
    // Writes the final levels again straight from the shares, so no rounding from the
    // interpolation remains.
    float cumulative = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        cumulative += target[i]->ratio();
        Platform::Material* material = MaterialOf(fillModels[i]);
        if (HasFill(material)) material->SetFloat(FILL_AMOUNT, MaterialsManager::maxValue * cumulative);
    }
}

}  // namespace Velmora::CoffeeMinigame
