#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/EnumValues.h"

namespace engine {

// Every button the engine can read: keyboard keys (by position, so WASD stays WASD on any
// layout), the mouse buttons and the gamepad's buttons and triggers. Content names them by the
// enumerator's spelling ("W", "Alpha1", "Space", "LeftShift", "Mouse0", "GamepadA").
enum class KeyCode : uint8_t {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Space, Return, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, BackQuote, Comma, Period, Slash,
    Backslash, CapsLock,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus,
    // Mouse buttons: 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
    Mouse0, Mouse1, Mouse2, Mouse3, Mouse4,
    // The gamepad, in the usual controller layout (A the bottom face button). The triggers count
    // as held beyond half way.
    GamepadA, GamepadB, GamepadX, GamepadY, GamepadBack, GamepadGuide, GamepadStart,
    GamepadLeftStick, GamepadRightStick, GamepadLeftShoulder, GamepadRightShoulder,
    GamepadDpadUp, GamepadDpadDown, GamepadDpadLeft, GamepadDpadRight,
    GamepadLeftTrigger, GamepadRightTrigger,
    Count
};

inline constexpr int KeyCodeCount = static_cast<int>(KeyCode::Count);
template <>
struct EnumValues<KeyCode> : EnumRange<KeyCode::None, KeyCode::GamepadRightTrigger> {};
inline constexpr int MouseButtonCount = 5;

// The gamepad's analogue axes; sticks read -1..1 with y positive up, triggers 0..1.
enum class GamepadAxis : uint8_t { LeftStickX, LeftStickY, RightStickX, RightStickY, LeftTrigger, RightTrigger, Count };
inline constexpr int GamepadAxisCount = static_cast<int>(GamepadAxis::Count);

// "W" -> KeyCode::W. False for an unknown name (case matters, as in content).
bool KeyCodeFromName(std::string_view name, KeyCode& out);
// The content name of a key; "None" for KeyCode::None or an out-of-range value.
std::string_view KeyCodeName(KeyCode key);
// "LeftStickX" -> GamepadAxis::LeftStickX.
bool GamepadAxisFromName(std::string_view name, GamepadAxis& out);
// GamepadAxis::LeftStickX -> "LeftStickX"; "" out of range.
std::string_view GamepadAxisName(GamepadAxis axis);

inline constexpr KeyCode MouseButtonKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}
inline constexpr bool IsMouseButtonKey(KeyCode key) { return key >= KeyCode::Mouse0 && key <= KeyCode::Mouse4; }
// The button number of a mouse-button key (0 left).
inline constexpr int MouseButtonIndex(KeyCode key) { return static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0); }
inline constexpr bool IsGamepadKey(KeyCode key) {
    return key >= KeyCode::GamepadA && key <= KeyCode::GamepadRightTrigger;
}

}  // namespace engine
