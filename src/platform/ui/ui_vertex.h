#pragma once
// What interface elements hand to the renderer: vertices in screen pixels (origin bottom-left),
// grouped in batches that share a texture and a clip rectangle, in drawing order.
//
// Every interface pixel goes through one shader: colour × texture × shape. The shape is a rounded
// rectangle evaluated as a signed distance in the fragment shader, so panels and buttons get smooth
// corners and soft shadows at any size:
//   rect   = (x, y) the vertex's position relative to the rectangle's centre, (z, w) its half size;
//            z = w = 0 switches the shape off (text, plain sprites)
//   corner = (radius, softness): softness 0 gives a crisp anti-aliased edge, a larger value a blur
//            of that many pixels (shadows)
//   textured = 1 samples the batch's texture, 0 takes white instead: a plain panel ignores the
//            texture, so it joins whichever batch it follows (Graphic::UpdateMesh sets it from
//            MainTexture, so PopulateMesh need not)
//
// A batch breaks only where the texture or the clip changes, so panels and the labels on them (all
// labels share one glyph atlas) draw in one call.
#include <cstdint>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace Platform {

class Texture;

struct UIVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv;
    Vector4 rect;
    Vector2 corner;
    float textured = 1.0f;
};

// A graphic's vertices and triangles, as its PopulateMesh writes them.
class UIMeshBuilder {
public:
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    uint32_t AddVertex(const UIVertex& v) {
        vertices.push_back(v);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // Corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const UIVertex& bl, const UIVertex& tl, const UIVertex& tr, const UIVertex& br) {
        const uint32_t i = AddVertex(bl);
        AddVertex(tl);
        AddVertex(tr);
        AddVertex(br);
        AddTriangle(i, i + 1, i + 2);
        AddTriangle(i + 2, i + 3, i);
    }

    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
};

struct UIDrawBatch {
    const Texture* texture = nullptr;  // null: white
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clipped = false;
    Rect clipRect;  // screen pixels, when clipped
};

// One frame's interface, all canvases in drawing order (lowest sorting order first).
struct UIDrawList {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UIDrawBatch> batches;
    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

}  // namespace Platform
