#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// One character of a text after markup: its code point and the style the markup gave it.
struct StyledChar {
    char32_t codepoint = 0;
    Color color;          // meaningful when hasColor
    float size = 0.0f;    // meaningful when hasSize
    bool hasColor = false;
    bool hasSize = false;
};

// Reads UTF-8 text with optional markup into characters. Markup: <color=#RRGGBB>,
// <color=#RRGGBBAA> or <color=name> ... </color>, and <size=N> ... </size>, nested to any depth,
// in any letter case (a message upper-cased as a whole, tags included, reads the same). A tag
// that is not one of these, a bad value, or a closing tag with nothing open stays as text.
// Bytes that are not valid UTF-8 read as U+FFFD, one per byte, so no input breaks the text.
class RichText {
public:
    // Fills `out` (cleared first; its capacity is kept).
    static void Parse(std::string_view text, bool markup, std::vector<StyledChar>& out);

    // The next code point from `text` at `index`, which moves past it.
    static char32_t DecodeUtf8(std::string_view text, size_t& index);
    // A colour by name (red, green, blue, white, black, yellow, cyan, magenta, grey, gray,
    // orange, purple, brown, lime, ...), in any letter case. False when unknown.
    static bool NamedColor(std::string_view name, Color& out);
};

}  // namespace engine
