#pragma once
// Base of everything an interface draws (images, text). A graphic writes its vertices in world space
// (screen pixels for screen-space canvases) when asked, and is asked again only when it is dirty:
// its own state changed (SetVerticesDirty) or its rectangle's LayoutVersion moved on. Either puts it
// on the ChangedGraphics list, so the interface system need not ask every graphic every frame. A
// graphic that only moved keeps or carries the vertices it has (see MeshPlacement); one that only
// changed colour, or whose group alpha did, has its vertices recoloured where it can.
#include <cstddef>
#include <cstdint>

#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/rect.h"
#include "platform/scene/component.h"
#include "platform/ui/mesh_placement.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_vertex.h"

namespace Platform {

class Canvas;
class Texture;

// What bringing a graphic's vertices up to date did to them.
enum class MeshUpdate {
    Kept,   // nothing changed
    Moved,  // the same vertices in new places or colours: same count, same triangles, same texture
    Built,  // built anew
};

class Graphic : public Component {
public:
    // Room for one quad from the start: a graphic first shown mid-session (a warning ring) then
    // draws without allocating.
    Graphic() {
        for (UIMeshBuilder* mesh : {&mesh_, &built_}) {
            mesh->vertices.reserve(4);
            mesh->indices.reserve(6);
        }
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
    static constexpr float VISIBLE_MOVE_PIXELS = MeshPlacement::VISIBLE_MOVE_PIXELS;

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

    // The vertices as drawn, brought up to date first: built again when the content, the canvas
    // scale, whether there is a texture or the rectangle's size changed since; when the graphic only
    // moved, left as they are below VISIBLE_MOVE_PIXELS and otherwise carried along where the move
    // allows (see MeshPlacement); when only its colour or group alpha changed, recoloured.
    MeshUpdate UpdateMesh(float alpha, float canvasScale);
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
    // How much larger on screen the drawn vertices are than the last build made them.
    float DrawnScale() const { return placement_.drawnScale; }
    // Gives the vertices of `mesh`, as PopulateMesh wrote them for the content as it is, the colours
    // PopulateMesh would give them now. False when the graphic cannot (the default): it is built
    // anew instead.
    virtual bool Recolor(UIMeshBuilder& mesh, float alpha) const {
        (void)mesh;
        (void)alpha;
        return false;
    }

private:
    friend class ChangedGraphics;
    friend class UISystem;
    static constexpr size_t UNLISTED = SIZE_MAX;
    static constexpr uint32_t UNWALKED = UINT32_MAX;

    Color color_ = Color::White();
    uint64_t contentVersion_ = 1;  // every change to what is drawn
    uint64_t shapeVersion_ = 1;    // every one but a new colour

    UIMeshBuilder mesh_;   // as drawn
    UIMeshBuilder built_;  // as the last build wrote them, which a move carries along
    uint64_t builtContentVersion_ = 0;  // 0: never built
    uint64_t builtShapeVersion_ = 0;
    uint64_t builtLayoutVersion_ = 0;
    float builtAlpha_ = 0.0f;
    float builtScale_ = 0.0f;
    bool builtTextured_ = false;
    MeshPlacement placement_;

    size_t changedSlot_ = UNLISTED;  // where ChangedGraphics lists it
    // Where the interface system's last walk put it (its canvas tree and entry), checked against the
    // entry itself before use.
    uint32_t walkTree_ = UNWALKED;
    uint32_t walkEntry_ = UNWALKED;
};

}  // namespace Platform
