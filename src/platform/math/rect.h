#pragma once
// Axis-aligned rectangles for screen and interface areas.
//
// Conventions: x grows to the right and y upwards, as in the rest of the math layer; (x, y) is the
// minimum corner. Contains is half-open, [min, max), so two rectangles that share an edge never both
// claim a point on it; a negative width or height describes the same area mirrored.
#include <cmath>

#include "platform/math/vector.h"

namespace Platform {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return width < 0 ? x + width : x; }
    constexpr float YMin() const { return height < 0 ? y + height : y; }
    constexpr float XMax() const { return width < 0 ? x : x + width; }
    constexpr float YMax() const { return height < 0 ? y : y + height; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    constexpr bool Contains(Vector2 p) const {
        return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax();
    }
    // True when the interiors share area; rectangles that only touch along an edge do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return XMin() < o.XMax() && o.XMin() < XMax() && YMin() < o.YMax() && o.YMin() < YMax();
    }

    constexpr bool operator==(const Rect&) const = default;
};

inline bool ApproxEqual(const Rect& a, const Rect& b, float eps = 1e-5f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps &&
           std::fabs(a.width - b.width) <= eps && std::fabs(a.height - b.height) <= eps;
}

}  // namespace Platform
