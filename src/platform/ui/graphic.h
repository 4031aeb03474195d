#pragma once
// Base of everything an interface draws (images, text). A graphic writes its vertices in world space
// (screen pixels for screen-space canvases) when asked, and is asked again only when it is dirty:
// its own state changed (SetVerticesDirty) or its rectangle's LayoutVersion moved on. Either puts it
// on the ChangedGraphics list, so the interface system need not ask every graphic every frame.
#include <cstddef>
#include <cstdint>

#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/rect.h"
#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_vertex.h"

namespace Platform {

class Canvas;
class Texture;

class Graphic : public Component {
public:
    // Room for one quad from the start: a graphic first shown mid-session (a warning ring) then
    // draws without allocating.
    Graphic() {
        mesh_.vertices.reserve(4);
        mesh_.indices.reserve(6);
    }
    ~Graphic() override;

    // Colour multiplied into every vertex (canvas groups multiply their alpha in as well).
    Color GetColor() const { return color_; }
    void SetColor(const Color& color);
    // Whether pointer events can hit this graphic.
    bool raycastTarget = true;
    // The smallest distance, in screen pixels, a vertex must move for the move to be drawn. A graphic
    // carried less far than this (the last waves of a pulse, a bar draining a little) keeps the
    // vertices it has until it has gone far enough or something else about it changes.
    static constexpr float VISIBLE_MOVE_PIXELS = 1.0f / 16.0f;

    RectTransform& rectTransform() const;
    // The nearest canvas up the hierarchy, or null when the graphic is not under one.
    Canvas* GetCanvas() const;

    void SetVerticesDirty();
    uint64_t ContentVersion() const { return contentVersion_; }

    // Writes this graphic's vertices (world space) into the builder; `alpha` is the product of the
    // enclosing canvas groups' alphas.
    virtual void PopulateMesh(UIMeshBuilder& mesh, float alpha) const = 0;
    // The texture the vertices sample (null: white).
    virtual const Texture* MainTexture() const { return nullptr; }
    // Whether a screen point hits the graphic (default: inside its rectangle).
    virtual bool Raycast(Vector2 screenPoint) const;
    // The size the graphic would like in a layout, in canvas pixels; negative: no wish (the layout
    // decides). Labels answer with the size of their text.
    virtual float PreferredWidth() const { return -1.0f; }
    virtual float PreferredHeight() const { return -1.0f; }

    // The vertices from the last build, built again first when the content, the group alpha, the
    // canvas scale or whether there is a texture changed since, or the rectangle changed size or
    // carried them by VISIBLE_MOVE_PIXELS or more. Returns whether it built them.
    bool UpdateMesh(float alpha, float canvasScale);
    const UIMeshBuilder& Mesh() const { return mesh_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The local rectangle every vertex PopulateMesh writes lies in (default: the graphic's own).
    virtual Rect VertexBounds() const;
    // Whether the vertices built for one world matrix still stand, moved a little, under another:
    // false where the move changes more than their places (the raster size of a label's glyphs).
    virtual bool BuildHoldsFor(const Matrix4x4& world) const {
        (void)world;
        return true;
    }

private:
    friend class ChangedGraphics;
    friend class UISystem;
    static constexpr size_t UNLISTED = SIZE_MAX;
    static constexpr uint32_t UNWALKED = UINT32_MAX;

    bool MovesVisibly(const Matrix4x4& world) const;

    Color color_ = Color::White();
    uint64_t contentVersion_ = 1;

    UIMeshBuilder mesh_;
    uint64_t builtContentVersion_ = 0;  // 0: never built
    uint64_t builtLayoutVersion_ = 0;
    float builtAlpha_ = 0.0f;
    float builtScale_ = 0.0f;
    bool builtTextured_ = false;
    // Where the last build put the vertices: the world matrix, the rectangle and the vertices'
    // bounds in it, to tell how far a later move would carry them.
    Matrix4x4 builtWorld_;
    Rect builtRect_;
    Rect builtBounds_;

    size_t changedSlot_ = UNLISTED;  // where ChangedGraphics lists it
    // Where the interface system's last walk put it (its canvas tree and entry), checked against the
    // entry itself before use.
    uint32_t walkTree_ = UNWALKED;
    uint32_t walkEntry_ = UNWALKED;
};

}  // namespace Platform
