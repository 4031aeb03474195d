#pragma once
// On every room-object template: the parts a newly bought piece scales in with an elastic pop, and
// the pop itself. Once it has settled the piece's parts are merged into one mesh, since furniture
// never moves afterwards.
#include <vector>

#include "platform/math/vector.h"
#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {
class ParticleBurst;
class Transform;
}  // namespace Platform

namespace Velmora {

class SpawnableFurniture : public Platform::Component {
public:
    static constexpr float POP_SECONDS = 1.0f;
    static constexpr float SPARKLE_INTERVAL = 0.1f;
    static constexpr int SPARKLES_PER_BURST = 5;

    std::vector<Platform::Ref<Platform::Transform>> animateScaleObjects;

    // Scales every animated part from nothing to its authored size over a second, overshooting and
    // settling, and throws sparkles (when given) at a part every tenth of a second.
    void PlayPopIn(Platform::ParticleBurst* sparkles);
    bool PoppingIn() const { return poppingIn; }
    // Merges the piece's drawing into one mesh (done after the pop-in, or at once for a piece placed
    // at start).
    void Settle();

private:
    Platform::Routine PopIn(Platform::Ref<Platform::ParticleBurst> sparkles);

    bool poppingIn = false;
    bool settled = false;
};

}  // namespace Velmora
