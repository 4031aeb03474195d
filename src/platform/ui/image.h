#pragma once
// A picture or a plain coloured panel. It draws its sprite (a texture, or a region of one) or, with
// no sprite, white tinted by its colour; rounded corners and soft edges come from the interface
// shader's rounded-rectangle shape, so panels, pills and shadows need no textures at all.
//
// Filled images draw part of themselves (progress bars, timers, star fills): a horizontal or
// vertical strip from one edge, or a wedge swept around a pivot (a quarter turn from a corner, half
// a turn from an edge's middle, a full turn around the centre), as triangles fanning from the pivot.
// Radial sweeps measure angles as if the image were square, so a half-full timer always covers half.
//
// Every setter that changes what is drawn marks the image dirty; setting a value it already has does
// nothing, so an animation may set it every frame at no cost while it holds still.
#include <cmath>
#include <memory>

#include "platform/math/rect.h"
#include "platform/ui/graphic.h"

namespace Platform {

class Texture;

enum class ImageType { Simple, Filled };
enum class ImageFillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// fillOrigin values by fill method.
namespace FillOrigin {
constexpr int LEFT = 0, RIGHT = 1;                                    // Horizontal
constexpr int BOTTOM = 0, TOP = 1;                                    // Vertical
constexpr int BOTTOM_LEFT = 0, TOP_LEFT = 1, TOP_RIGHT = 2, BOTTOM_RIGHT = 3;  // Radial90 (the pivot)
constexpr int RADIAL180_BOTTOM = 0, RADIAL180_LEFT = 1, RADIAL180_TOP = 2, RADIAL180_RIGHT = 3;
constexpr int RADIAL360_BOTTOM = 0, RADIAL360_RIGHT = 1, RADIAL360_TOP = 2, RADIAL360_LEFT = 3;
}  // namespace FillOrigin

class Image : public Graphic {
public:
    // The picture; null draws plain colour. `uvRect` picks a region of the texture in texture
    // coordinates (0..1, origin bottom-left).
    const std::shared_ptr<Texture>& Sprite() const { return sprite_; }
    Rect SpriteUvRect() const { return spriteUv_; }
    void SetSprite(std::shared_ptr<Texture> sprite, Rect uvRect = Rect(0, 0, 1, 1));

    ImageType Type() const { return type_; }
    void SetType(ImageType type);
    ImageFillMethod FillMethod() const { return fillMethod_; }
    void SetFillMethod(ImageFillMethod method);
    // Where the fill starts: an edge, corner or direction from the FillOrigin values of the method.
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    // How much is drawn, 0 (nothing) to 1 (all); clamped. An amount that would move the drawn edge by
    // less than VISIBLE_MOVE_PIXELS from where the vertices last put it is kept but builds nothing
    // until the amount has moved far enough (or something else changes), so a bar that drains slowly
    // rebuilds once every many frames rather than in every one.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // The direction radial fills sweep in.
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise);
    // Draws the sprite at its own aspect ratio, as large as fits and centred in the rectangle.
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);
    // Corner radius in canvas pixels (clamped to half the shorter side when drawn).
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius);
    // Edge blur in canvas pixels, for shadows and glows. A simple image's quad grows by this much on
    // every side so the shader has room to fade the edge out.
    float Softness() const { return softness_; }
    void SetSoftness(float softness);

    // The rectangle (local space) the picture covers after keeping its aspect ratio.
    Rect DrawnRect() const;

    void PopulateMesh(UIMeshBuilder& mesh, float alpha) const override;
    const Texture* MainTexture() const override { return sprite_.get(); }

protected:
    Rect VertexBounds() const override;
    bool Recolor(UIMeshBuilder& mesh, float alpha) const override;

private:
    template <class T>
    void Change(T& field, T value);

    std::shared_ptr<Texture> sprite_;
    Rect spriteUv_{0, 0, 1, 1};
    ImageType type_ = ImageType::Simple;
    ImageFillMethod fillMethod_ = ImageFillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    float cornerRadius_ = 0.0f;
    float softness_ = 0.0f;
    // The amount the vertices were last written for, and the screen pixels the fill's edge travels
    // from empty to full at the size they were written at (infinite until then: any change shows;
    // DrawnScale follows them when they are carried larger or smaller).
    mutable float writtenFillAmount_ = 0.0f;
    mutable float writtenFillTravel_ = INFINITY;
};

}  // namespace Platform
