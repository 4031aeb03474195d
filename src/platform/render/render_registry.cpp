/*
 * Hands out one list per component type, each a function-local static built on first call, so
 * components enabled during static initialisation still find a constructed list.
 */
#include "platform/render/render_registry.h"

namespace Platform::RenderRegistry {

List<Camera>& Cameras() {
    static List<Camera> list;
    return list;
}

List<Light>& Lights() {
    static List<Light> list;
    return list;
}

List<MeshRenderer>& MeshRenderers() {
    static List<MeshRenderer> list;
    return list;
}

List<LineRenderer>& LineRenderers() {
    static List<LineRenderer> list;
    return list;
}

List<ParticleBurst>& ParticleBursts() {
    static List<ParticleBurst> list;
    return list;
}

}  // namespace Platform::RenderRegistry
