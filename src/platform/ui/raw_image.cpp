/*
 * Draws a texture, or plain colour, as one quad over the whole rectangle; the setters mark the
 * vertices dirty only on a real change.
 */
#include "platform/ui/raw_image.h"

#include "platform/ui/rect_mesh_writer.h"

namespace Platform {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& uvRect) {
    if (uvRect == uvRect_) return;
    uvRect_ = uvRect;
    SetVerticesDirty();
}

void RawImage::PopulateMesh(UIMeshBuilder& mesh, float alpha) const {
    Color color = GetColor();
    // Multiplies rather than replaces: 0.5 under an alpha of 0.5 gives 0.25.
    color.a *= alpha;
    RectMeshWriter(rectTransform(), rectTransform().GetRect(), uvRect_, ToColor32(color))
        .AddQuad(mesh, Rect(0, 0, 1, 1));
}

}  // namespace Platform
