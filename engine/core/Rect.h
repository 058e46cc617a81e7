#pragma once

#include <cmath>

#include "engine/core/Vec2.h"

namespace engine {

// Axis-aligned rectangle given by its minimum corner and size. A negative size is allowed and
// reads as the same area with the corners swapped.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vec2 position, Vec2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    float XMin() const { return std::fmin(x, x + width); }
    float XMax() const { return std::fmax(x, x + width); }
    float YMin() const { return std::fmin(y, y + height); }
    float YMax() const { return std::fmax(y, y + height); }
    constexpr Vec2 Position() const { return {x, y}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Minimum edges are inside, maximum edges outside, so rectangles that share an edge never
    // both claim a point on it.
    bool Contains(Vec2 p) const { return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax(); }

    constexpr bool operator==(const Rect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

}  // namespace engine
