#include "platform/render/render_registry.h"

namespace Platform::RenderRegistry {

std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> list;
    return list;
}

std::vector<Light*>& Lights() {
    static std::vector<Light*> list;
    return list;
}

std::vector<MeshRenderer*>& MeshRenderers() {
    static std::vector<MeshRenderer*> list;
    return list;
}

std::vector<LineRenderer*>& LineRenderers() {
    static std::vector<LineRenderer*> list;
    return list;
}

std::vector<ParticleBurst*>& ParticleBursts() {
    static std::vector<ParticleBurst*> list;
    return list;
}

}  // namespace Platform::RenderRegistry
