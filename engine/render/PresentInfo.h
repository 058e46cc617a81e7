#pragma once

namespace engine {

// How a window shows its frames. `swapInterval` is what the driver accepted: 0 no vsync, 1 vsync,
// -1 adaptive vsync (a late frame is shown at once). A driver may accept an interval and still
// not wait for the display (a virtual display with a software renderer), so whoever paces frames
// measures before trusting it. `refreshRate` is the display's rate in hertz, 0 when unknown.
// Offscreen and null renderers have neither.
struct PresentInfo {
    int swapInterval = 0;
    int refreshRate = 0;
};

}  // namespace engine
