/*
 * Draws an image as textured quads or a fan of triangles handed to the canvas batcher. Populate is
 * the entry: it works out the tint, looks up the sprite and picks the shape from the type, fill
 * method and fill amount. Straight fills go through EmitPart, radial ones through PopulateRadial.
 * Both take positions from the RectTransform's rectangle and screen matrix, so the layout must
 * have run before drawing.
 */
#include "engine/canvas/Image.h"

#include <cmath>

#include "engine/canvas/CanvasBatcher.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Reflection.h"
#include "engine/core/Mathf.h"

namespace engine {

void Image::Reflect(Fields<Image>& f) {
    f.Base<Graphic>()
        .Path("m_Sprite", &Image::m_Sprite)
        .Field("m_Type", &Image::m_Type)
        .Field("m_FillMethod", &Image::m_FillMethod)
        .Field("m_FillAmount", &Image::m_FillAmount).Range(0, 1)
        .Field("m_FillOrigin", &Image::m_FillOrigin)
        .Field("m_FillClockwise", &Image::m_FillClockwise);
}

// Populate clamps the amount again when it draws, so a value that reaches the field by another way
// than this setter is still held to the range.
void Image::SetFillAmount(float amount) { m_FillAmount = Mathf::Clamp01(amount); }

namespace {

// A point of the picture (fractions of it) on the sprite's texture.
Vec2 SpriteUv(const UiSprite& sprite, Vec2 fraction) {
    return Vec2(sprite.uvMin.x + (sprite.uvMax.x - sprite.uvMin.x) * fraction.x,
                sprite.uvMin.y + (sprite.uvMax.y - sprite.uvMin.y) * fraction.y);
}

// Emits the part [u0, u1] x [v0, v1] (fractions of the rectangle) of the image.
void EmitPart(CanvasBatcher& batcher, const RectTransform& rect, const UiSprite& sprite, Color color, float u0,
              float v0, float u1, float v1) {
    const Rect r = rect.GetRect();
    const UiMatrix& m = rect.LocalToScreen();
    // The same fractions cut both the rectangle and the texture, so a partial fill crops the
    // picture instead of squeezing it. With r.x = -100, a width of 200 and u from 0 to 0.25, the
    // quad spans x from -100 to -50 and shows the left quarter of the sprite.
    const float x0 = r.x + r.width * u0, x1 = r.x + r.width * u1;
    const float y0 = r.y + r.height * v0, y1 = r.y + r.height * v1;
    const Vec2 corners[4] = {m.Apply({x0, y0}), m.Apply({x0, y1}), m.Apply({x1, y1}), m.Apply({x1, y0})};
    // Must list the corners in the same order as `corners`, since the two arrays are paired by
    // index.
    const Vec2 uvs[4] = {SpriteUv(sprite, {u0, v0}), SpriteUv(sprite, {u0, v1}), SpriteUv(sprite, {u1, v1}),
                         SpriteUv(sprite, {u1, v0})};
    batcher.Quad(sprite.texture, corners, uvs, color);
}

// Where a direction from the centre leaves the square [-1, 1]^2.
Vec2 SquareEdge(float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    const Vec2 d(std::cos(r), std::sin(r));
    // The larger component becomes exactly 1 in size, which puts the point on the square's edge:
    // 45 degrees gives (1, 1), 30 degrees about (1, 0.58). Sine and cosine are never both near
    // zero, so the division holds for every finite angle.
    const float m = std::fmax(std::fabs(d.x), std::fabs(d.y));
    return d / m;
}

}  // namespace

void Image::Populate(CanvasBatcher& batcher, const RectTransform& rect, float alpha) {
    Color color = DrawColor();
    color.a *= alpha;
    const UiSprite texture = batcher.Sprite(m_Sprite);
    // A full fill takes the plain quad whatever the method, so the radial fan is not built for a
    // whole picture.
    if (m_Type == ImageType::Simple || m_FillAmount >= 1.0f) {
        EmitPart(batcher, rect, texture, color, 0.0f, 0.0f, 1.0f, 1.0f);
        return;
    }
    const float amount = Mathf::Clamp01(m_FillAmount);
    if (amount <= 0.0f) return;
    switch (m_FillMethod) {
        case FillMethod::Horizontal:
            // From the far side the fixed edge is 1 and the near one moves: an amount of 0.3 draws
            // u from 0.7 to 1. An origin other than 1 fills from the left.
            if (m_FillOrigin == 1) EmitPart(batcher, rect, texture, color, 1.0f - amount, 0.0f, 1.0f, 1.0f);
            else EmitPart(batcher, rect, texture, color, 0.0f, 0.0f, amount, 1.0f);
            break;
        case FillMethod::Vertical:
            if (m_FillOrigin == 1) EmitPart(batcher, rect, texture, color, 0.0f, 1.0f - amount, 1.0f, 1.0f);
            else EmitPart(batcher, rect, texture, color, 0.0f, 0.0f, 1.0f, amount);
            break;
        case FillMethod::Radial360:
            PopulateRadial(batcher, rect, texture, color);
            break;
    }
}

// A fan from the centre, broken at the square's corners so every triangle's outer edge lies on
// one side of the rectangle.
void Image::PopulateRadial(CanvasBatcher& batcher, const RectTransform& rect, const UiSprite& sprite, Color color) const {
    static constexpr float kOriginAngle[4] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    // The double remainder brings negative origins into the table too: -1 % 4 is -1 in C++, then
    // 3, which is left.
    const float start = kOriginAngle[((m_FillOrigin % 4) + 4) % 4];
    const float sweep = 360.0f * Mathf::Clamp01(m_FillAmount) * (m_FillClockwise ? -1.0f : 1.0f);
    const Rect r = rect.GetRect();
    const UiMatrix& m = rect.LocalToScreen();
    // Angles are measured in the square and stretched to the rectangle afterwards, so the 45
    // degree directions meet the rectangle's corners even when it is not square.
    auto toLocal = [&](Vec2 square) { return Vec2(r.x + r.width * (square.x + 1.0f) * 0.5f, r.y + r.height * (square.y + 1.0f) * 0.5f); };
    auto toUv = [&](Vec2 square) { return SpriteUv(sprite, Vec2((square.x + 1.0f) * 0.5f, (square.y + 1.0f) * 0.5f)); };

    const Vec2 centreSquare(0.0f, 0.0f);
    float from = start;
    const float end = start + sweep;
    const float step = m_FillClockwise ? -1.0f : 1.0f;
    // Multiplying by `step` makes the distance left positive in both directions. Clockwise from
    // the bottom with amount 0.25 runs from 270 to 180 and gives two triangles: 270 to 225, then
    // 225 to 180.
    while ((end - from) * step > 1e-4f) {
        // The next corner (45 + k*90 degrees) past `from` in the sweep's direction.
        float corner = m_FillClockwise ? std::ceil((from - 45.0f) / 90.0f - 1.0f) * 90.0f + 45.0f
                                       : std::floor((from - 45.0f) / 90.0f + 1.0f) * 90.0f + 45.0f;
        // Rounding can return the corner we already stand on; moving on by a quarter turn keeps
        // the loop advancing.
        if ((corner - from) * step <= 1e-4f) corner += 90.0f * step;
        const float to = (end - corner) * step < 0.0f ? end : corner;
        const Vec2 a = SquareEdge(from), b = SquareEdge(to);
        const Vec2 points[3] = {m.Apply(toLocal(centreSquare)), m.Apply(toLocal(a)), m.Apply(toLocal(b))};
        const Vec2 uvs[3] = {toUv(centreSquare), toUv(a), toUv(b)};
        batcher.Triangle(sprite.texture, points, uvs, color);
        from = to;
    }
}

}  // namespace engine
