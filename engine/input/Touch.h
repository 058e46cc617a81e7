#pragma once

#include "engine/core/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame. Positions are pixels from the bottom-left corner, y up;
// deltaPosition is the movement since the previous frame.
//
// Ids: a real finger takes the lowest id from 0 up that no live touch holds and keeps it for its
// whole life. The mouse acting as a finger (its left button held) is touch -1, the same number
// the left button has as a pointer, so a pointer system that reads both never sees two presses.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

inline constexpr int MouseFingerId = -1;

}  // namespace engine
