#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputSettings.h"
#include "engine/input/Touch.h"

namespace engine {

// The state behind Input's queries: raw events in, one frame's view out. Holds no platform
// handle, so tests and the script player drive it exactly as the event pump does.
class InputState {
public:
    static constexpr int MaxTouches = 10;
    static constexpr int TextCapacity = 128;

    InputState();

    void SetSettings(const InputSettings* settings);
    void SetMouseActsAsTouch(bool enabled) { m_MouseActsAsTouch = enabled; }
    // A captured mouse is a look device whose buttons are keys; a free one that acts as touch is
    // a finger whose presses belong to the pointer (the interface and the touch list) and do not
    // press the named buttons. Each press keeps the role it had when it went down.
    void SetMouseCaptured(bool captured) { m_MouseCaptured = captured; }

    // Ends the previous frame: ended touches leave, edges clear, deferred releases land.
    void StartFrame();
    void Apply(const InputEvent& e);
    // Advances the eased virtual axes.
    void UpdateAxes(float deltaTime);

    int TouchCount() const { return m_TouchCount; }
    const Touch& TouchAt(int index) const { return m_Touches[index].touch; }

    Vec2 MousePosition() const { return m_MousePosition; }
    Vec2 MouseDelta() const { return m_MouseDelta; }
    Vec2 ScrollDelta() const { return m_Scroll; }

    bool Held(KeyCode key) const { return Flags(key) & HeldFlag; }
    bool Pressed(KeyCode key) const { return Flags(key) & DownFlag; }
    bool Released(KeyCode key) const { return Flags(key) & UpFlag; }
    bool AnyHeld() const { return m_HeldCount > 0; }
    bool AnyPressed() const { return m_AnyPressed; }
    std::string_view Text() const { return {m_Text, m_TextLength}; }
    float GamepadAxisValue(GamepadAxis axis) const { return m_PadAxes[static_cast<int>(axis)]; }

    // Virtual input by name. False when no entry has the name (reported once per name).
    bool Button(std::string_view name, uint8_t flag) const;
    float Axis(std::string_view name, bool raw) const;

    static constexpr uint8_t HeldFlag = 1, DownFlag = 2, UpFlag = 4, ReleaseNextFrame = 8;

private:
    struct TouchSlot {
        Touch touch;
        int64_t source = 0;
        bool mouse = false;
        bool endNextFrame = false;  // went down and up within one frame
        TouchPhase endPhase = TouchPhase::Ended;
    };
    struct AxisState {
        float value = 0.0f;
        float raw = 0.0f;
    };

    uint8_t Flags(KeyCode key) const {
        const int i = static_cast<int>(key);
        return i > 0 && i < KeyCodeCount ? m_Keys[i] : 0;
    }
    // Flags as the named buttons and axes see them: a pointer's press is nobody's key.
    uint8_t ButtonFlags(KeyCode key) const {
        if (IsMouseButtonKey(key) && m_PointerPress[MouseButtonIndex(key)]) return 0;
        return Flags(key);
    }
    void SetKey(KeyCode key, bool down);
    void TouchDown(int64_t source, bool mouse, Vec2 position);
    void TouchMove(int64_t source, bool mouse, Vec2 position);
    void TouchEnd(int64_t source, bool mouse, Vec2 position, TouchPhase phase);
    TouchSlot* FindLive(int64_t source, bool mouse);
    int FreeFingerId() const;
    void SetPadAxis(GamepadAxis axis, float value);
    float RawTarget(const InputAxis& a) const;
    bool ReportUnknown(std::string_view name) const;

    std::array<TouchSlot, MaxTouches> m_Touches{};
    int m_TouchCount = 0;
    std::array<uint8_t, KeyCodeCount> m_Keys{};
    int m_HeldCount = 0;
    bool m_AnyPressed = false;
    Vec2 m_MousePosition;
    Vec2 m_MouseDelta;
    Vec2 m_Scroll;
    char m_Text[TextCapacity] = {};
    size_t m_TextLength = 0;
    std::array<float, GamepadAxisCount> m_PadAxes{};
    bool m_MouseActsAsTouch = true;
    bool m_MouseCaptured = false;
    // Per mouse button: its last press was a pointer's (the mouse free and acting as touch).
    std::array<bool, MouseButtonCount> m_PointerPress{};

    std::vector<InputAxis> m_Axes;
    std::vector<AxisState> m_AxisStates;
    mutable std::vector<std::string> m_ReportedNames;
};

}  // namespace engine
