#pragma once
// The enabled cameras, lights and renderers, in the order they were enabled. Components add
// themselves in OnEnable and leave in OnDisable, so the renderer walks short lists each frame
// instead of searching the scene. Engine-internal: game code asks Camera::Main() or Light::Main().
#include <algorithm>
#include <vector>

namespace Platform {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleBurst;

namespace RenderRegistry {

std::vector<Camera*>& Cameras();
std::vector<Light*>& Lights();
std::vector<MeshRenderer*>& MeshRenderers();
std::vector<LineRenderer*>& LineRenderers();
std::vector<ParticleBurst*>& ParticleBursts();

template <class T>
void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Keeps the order of the rest: drawing order must not depend on who was switched off last.
template <class T>
void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace RenderRegistry
}  // namespace Platform
