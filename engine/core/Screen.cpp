/*
 * Reads and writes the screen state of the current core; the setters clamp what they are given,
 * and the safe area is the full surface, computed from the current size, unless an override is
 * set.
 */
#include "engine/core/Screen.h"

#include <algorithm>

#include "engine/core/CoreStates.h"

namespace engine {

namespace {

using detail::ScreenState;

ScreenState& State() { return Context::CurrentCore().screen; }

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }

Rect Screen::safeArea() {
    const ScreenState& s = State();
    if (s.hasOverride) return s.safeAreaOverride;
    return Rect(0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height));
}

void Screen::SetSize(int width, int height) {
    State().width = std::max(width, 0);
    State().height = std::max(height, 0);
}

// Written as a test for above 0 so that NaN also becomes 0.
void Screen::SetDpi(float dpi) { State().dpi = dpi > 0.0f ? dpi : 0.0f; }

void Screen::SetSafeAreaOverride(Rect area) {
    State().hasOverride = true;
    State().safeAreaOverride = area;
}

void Screen::ClearSafeAreaOverride() { State().hasOverride = false; }

void Screen::Reset() { State() = ScreenState{}; }

}  // namespace engine
