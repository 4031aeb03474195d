/*
 * Runs a new piece's pop-in as a routine that rescales its parts each frame, then merges the piece
 * into a static batch. A piece that needs no animation goes straight to Settle, which does its
 * work at most once.
 */
#include "furniture/spawnable_furniture.h"

#include "platform/render/particle_burst.h"
#include "platform/render/static_batch.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "util/easing.h"

namespace Velmora {

void SpawnableFurniture::PlayPopIn(Platform::ParticleBurst* sparkles) {
    StopAllRoutines();
    StartRoutine(PopIn(Platform::Ref<Platform::ParticleBurst>(sparkles)));
}

Platform::Routine SpawnableFurniture::PopIn(Platform::Ref<Platform::ParticleBurst> sparkles) {
    poppingIn = true;
    std::vector<Platform::Vector3> scales;
    scales.reserve(animateScaleObjects.size());
    for (const auto& part : animateScaleObjects) {
        // A missing part still gets an entry, so that scales and animateScaleObjects keep the same
        // indices.
        scales.push_back(part != nullptr ? part->LocalScale() : Platform::Vector3::One());
    }
    float timer = 0.0f;
    float sparkleTimer = SPARKLE_INTERVAL;
    do {
        timer += Platform::Time::DeltaTime();
        sparkleTimer -= Platform::Time::DeltaTime();
        // Unclamped: the elastic curve overshoots the authored size and settles back onto it.
        const float k = Easing::Elastic::Out(timer);
        for (size_t i = 0; i < animateScaleObjects.size(); ++i) {
            Platform::Transform* part = animateScaleObjects[i].Get();
            if (part == nullptr) continue;
            part->SetLocalScale(scales[i] * k);
            if (sparkleTimer <= 0.0f) {
                // Resetting the timer inside the loop limits each burst to one part, the first
                // that still exists.
                sparkleTimer = SPARKLE_INTERVAL;
                if (Platform::ParticleBurst* burst = sparkles.Get()) {
                    burst->transform().SetPosition(part->Position());
                    burst->Emit(SPARKLES_PER_BURST);
                }
            }
        }
        co_await Platform::NextFrame();
    } while (timer < POP_SECONDS);
    // The last frame can land past the end of the curve, so the exact authored sizes are written
    // back.
    for (size_t i = 0; i < animateScaleObjects.size(); ++i) {
        if (Platform::Transform* part = animateScaleObjects[i].Get()) part->SetLocalScale(scales[i]);
    }
    // Cleared first, because Settle does nothing while the pop-in is running.
    poppingIn = false;
    Settle();
}

void SpawnableFurniture::Settle() {
    if (settled || poppingIn) return;
    settled = true;
    Platform::StaticBatch::Combine(gameObject());
}

}  // namespace Velmora
