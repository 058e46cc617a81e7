/*
 * Blends colours and converts them between float channels, a packed integer and hexadecimal text.
 * Byte output goes through ToByte, so the packed and the textual form round alike. FromHex goes
 * the other way, pairing digits into bytes and scaling them back to floats.
 */
#include "engine/core/Color.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Mathf.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The caller must make sure that `at + 1` is inside the text. "4F" gives 4 * 16 + 15 = 79.
bool ParseHexByte(std::string_view text, size_t at, uint8_t& out) {
    int hi = HexDigit(text[at]);
    int lo = HexDigit(text[at + 1]);
    if (hi < 0 || lo < 0) return false;
    out = static_cast<uint8_t>(hi * 16 + lo);
    return true;
}

}  // namespace

Color Color::Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Mathf::Clamp01(t)); }

Color Color::LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }

uint8_t Color::ToByte(float channel) {
    // NaN fails every comparison inside Clamp01, so catch it before it reaches the cast.
    if (std::isnan(channel)) return 0;
    // Clamping first keeps the cast in range. Halves round away from zero: 0.5 becomes 127.5, then
    // 128.
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(channel) * 255.0f));
}

uint32_t Color::ToRGBA32() const {
    return (uint32_t{ToByte(r)} << 24) | (uint32_t{ToByte(g)} << 16) | (uint32_t{ToByte(b)} << 8) |
           uint32_t{ToByte(a)};
}

std::string Color::ToHex() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out(6, '0');
    const uint8_t bytes[3] = {ToByte(r), ToByte(g), ToByte(b)};
    for (int i = 0; i < 3; ++i) {
        out[i * 2] = digits[bytes[i] >> 4];
        out[i * 2 + 1] = digits[bytes[i] & 0xF];
    }
    return out;
}

bool Color::FromHex(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha starts at 255 because six digits fill just the first three bytes. Parsing into this
    // local array keeps `out` unchanged when a later pair is bad.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        if (!ParseHexByte(text, i * 2, bytes[i])) return false;
    }
    out = {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
    return true;
}

std::string Color::ToString() const {
    return "RGBA(" + ToText(r) + ", " + ToText(g) + ", " + ToText(b) + ", " + ToText(a) + ")";
}

}  // namespace engine
