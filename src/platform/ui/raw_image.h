#pragma once
// A texture drawn as it is, through a window of texture coordinates: render textures, camera
// pictures, and backgrounds that scroll by moving uvRect every frame (with a repeating texture).
#include <memory>

#include "platform/math/rect.h"
#include "platform/ui/graphic.h"

namespace Platform {

class Texture;

class RawImage : public Graphic {
public:
    // Null draws plain colour.
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture);
    // The part of the texture shown, in texture coordinates (origin bottom-left); may run outside
    // 0..1 for repeating textures.
    Rect UvRect() const { return uvRect_; }
    void SetUvRect(const Rect& uvRect);

    void PopulateMesh(UIMeshBuilder& mesh, float alpha) const override;
    const Texture* MainTexture() const override { return texture_.get(); }

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace Platform
