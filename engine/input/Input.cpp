/*
 * Collects raw input events between frames and turns them into one steady picture that gameplay
 * reads for a whole frame. Inject only queues; BeginFrame ends the previous frame's edges, plays
 * the queue into the InputState and then advances the virtual axes. The query methods read that
 * state, while capture and rumble requests go out through the backend hooks. Pad connection is
 * kept beside the state as a flag of its own, and an attached recorder is handed the events as
 * they are applied.
 */
#include "engine/input/Input.h"

#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputState.h"

namespace engine {
namespace {

struct InputGlobals {
    InputState state;
    std::vector<InputEvent> queue;
    Input::Backend backend;
    InputRecorder* recorder = nullptr;
    bool captured = false;
    bool padConnected = false;

    // BeginFrame empties the queue with clear(), which keeps the capacity, so up to 1024 events a
    // frame need no further allocation.
    InputGlobals() { queue.reserve(1024); }
};

// One per engine::Context: a new world starts with no keys held and no touches.
InputGlobals& G() { return Context::Current().Get<InputGlobals>(); }

}  // namespace

int Input::touchCount() { return G().state.TouchCount(); }

Touch Input::GetTouch(int index) {
    const InputState& s = G().state;
    if (index < 0 || index >= s.TouchCount()) {
        Log::Error("Input::GetTouch({0}): there are {1} touches this frame.", index, s.TouchCount());
        return Touch{};
    }
    return s.TouchAt(index);
}

Vec3 Input::mousePosition() {
    const Vec2 p = G().state.MousePosition();
    return {p.x, p.y, 0.0f};
}
Vec2 Input::mouseDelta() { return G().state.MouseDelta(); }
Vec2 Input::mouseScrollDelta() { return G().state.ScrollDelta(); }

// Tested before MouseButtonKey, so a button number outside the range reads as not held instead of
// being mapped to some other key code.
static bool ValidButton(int button) { return button >= 0 && button < MouseButtonCount; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && G().state.Held(MouseButtonKey(button)); }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && G().state.Pressed(MouseButtonKey(button)); }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && G().state.Released(MouseButtonKey(button)); }

void Input::SetMouseCaptured(bool captured) {
    InputGlobals& g = G();
    // Repeating the current setting stops here, so the state and the platform hook are told of
    // changes only.
    if (g.captured == captured) return;
    g.captured = captured;
    g.state.SetMouseCaptured(captured);
    if (g.backend.setMouseCaptured) g.backend.setMouseCaptured(captured);
}
bool Input::IsMouseCaptured() { return G().captured; }

bool Input::GetKey(KeyCode key) { return G().state.Held(key); }
bool Input::GetKeyDown(KeyCode key) { return G().state.Pressed(key); }
bool Input::GetKeyUp(KeyCode key) { return G().state.Released(key); }
bool Input::anyKey() { return G().state.AnyHeld(); }
bool Input::anyKeyDown() { return G().state.AnyPressed(); }
std::string_view Input::inputString() { return G().state.Text(); }

bool Input::GetButton(std::string_view name) { return G().state.Button(name, InputState::HeldFlag); }
bool Input::GetButtonDown(std::string_view name) { return G().state.Button(name, InputState::DownFlag); }
bool Input::GetButtonUp(std::string_view name) { return G().state.Button(name, InputState::UpFlag); }
float Input::GetAxis(std::string_view name) { return G().state.Axis(name, false); }
float Input::GetAxisRaw(std::string_view name) { return G().state.Axis(name, true); }

bool Input::IsGamepadConnected() { return G().padConnected; }
float Input::GetGamepadAxis(GamepadAxis axis) {
    // An axis value at or beyond the count reads 0 and never reaches the state.
    return static_cast<int>(axis) < GamepadAxisCount ? G().state.GamepadAxisValue(axis) : 0.0f;
}

void Input::RumbleGamepad(float low, float high, float seconds) {
    InputGlobals& g = G();
    // Written as a negated comparison so that a NaN duration is refused along with zero and
    // negative ones.
    if (!g.padConnected || !g.backend.rumble || !(seconds > 0.0f)) return;
    auto unit = [](float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; };  // NaN gives 0
    g.backend.rumble(unit(low), unit(high), seconds);
}

void Input::Inject(const InputEvent& event) { G().queue.push_back(event); }

void Input::SetBackend(const Backend& backend) { G().backend = backend; }
void Input::SetSettings(const InputSettings* settings) { G().state.SetSettings(settings); }
void Input::SetMouseActsAsTouch(bool enabled) { G().state.SetMouseActsAsTouch(enabled); }
// Only flips the flag and records the change; the pad's buttons and axes in the state are not
// touched here. A repeated report returns early and leaves no second entry in the recording.
void Input::SetGamepadConnected(bool connected) {
    InputGlobals& g = G();
    if (g.padConnected == connected) return;
    g.padConnected = connected;
    if (g.recorder) g.recorder->Capture(InputEvent::GamepadConnection(connected));
}
// The recorder is held by plain pointer and not owned, so it must outlive its use here, until
// SetRecorder(nullptr) or Reset.
void Input::SetRecorder(InputRecorder* recorder) {
    InputGlobals& g = G();
    g.recorder = recorder;
    // A pad connected before the recording is part of it from its first frame.
    if (recorder && g.padConnected) recorder->Capture(InputEvent::GamepadConnection(true));
}

void Input::BeginFrame(float unscaledDeltaTime) {
    InputGlobals& g = G();
    // Must run before the queue is applied, or the edges set by this frame's events would be ended
    // at once.
    g.state.StartFrame();
    for (const InputEvent& e : g.queue) {
        if (e.type == InputEvent::Type::GamepadConnection) {
            // Skips the capture below, as the call records the event itself; capturing here too
            // would list a real change twice.
            SetGamepadConnected(e.down);  // recorded there
            continue;
        }
        if (g.recorder) g.recorder->Capture(e);
        g.state.Apply(e);
    }
    g.queue.clear();
    // Comes after the events, so a key pressed this frame already moves its axis in this frame.
    g.state.UpdateAxes(unscaledDeltaTime);
}

// Sets the fields directly: no backend hook is called and nothing is recorded. The queue is
// cleared rather than replaced, which keeps its reserved memory.
void Input::Reset() {
    InputGlobals& g = G();
    g.state = InputState();
    g.queue.clear();
    g.backend = Backend{};
    g.recorder = nullptr;
    g.captured = false;
    g.padConnected = false;
}

}  // namespace engine
