#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace Varkon {

// Colours as "#RRGGBB" text for rich-text messages, and back.
class ColorUtils {
public:
    // '#' and the 8-bit red, green and blue channels as upper-case hexadecimal; alpha is dropped.
    static std::string ColorToHex(engine::Color color);
    // Reads the first six characters as RRGGBB (no leading '#'); alpha 1. Text that does not
    // start with six hexadecimal digits gives an error line and opaque white, the neutral tint.
    static engine::Color HexToColor(std::string_view hex);
    // The same without the log line: false, and `out` untouched, when the text is not a colour.
    static bool TryHexToColor(std::string_view hex, engine::Color& out);
};

}  // namespace Varkon
