/*
 * Plays a compiled script by turning its steps into injected input events, one Play call per
 * frame. Start copies the steps and rewinds; each Play first moves the drags under way, then fires
 * the steps that have come due, in list order. m_Drags points into m_Steps, so the step list must
 * not change between Start and Stop.
 */
#include "engine/input/InputScriptPlayer.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

Vec2 ToPixels(Vec2 p, bool pixels) {
    if (pixels) return p;
    return {p.x * static_cast<float>(Screen::width()), p.y * static_cast<float>(Screen::height())};
}

// Sends long text as several events. The length each event actually took decides how far to
// advance, and a piece of length 0 ends the loop, which would otherwise never finish.
void InjectText(std::string_view text) {
    while (!text.empty()) {
        const InputEvent e = InputEvent::Text(text);
        const size_t n = std::char_traits<char>::length(e.text);
        if (n == 0) break;
        Input::Inject(e);
        text.remove_prefix(n);
    }
}

}  // namespace

void InputScriptPlayer::Start(const InputScript& script) {
    m_Steps = script.Steps();
    m_Drags.clear();
    // A step fires once at most, so this capacity is enough and no push during play has to grow
    // the list.
    m_Drags.reserve(m_Steps.size());
    m_Next = 0;
    m_Frame = -1;
    m_Playing = true;
}

void InputScriptPlayer::Stop() {
    m_Steps.clear();
    m_Drags.clear();
    m_Next = 0;
    m_Frame = -1;
    m_Playing = false;
}

// For a drag played by time, both callers get here only before endTicks, so the span is above 0.
// With a span from tick 100 to 300, tick 150 gives f = 0.25.
void InputScriptPlayer::MoveDrag(const InputScript::Step& s, int64_t now) const {
    const double span = static_cast<double>(s.endTicks - s.ticks);
    const float f = static_cast<float>(static_cast<double>(now - s.ticks) / span);
    const Vec2 at = s.from + (s.to - s.from) * f;
    Input::Inject(InputEvent::TouchMove(s.finger, ToPixels(at, s.pixels)));
}

void InputScriptPlayer::Fire(const InputScript::Step& s, int64_t now) {
    using K = InputScript::Step::Kind;
    const Vec2 at = ToPixels(s.from, s.pixels);
    switch (s.kind) {
        case K::TouchDown: Input::Inject(InputEvent::TouchDown(s.finger, at)); break;
        case K::TouchMove: Input::Inject(InputEvent::TouchMove(s.finger, at)); break;
        case K::TouchUp: Input::Inject(InputEvent::TouchUp(s.finger, at)); break;
        case K::TouchCancel: Input::Inject(InputEvent::Touch(InputEvent::Type::TouchCancel, s.finger, at)); break;
        case K::DragSpan:
            // When one long frame jumps past the whole drag, no move is sent; the touch up step
            // that follows carries the end position.
            if (now < s.endTicks) {
                MoveDrag(s, now);
                m_Drags.push_back(&s);
            }
            break;
        case K::Key:
            // InputState ignores mouse and pad codes that arrive as plain key events, so each
            // group needs its own event type.
            if (IsMouseButtonKey(s.key)) {
                Input::Inject(InputEvent::MouseButton(static_cast<int>(s.key) - static_cast<int>(KeyCode::Mouse0), s.down));
            } else if (IsGamepadKey(s.key)) {
                Input::Inject(InputEvent::GamepadButton(s.key, s.down));
            } else {
                Input::Inject(InputEvent::Key(s.key, s.down));
            }
            break;
        case K::Text: InjectText(s.text); break;
        case K::MouseMove: Input::Inject(InputEvent::MouseMove(at)); break;
        case K::MouseDelta: Input::Inject(InputEvent::MouseDelta(s.from)); break;
        case K::Wheel: Input::Inject(InputEvent::MouseWheel(s.from)); break;
        case K::PadAxis: Input::Inject(InputEvent::GamepadAxisValue(s.axis, s.value)); break;
        case K::PadConnection: Input::Inject(InputEvent::GamepadConnection(s.down)); break;
        case K::PadReset: {
            InputEvent reset;
            reset.type = InputEvent::Type::GamepadReset;
            Input::Inject(reset);
            break;
        }
    }
}

void InputScriptPlayer::Play(int64_t elapsedTicks) {
    if (!m_Playing) return;
    ++m_Frame;
    // Drags under way move first, so a finger's last move comes before its lift.
    std::erase_if(m_Drags, [&](const InputScript::Step* s) {
        // An arrived drag is dropped without a last move, since its touch up already holds the
        // final point.
        if (elapsedTicks >= s->endTicks) return true;
        MoveDrag(*s, elapsedTicks);
        return false;
    });
    // A framed step ignores the clock. Firing stops at the first step that is not due, so that
    // step also holds back the ones behind it.
    auto due = [&](const InputScript::Step& s) { return s.frame >= 0 ? s.frame <= m_Frame : s.ticks <= elapsedTicks; };
    while (m_Next < m_Steps.size() && due(m_Steps[m_Next])) Fire(m_Steps[m_Next++], elapsedTicks);
}

}  // namespace engine
