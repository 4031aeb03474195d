#pragma once
// Static batching: props that will neither move nor change their look once built are merged into
// one mesh per kind of drawing, so a room of forty props costs one draw call instead of forty.
//
// Each part's transform (relative to the root) is baked into its positions and normals, and its
// material's colour and emission into the vertex colour and emission streams, so the lit shader
// draws the merged mesh exactly as it drew the parts. The parts keep their objects, names,
// colliders and (disabled) renderers: they can still be found, tapped and hit by rays. Moving one
// or changing its material afterwards shows nothing, so anything that moves or changes at run time
// is left out, by naming it (or an object above it) in keepLive.
#include <vector>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace Platform {

class StaticBatch {
public:
    struct Result {
        int merged = 0;  // renderers now drawn by a batch (and switched off)
        // One renderer per group, on a new child of the root named "Static Batch".
        std::vector<Ref<MeshRenderer>> batches;
    };

    // Merges the renderers under root (its own included) that are enabled on active objects, opaque
    // and untextured, grouped by shader kind and culling; objects in keepLive and everything under
    // them are left alone. A group of one is left alone too: merging it would save nothing.
    static Result Combine(GameObject& root, const std::vector<const GameObject*>& keepLive = {});
};

}  // namespace Platform
