#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Linear RGBA colour with float channels, nominally in [0, 1]. Channels are not clamped while
// doing arithmetic, so intermediate results may leave the range; conversion to bytes clamps.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Component-wise product (tinting).
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

    // Exact comparison of the four channels.
    constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    // t is clamped to [0, 1].
    static Color Lerp(Color from, Color to, float t);
    static Color LerpUnclamped(Color from, Color to, float t);

    // Channel value to a byte: clamped to [0, 1], then rounded to the nearest of 0..255.
    static uint8_t ToByte(float channel);
    // Packed as 0xRRGGBBAA.
    uint32_t ToRGBA32() const;
    // "RRGGBB" in upper-case hexadecimal; alpha is dropped.
    std::string ToHex() const;
    // Reads "RRGGBB" or "RRGGBBAA", with or without a leading '#', in either case. Six digits give
    // an opaque colour. On failure `out` is left untouched.
    static bool FromHex(std::string_view text, Color& out);

    // "RGBA(r, g, b, a)" with compact numbers.
    std::string ToString() const;
};

inline constexpr Color operator*(float s, Color c) { return c * s; }

}  // namespace engine
