#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/input/InputEvent.h"

namespace engine {

// What the pump needs to know to read an SDL event.
struct SdlEventContext {
    // The window in SDL's units (points) and the drawing surface in pixels; mouse coordinates
    // scale from the one to the other. A zero size means no scaling.
    int windowWidth = 0;
    int windowHeight = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    // A captured mouse reports motion only (relative mode).
    bool mouseCaptured = false;
    // The open pad's joystick instance id; events of other pads are ignored. -1: none open.
    int32_t gamepadInstance = -1;
};

// One SDL event read as engine input. Pure: no SDL call, so tests feed it hand-made events.
struct SdlTranslation {
    enum class Action : uint8_t { None, Input, Quit, Background, Foreground, GamepadAdded, GamepadRemoved };
    Action action = Action::None;
    int count = 0;            // Input: events[0 .. count)
    InputEvent events[2];
    int32_t device = 0;       // GamepadAdded: the device index; GamepadRemoved: the instance id
};

SdlTranslation TranslateSdlEvent(const SDL_Event& event, const SdlEventContext& context);

// Keys by physical position; the phone's back key reads as Escape. KeyCode::None when unmapped.
KeyCode KeyCodeFromScancode(SDL_Scancode scancode);

}  // namespace engine
