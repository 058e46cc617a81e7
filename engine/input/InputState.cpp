/*
 * Holds what the game can ask about input in the current frame: keys, touches, mouse, pad axes,
 * text and the named virtual axes. StartFrame first clears what lasted one frame, Apply then folds
 * in each event, and UpdateAxes derives the virtual axes from the result, so it belongs after the
 * frame's events. Button and Axis answer by name from that state. A press and release that arrive
 * in the same frame are spread over two, so neither is lost.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Triggers count as held beyond half way, with a little slack so a resting finger does not chatter.
constexpr float TriggerPress = 0.5f;
constexpr float TriggerRelease = 0.4f;

// Never overshoots: with step 0.25 towards 1, a value of 0.5 becomes 0.75 and 0.9 becomes exactly
// 1.
float MoveTowards(float value, float target, float step) {
    if (std::fabs(target - value) <= step) return target;
    return value + (target > value ? step : -step);
}

float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

}  // namespace

InputState::InputState() {
    m_ReportedNames.reserve(16);
}

// Works on a copy of the usable entries; null leaves no virtual axes at all. Clearing the reported
// names lets a name that is missing from the new table be reported again.
void InputState::SetSettings(const InputSettings* settings) {
    m_Axes.clear();
    if (settings) {
        for (const InputAxis& a : settings->m_Axes) {
            if (a.usable) m_Axes.push_back(a);
        }
    }
    // Runs parallel to m_Axes: the same index belongs to the same entry, and all easing restarts
    // from 0.
    m_AxisStates.assign(m_Axes.size(), AxisState{});
    m_ReportedNames.clear();
}

void InputState::StartFrame() {
    int kept = 0;
    for (int i = 0; i < m_TouchCount; ++i) {
        TouchSlot& s = m_Touches[i];
        // An ended touch has been visible for its one frame and now leaves the list.
        if (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled) continue;
        s.touch.deltaPosition = Vec2::Zero();
        // The touch began and ended within the previous frame, which showed Began. This frame
        // shows the end, and the next StartFrame removes it.
        if (s.endNextFrame) {
            s.touch.phase = s.endPhase;
            s.endNextFrame = false;
        } else {
            s.touch.phase = TouchPhase::Stationary;
        }
        // Packs the survivors to the front in their order. `kept` never passes `i`, so no unread
        // slot is overwritten.
        m_Touches[kept++] = s;
    }
    m_TouchCount = kept;

    m_AnyPressed = false;
    // Index 0 is skipped because SetKey never writes it.
    for (int i = 1; i < KeyCodeCount; ++i) {
        uint8_t& k = m_Keys[i];
        k &= static_cast<uint8_t>(~(DownFlag | UpFlag));
        // The postponed release takes effect now: the key reads as up for this frame and no longer
        // as held.
        if (k & ReleaseNextFrame) {
            k = UpFlag;
            --m_HeldCount;
        }
    }
    m_MouseDelta = Vec2::Zero();
    m_Scroll = Vec2::Zero();
    m_TextLength = 0;
    m_Text[0] = '\0';
}

// Moves one key between its states. m_HeldCount changes only together with HeldFlag, so repeated
// presses and stray releases must return before touching it.
void InputState::SetKey(KeyCode key, bool down) {
    const int i = static_cast<int>(key);
    if (i <= 0 || i >= KeyCodeCount) return;
    uint8_t& k = m_Keys[i];
    if (down) {
        if (k & ReleaseNextFrame) {
            k &= static_cast<uint8_t>(~ReleaseNextFrame);  // pressed again before the release showed
            return;
        }
        if (k & HeldFlag) return;  // a repeat
        // Keeping UpFlag lets a held key that is released and pressed again within one frame show
        // both edges.
        k = static_cast<uint8_t>((k & UpFlag) | HeldFlag | DownFlag);
        ++m_HeldCount;
        m_AnyPressed = true;
        return;
    }
    if (!(k & HeldFlag) || (k & ReleaseNextFrame)) return;
    if (k & DownFlag) {
        k |= ReleaseNextFrame;  // down and up within one frame: the up shows next frame
        return;
    }
    k = UpFlag;
    --m_HeldCount;
}

// A touch that has ended, or is waiting to show its end, is not live, so the same source can start
// a new touch in the same frame. The mouse has one live touch at most, so its source is not
// compared.
InputState::TouchSlot* InputState::FindLive(int64_t source, bool mouse) {
    for (int i = 0; i < m_TouchCount; ++i) {
        TouchSlot& s = m_Touches[i];
        const bool ended = s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled ||
                           s.endNextFrame;
        if (!ended && s.mouse == mouse && (mouse || s.source == source)) return &s;
    }
    return nullptr;
}

// Gives the lowest id not in the list: with 0 and 2 taken it returns 1. Ended touches still listed
// keep their id, so no two entries share one.
int InputState::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = false;
        for (int i = 0; i < m_TouchCount && !used; ++i) used = m_Touches[i].touch.fingerId == id;
        if (!used) return id;
    }
}

void InputState::TouchDown(int64_t source, bool mouse, Vec2 position) {
    // A second down for a finger already on the screen counts as a move.
    if (FindLive(source, mouse)) {
        TouchMove(source, mouse, position);
        return;
    }
    // With all slots taken the touch is dropped; its later moves and end find no slot and do
    // nothing.
    if (m_TouchCount == MaxTouches) return;
    TouchSlot& s = m_Touches[m_TouchCount];
    s = TouchSlot{};
    s.source = source;
    s.mouse = mouse;
    s.touch.fingerId = mouse ? MouseFingerId : FreeFingerId();
    s.touch.position = position;
    s.touch.phase = TouchPhase::Began;
    ++m_TouchCount;
}

void InputState::TouchMove(int64_t source, bool mouse, Vec2 position) {
    TouchSlot* s = FindLive(source, mouse);
    if (!s || s->touch.position == position) return;
    // Adds up over the frame: moves from x 10 to 14 and on to 20 give a delta of 10.
    s->touch.deltaPosition += position - s->touch.position;
    s->touch.position = position;
    // Began has to last its whole frame, even when the finger already moves in it.
    if (s->touch.phase != TouchPhase::Began) s->touch.phase = TouchPhase::Moved;
}

void InputState::TouchEnd(int64_t source, bool mouse, Vec2 position, TouchPhase phase) {
    // Moving first puts the last stretch of motion into deltaPosition, and it must happen while
    // the touch is still live.
    TouchMove(source, mouse, position);
    TouchSlot* s = FindLive(source, mouse);
    if (!s) return;
    if (s->touch.phase == TouchPhase::Began) {
        s->endNextFrame = true;
        s->endPhase = phase;
    } else {
        s->touch.phase = phase;
    }
}

void InputState::SetPadAxis(GamepadAxis axis, float value) {
    // A non-finite reading counts as 0, since clamping alone would let NaN through.
    value = std::clamp(std::isfinite(value) ? value : 0.0f, -1.0f, 1.0f);
    m_PadAxes[static_cast<int>(axis)] = value;
    const KeyCode trigger = axis == GamepadAxis::LeftTrigger    ? KeyCode::GamepadLeftTrigger
                            : axis == GamepadAxis::RightTrigger ? KeyCode::GamepadRightTrigger
                                                                : KeyCode::None;
    if (trigger == KeyCode::None) return;
    // A reading between the two limits changes nothing: at 0.45 a held trigger stays held and a
    // released one stays released.
    if (value >= TriggerPress) SetKey(trigger, true);
    else if (value <= TriggerRelease) SetKey(trigger, false);
}

void InputState::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::TouchDown: TouchDown(e.touchId, false, e.position); break;
        case T::TouchMove: TouchMove(e.touchId, false, e.position); break;
        case T::TouchUp: TouchEnd(e.touchId, false, e.position, TouchPhase::Ended); break;
        case T::TouchCancel: TouchEnd(e.touchId, false, e.position, TouchPhase::Canceled); break;
        case T::MouseMove:
            m_MouseDelta += e.position - m_MousePosition;
            m_MousePosition = e.position;
            if (m_MouseActsAsTouch) TouchMove(0, true, e.position);
            break;
        case T::MouseDelta: m_MouseDelta += e.delta; break;
        case T::MouseButton:
            // Checked before the button number is used as an index below.
            if (e.button >= MouseButtonCount) break;
            // Has to run before SetKey, which sets HeldFlag and would make a fresh press look like
            // a repeat.
            if (e.down && !(Flags(MouseButtonKey(e.button)) & HeldFlag)) {
                m_PointerPress[e.button] = m_MouseActsAsTouch && !m_MouseCaptured;
            }
            SetKey(MouseButtonKey(e.button), e.down);
            if (m_MouseActsAsTouch && e.button == 0) {
                // A captured mouse has no place on the screen, so it presses no finger; a finger
                // it pressed while free still lifts.
                if (e.down && !m_MouseCaptured) TouchDown(0, true, m_MousePosition);
                else if (!e.down) TouchEnd(0, true, m_MousePosition, TouchPhase::Ended);
            }
            break;
        case T::MouseWheel: m_Scroll += e.delta; break;
        case T::Key:
            // Mouse buttons and pad buttons are accepted only through their own event types.
            if (!IsMouseButtonKey(e.key) && !IsGamepadKey(e.key)) SetKey(e.key, e.down);
            break;
        case T::Text: {
            // One byte stays reserved for the terminator, so the subtraction cannot go below 0;
            // text beyond the space left in this frame is cut off.
            const size_t n = std::min(std::strlen(e.text), sizeof(m_Text) - 1 - m_TextLength);
            std::memcpy(m_Text + m_TextLength, e.text, n);
            m_TextLength += n;
            m_Text[m_TextLength] = '\0';
            break;
        }
        case T::GamepadButton:
            if (IsGamepadKey(e.key)) SetKey(e.key, e.down);
            break;
        case T::GamepadAxis:
            if (static_cast<int>(e.axis) < GamepadAxisCount) SetPadAxis(e.axis, e.value);
            break;
        case T::GamepadReset:
            // Relies on the pad codes being contiguous from GamepadA to GamepadRightTrigger. Keys
            // that are not held ignore the release.
            for (int k = static_cast<int>(KeyCode::GamepadA); k <= static_cast<int>(KeyCode::GamepadRightTrigger); ++k)
                SetKey(static_cast<KeyCode>(k), false);
            m_PadAxes.fill(0.0f);
            break;
        case T::GamepadConnection: break;  // Input's, not the state's
    }
}

float InputState::RawTarget(const InputAxis& a) const {
    switch (a.m_Kind) {
        case InputAxisKind::KeyOrButton: {
            const auto held = [this](KeyCode k) { return (ButtonFlags(k) & HeldFlag) != 0; };
            const float positive = held(a.positive) || held(a.altPositive) ? 1.0f : 0.0f;
            const float negative = held(a.negative) || held(a.altNegative) ? 1.0f : 0.0f;
            // Opposite keys held together cancel out to 0.
            return positive - negative;
        }
        case InputAxisKind::MouseMovement: {
            const float v = a.axisIndex == 0 ? m_MouseDelta.x : a.axisIndex == 1 ? m_MouseDelta.y : m_Scroll.y;
            return v * a.m_Sensitivity;
        }
        case InputAxisKind::GamepadAxis: {
            const float v = m_PadAxes[a.axisIndex];
            const float size = std::fabs(v);
            if (size < a.m_DeadZone) return 0.0f;
            // Rescales what lies beyond the dead zone so the value starts at 0 instead of jumping.
            // With dead zone 0.19 and sensitivity 3, a reading of 0.595 gives 0.405 / 0.81 = 0.5,
            // times 3 = 1.5.
            return Sign(v) * (size - a.m_DeadZone) / (1.0f - a.m_DeadZone) * a.m_Sensitivity;
        }
    }
    return 0.0f;
}

void InputState::UpdateAxes(float deltaTime) {
    for (size_t i = 0; i < m_Axes.size(); ++i) {
        const InputAxis& a = m_Axes[i];
        AxisState& s = m_AxisStates[i];
        float target = RawTarget(a);
        if (a.m_Invert) target = -target;
        s.raw = target;
        // Mouse and pad values are already analog, so they are taken as they are, without easing.
        if (a.m_Kind != InputAxisKind::KeyOrButton) {
            s.value = target;
            continue;
        }
        // Only a true reversal snaps; letting go goes through gravity below.
        if (a.m_Snap && target != 0.0f && s.value != 0.0f && Sign(target) != Sign(s.value)) s.value = 0.0f;
        if (target != 0.0f) {
            // At sensitivity 3 and a 0.1 s frame, a held key takes the value from 0 to 0.3. A
            // sensitivity of 0 jumps straight to the target.
            s.value = a.m_Sensitivity > 0.0f ? MoveTowards(s.value, target, a.m_Sensitivity * deltaTime) : target;
        } else {
            s.value = a.m_Gravity > 0.0f ? MoveTowards(s.value, 0.0f, a.m_Gravity * deltaTime) : 0.0f;
        }
    }
}

// Logs each unknown name once, so a query made every frame does not flood the log. The result is
// false in both cases, which lets Button return it directly.
bool InputState::ReportUnknown(std::string_view name) const {
    for (const std::string& n : m_ReportedNames) {
        if (n == name) return false;
    }
    m_ReportedNames.emplace_back(name);
    Log::Error("Input: no virtual button or axis is called '{0}' (see settings/InputSettings.json).", name);
    return false;
}

bool InputState::Button(std::string_view name, uint8_t flag) const {
    bool found = false;
    for (const InputAxis& a : m_Axes) {
        if (a.m_Name != name) continue;
        found = true;
        // The name still counts as found, so asking for a button that has only mouse or pad axis
        // entries gives false without an error.
        if (a.m_Kind != InputAxisKind::KeyOrButton) continue;
        if ((ButtonFlags(a.positive) & flag) || (ButtonFlags(a.altPositive) & flag)) return true;
    }
    return found ? false : ReportUnknown(name);
}

float InputState::Axis(std::string_view name, bool raw) const {
    bool found = false;
    float best = 0.0f;
    for (size_t i = 0; i < m_Axes.size(); ++i) {
        if (m_Axes[i].m_Name != name) continue;
        found = true;
        const float v = raw ? m_AxisStates[i].raw : m_AxisStates[i].value;
        // Compares by size but keeps the sign: 0.4 and -0.9 give -0.9. On a tie in size the
        // earlier entry wins.
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    if (!found) ReportUnknown(name);
    return best;
}

}  // namespace engine
