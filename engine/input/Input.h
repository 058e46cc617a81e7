#pragma once

#include <string_view>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class InputRecorder;
class InputSettings;

// What gameplay reads about the player's hands this frame. Everything is sampled once at the
// start of the frame (InputSystem's BeginFrame), so every hook of a frame sees the same state.
// Positions are pixels from the bottom-left corner, y up.
//
// Touches: in order of their start; a touch keeps its fingerId for its life (see Touch.h); an
// Ended or Canceled touch is listed for the frame it ends in, then dropped. A finger that goes
// down and up within one frame is Began in that frame and Ended in the next.
//
// Mouse buttons are 0 left, 1 right, 2 middle (3, 4 the side buttons); as pointers they are
// -1, -2, -3 (pointer = -1 - button). Keys pressed and released within one frame read as down in
// that frame and up in the next, so no press is lost.
//
// Virtual buttons and axes are the named entries of settings/InputSettings.json. A name with no
// entry reads false / 0 and is reported once.
class Input {
public:
    static int touchCount();
    // The touch at `index` of this frame's list; a default touch (with an error line) outside it.
    static Touch GetTouch(int index);

    static Vec3 mousePosition();
    // The mouse's movement this frame in pixels (y up), including captured motion.
    static Vec2 mouseDelta();
    static Vec2 mouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // A captured mouse is hidden and only reports motion (first-person look on the desktop).
    static void SetMouseCaptured(bool captured);
    static bool IsMouseCaptured();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key, mouse button or pad button held / pressed this frame.
    static bool anyKey();
    static bool anyKeyDown();
    // UTF-8 text typed this frame.
    static std::string_view inputString();

    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // Smoothed: keys ease in by the entry's sensitivity and out by its gravity.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    static bool IsGamepadConnected();
    // The pad's stick or trigger reading (no dead zone); 0 without a pad.
    static float GetGamepadAxis(GamepadAxis axis);
    // Strength of the low- and high-frequency motors, 0..1, for `seconds`. Nothing without a pad.
    static void RumbleGamepad(float low, float high, float seconds);

    // Queues an event for the next frame. Steady use allocates nothing.
    static void Inject(const InputEvent& event);

    // Platform side (InputSystem, tests) --------------------------------------------------------

    // What the platform layer does on the game's behalf; unset hooks do nothing.
    struct Backend {
        void (*setMouseCaptured)(bool captured) = nullptr;
        void (*rumble)(float low, float high, float seconds) = nullptr;
    };
    static void SetBackend(const Backend& backend);
    // Copies the table of virtual buttons and axes (nullptr: none).
    static void SetSettings(const InputSettings* settings);
    // Whether the left mouse button also appears as touch -1.
    static void SetMouseActsAsTouch(bool enabled);
    // Immediate; an injected GamepadConnection event does the same when its frame starts.
    static void SetGamepadConnected(bool connected);
    // Hands every event a frame applies, in order, to `recorder` (nullptr: none). It only listens.
    static void SetRecorder(InputRecorder* recorder);
    // Starts a frame: the previous frame's edges end, the queued events apply in order, and the
    // virtual axes advance by `unscaledDeltaTime`.
    static void BeginFrame(float unscaledDeltaTime);
    // Forgets every state, queued event, setting, hook and recorder.
    static void Reset();
};

}  // namespace engine
