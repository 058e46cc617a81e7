#pragma once

#include <string>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Asset.h"
#include "engine/core/EnumValues.h"
#include "engine/input/KeyCode.h"

namespace engine {

// How a virtual axis reads its value.
enum class InputAxisKind {
    // Keys, mouse buttons or pad buttons: positive minus negative, eased by sensitivity and gravity.
    KeyOrButton = 0,
    // The mouse's movement this frame ("X", "Y") or its wheel ("ScrollWheel"), times sensitivity.
    MouseMovement = 1,
    // A pad stick or trigger ("LeftStickX", ..., "RightTrigger"), dead zone cut, times sensitivity.
    GamepadAxis = 2,
};
template <>
struct EnumValues<InputAxisKind>
    : EnumList<InputAxisKind::KeyOrButton, InputAxisKind::MouseMovement, InputAxisKind::GamepadAxis> {};


// One entry of the virtual-input table. Several entries may share a name (keys and a pad stick
// for "Horizontal"); the name then reads the entry with the largest value, and as a button it is
// held while any entry's positive key is.
struct InputAxis {
    std::string m_Name;
    InputAxisKind m_Kind = InputAxisKind::KeyOrButton;
    // Key names as KeyCode spells them ("W", "Space", "Mouse0", "GamepadRightTrigger"); "" = none.
    std::string m_PositiveKey;
    std::string m_NegativeKey;
    std::string m_AltPositiveKey;
    std::string m_AltNegativeKey;
    // MouseMovement: "X", "Y" or "ScrollWheel". GamepadAxis: a GamepadAxis name.
    std::string m_Axis;
    // KeyOrButton: units per second towards the target; the others: the value's scale.
    float m_Sensitivity = 3.0f;
    // KeyOrButton: units per second back to 0 once nothing is held (0 = at once).
    float m_Gravity = 3.0f;
    // GamepadAxis: readings below this size count as 0.
    float m_DeadZone = 0.19f;
    // KeyOrButton: pressing the opposite way jumps to 0 first instead of easing through it.
    bool m_Snap = false;
    bool m_Invert = false;

    static void Reflect(Fields<InputAxis>& f);

    // Filled when the file is read.
    KeyCode positive = KeyCode::None;
    KeyCode negative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    int axisIndex = 0;  // MouseMovement: 0 x, 1 y, 2 wheel. GamepadAxis: the GamepadAxis.
    bool usable = true;
};

// The virtual buttons and axes the game asks for by name, read from
// settings/InputSettings.json (a data asset).
class InputSettings final : public Asset {
public:
    static constexpr const char* Path = "settings/InputSettings.json";

    std::vector<InputAxis> m_Axes;

    static void Reflect(Fields<InputSettings>& f);

    // Resolves key and axis names; each bad one is reported once and left unbound.
    void Resolve();

private:
    void OnLoaded() { Resolve(); }
};

}  // namespace engine
