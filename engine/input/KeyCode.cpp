/*
 * Converts keys and gamepad axes to and from their content names. Each table is indexed by
 * enumerator value, so a lookup by name is a linear, case-sensitive scan whose index is cast back
 * to the enum, and the reverse is a bounds-checked read.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {
namespace {

// In enumerator order; a static check below keeps the two in step.
constexpr std::array<std::string_view, KeyCodeCount> Names = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Escape", "Space", "Return", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Semicolon", "Quote", "BackQuote", "Comma", "Period", "Slash",
    "Backslash", "CapsLock",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadEnter", "KeypadPlus", "KeypadMinus",
    "Mouse0", "Mouse1", "Mouse2", "Mouse3", "Mouse4",
    "GamepadA", "GamepadB", "GamepadX", "GamepadY", "GamepadBack", "GamepadGuide", "GamepadStart",
    "GamepadLeftStick", "GamepadRightStick", "GamepadLeftShoulder", "GamepadRightShoulder",
    "GamepadDpadUp", "GamepadDpadDown", "GamepadDpadLeft", "GamepadDpadRight",
    "GamepadLeftTrigger", "GamepadRightTrigger",
};
// Too many names would not compile; too few would leave empty views at the end, which this
// catches.
static_assert(Names.back() == "GamepadRightTrigger", "the name table must list every KeyCode in order");
// These pin two places inside the table, where a missing name and an extra one could cancel out
// before the end.
static_assert(Names[static_cast<int>(KeyCode::Mouse0)] == "Mouse0");
static_assert(Names[static_cast<int>(KeyCode::Escape)] == "Escape");

// Must follow GamepadAxis order, since the index is the value: "RightStickX" at 2 is
// GamepadAxis::RightStickX.
constexpr std::array<std::string_view, GamepadAxisCount> AxisNames = {
    "LeftStickX", "LeftStickY", "RightStickX", "RightStickY", "LeftTrigger", "RightTrigger",
};

}  // namespace

// Starts at 1, so "None" is refused like an unknown name. On failure out keeps its old value.
bool KeyCodeFromName(std::string_view name, KeyCode& out) {
    for (int i = 1; i < KeyCodeCount; ++i) {
        if (Names[i] == name) {
            out = static_cast<KeyCode>(i);
            return true;
        }
    }
    return false;
}

std::string_view KeyCodeName(KeyCode key) {
    const int i = static_cast<int>(key);
    return i > 0 && i < KeyCodeCount ? Names[i] : Names[0];
}

// Starts at 0, unlike the key scan, because the first axis is a real one and there is no None.
bool GamepadAxisFromName(std::string_view name, GamepadAxis& out) {
    for (int i = 0; i < GamepadAxisCount; ++i) {
        if (AxisNames[i] == name) {
            out = static_cast<GamepadAxis>(i);
            return true;
        }
    }
    return false;
}

std::string_view GamepadAxisName(GamepadAxis axis) {
    const int i = static_cast<int>(axis);
    return i >= 0 && i < GamepadAxisCount ? AxisNames[i] : std::string_view();
}

}  // namespace engine
