#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"

namespace engine {

// One raw input event, as the platform pump, the script player or a test hands it over.
// Positions are pixels from the bottom-left corner, y up. Events are queued by Input::Inject and
// applied, in order, at the start of the next frame.
struct InputEvent {
    enum class Type : uint8_t {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,    // position: where the pointer is now; its movement is worked out from it
        MouseDelta,   // delta: relative motion only (a captured mouse)
        MouseButton,  // button 0 left, 1 right, 2 middle; down
        MouseWheel,   // delta: x right, y away from the user
        Key,          // key, down
        Text,         // text: UTF-8 typed this frame
        GamepadButton,  // key (a Gamepad* key code), down
        GamepadAxis,    // axis, value
        GamepadReset,   // the pad went away: every pad button up, every axis 0
        GamepadConnection,  // down: a pad is connected (Input::IsGamepadConnected) from now on
    };

    static constexpr int TextCapacity = 32;

    Type type = Type::Key;
    bool down = false;
    uint8_t button = 0;
    KeyCode key = KeyCode::None;
    engine::GamepadAxis axis = engine::GamepadAxis::LeftStickX;
    // The source's finger number for touch events: each distinct live number is one finger.
    int64_t touchId = 0;
    Vec2 position;
    Vec2 delta;
    float value = 0.0f;
    char text[TextCapacity] = {};

    static InputEvent Touch(Type type, int64_t id, Vec2 pixels) {
        InputEvent e;
        e.type = type;
        e.touchId = id;
        e.position = pixels;
        return e;
    }
    static InputEvent TouchDown(int64_t id, Vec2 pixels) { return Touch(Type::TouchDown, id, pixels); }
    static InputEvent TouchMove(int64_t id, Vec2 pixels) { return Touch(Type::TouchMove, id, pixels); }
    static InputEvent TouchUp(int64_t id, Vec2 pixels) { return Touch(Type::TouchUp, id, pixels); }
    static InputEvent MouseMove(Vec2 pixels) {
        InputEvent e;
        e.type = Type::MouseMove;
        e.position = pixels;
        return e;
    }
    static InputEvent MouseDelta(Vec2 pixels) {
        InputEvent e;
        e.type = Type::MouseDelta;
        e.delta = pixels;
        return e;
    }
    static InputEvent MouseButton(int button, bool down) {
        InputEvent e;
        e.type = Type::MouseButton;
        e.button = static_cast<uint8_t>(button);
        e.down = down;
        return e;
    }
    static InputEvent MouseWheel(Vec2 delta) {
        InputEvent e;
        e.type = Type::MouseWheel;
        e.delta = delta;
        return e;
    }
    static InputEvent Key(KeyCode key, bool down) {
        InputEvent e;
        e.type = Type::Key;
        e.key = key;
        e.down = down;
        return e;
    }
    // Text longer than the capacity is cut at a character boundary.
    static InputEvent Text(std::string_view utf8) {
        InputEvent e;
        e.type = Type::Text;
        size_t n = utf8.size() < TextCapacity - 1 ? utf8.size() : TextCapacity - 1;
        while (n > 0 && n < utf8.size() && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
        std::memcpy(e.text, utf8.data(), n);
        return e;
    }
    static InputEvent GamepadButton(KeyCode key, bool down) {
        InputEvent e;
        e.type = Type::GamepadButton;
        e.key = key;
        e.down = down;
        return e;
    }
    static InputEvent GamepadConnection(bool connected) {
        InputEvent e;
        e.type = Type::GamepadConnection;
        e.down = connected;
        return e;
    }
    static InputEvent GamepadAxisValue(engine::GamepadAxis axis, float value) {
        InputEvent e;
        e.type = Type::GamepadAxis;
        e.axis = axis;
        e.value = value;
        return e;
    }
};

}  // namespace engine
