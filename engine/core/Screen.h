#pragma once

#include "engine/core/Rect.h"

namespace engine {

// The size of the game's drawing surface in pixels and its safe area. Screen coordinates are
// pixels from the bottom-left corner, y up (touches, the mouse and the canvas all use them).
// The render backend sets the size each frame (a window's drawable size, or the offscreen
// target); headless runs keep what the app set.
class Screen {
public:
    static int width();
    static int height();
    // Dots per inch; 0 when the platform does not say.
    static float dpi();
    // The part of the screen clear of notches and rounded corners. A desktop window is all safe;
    // a test or a setting may simulate a notch with SetSafeAreaOverride.
    static Rect safeArea();

    // Called by the platform layer. Sizes below 0 count as 0 (a minimised window reports 0).
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeAreaOverride(Rect area);
    static void ClearSafeAreaOverride();

    // Back to 1280x720, no override (engine start).
    static void Reset();
};

}  // namespace engine
