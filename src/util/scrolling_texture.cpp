#include "util/scrolling_texture.h"

#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/time/time.h"

void ScrollingTexture::Start() {
    auto* renderer = GetComponent<Platform::MeshRenderer>();
    if (renderer == nullptr) {
        Platform::Log::Warning("ScrollingTexture on '" + gameObject().Name() + "' has no mesh renderer to scroll.");
        return;
    }
    // Its own copy, so scrolling one belt leaves every other user of the material alone.
    renderer->InstanceMaterial();
    mat = renderer->material;
}

void ScrollingTexture::Update() {
    scroll += scrollVector * Platform::Time::DeltaTime();
    if (mat) mat->SetTextureOffset("_MainTex", scroll);
}
