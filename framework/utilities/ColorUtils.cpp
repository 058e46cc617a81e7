#include "framework/utilities/ColorUtils.h"

#include "engine/core/Log.h"

namespace Varkon {

std::string ColorUtils::ColorToHex(engine::Color color) { return "#" + color.ToHex(); }

bool ColorUtils::TryHexToColor(std::string_view hex, engine::Color& out) {
    if (hex.size() < 6 || hex.front() == '#') return false;
    // The engine's reader takes exactly six digits; anything after them is not ours to read.
    engine::Color parsed;
    if (!engine::Color::FromHex(hex.substr(0, 6), parsed)) return false;
    out = parsed;
    return true;
}

engine::Color ColorUtils::HexToColor(std::string_view hex) {
    engine::Color color = engine::Color::White();
    if (!TryHexToColor(hex, color)) {
        engine::Log::Error("'{0}' is not a colour: six hexadecimal digits RRGGBB were expected.", hex);
    }
    return color;
}

}  // namespace Varkon
