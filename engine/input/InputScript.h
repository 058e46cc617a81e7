#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Asset.h"
#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"

namespace engine {

// One timed entry of an input script. m_Time is in seconds of unscaled time since the script
// started (its first frame is time 0); an entry plays in the first frame at or after its time.
// An entry with m_Frame 0 or more plays in that frame instead (the script's first frame is 0):
// recordings name frames, so float rounding of a time never moves an event to another frame.
// Entries stay in m_Time order either way.
// m_Type is one of:
//   "down", "move", "up", "cancel"   finger m_Finger at m_At
//   "drag"       finger m_Finger down at m_At, moved every frame towards m_To, up there after
//                m_Duration seconds
//   "keyDown", "keyUp"   m_Key (any KeyCode name: keys, "Mouse0".."Mouse4", "GamepadA", ...)
//   "tap"        m_Key down, up in the next frame
//   "hold"       m_Key down, up after m_Duration seconds
//   "text"       m_Text typed
//   "mouseMove"  the pointer to m_At
//   "mouseDelta" relative motion by m_Delta pixels (captured look)
//   "wheel"      the wheel by m_Delta (y away from the user)
//   "padAxis"    pad axis m_Axis (LeftStickX, ..., RightTrigger) to m_Value
//   "padReset"   the pad went away: its buttons up, its axes 0
//   "padConnect", "padDisconnect"   a pad is connected or not from this frame on
//   "frameStep"  from its frame on, the game steps m_Step seconds a frame (a recording's frame
//                times, so a replay runs the frames the recorded run ran); plays no input
// Positions are fractions of the screen, (0, 0) bottom-left and (1, 1) top-right, so a script
// fits any window size; with m_Pixels true they are pixels from the bottom-left corner.
struct InputScriptEvent {
    float m_Time = 0.0f;
    int64_t m_Frame = -1;
    std::string m_Type;
    int64_t m_Finger = 0;
    Vec2 m_At;
    Vec2 m_To;
    bool m_Pixels = false;
    float m_Duration = 0.0f;
    std::string m_Key;
    std::string m_Text;
    Vec2 m_Delta;
    std::string m_Axis;
    float m_Value = 0.0f;
    double m_Step = 0.0;

    static void Reflect(Fields<InputScriptEvent>& f);
};

// A recorded sequence of input for demos, tests and offscreen runs, read from a data asset
// ({"kind": "asset", "type": "InputScript", "fields": {"m_Events": [...]}}).
class InputScript final : public Asset {
public:
    std::vector<InputScriptEvent> m_Events;

    static void Reflect(Fields<InputScript>& f);

    // One playable step; drags and holds become several.
    struct Step {
        enum class Kind : uint8_t { TouchDown, TouchMove, TouchUp, TouchCancel, DragSpan, Key, Text, MouseMove,
                                    MouseDelta, Wheel, PadAxis, PadReset,
                                    PadConnection };
        Kind kind = Kind::Key;
        int64_t ticks = 0;     // when it plays
        int64_t frame = -1;    // or the frame it plays in, when 0 or more
        int64_t endTicks = 0;  // DragSpan: when the drag arrives
        int64_t finger = 0;
        bool pixels = false;
        bool down = false;
        KeyCode key = KeyCode::None;
        GamepadAxis axis = GamepadAxis::LeftStickX;
        Vec2 from;
        Vec2 to;
        float value = 0.0f;
        std::string text;
    };
    // In play order: by time, file order among equal times.
    const std::vector<Step>& Steps() const { return m_Steps; }

    // The game time step of each frame from "frameStep" entries: `fallback` before the first.
    struct FrameStep {
        int64_t frame = 0;
        double seconds = 0.0;
    };
    // In frame order.
    const std::vector<FrameStep>& FrameSteps() const { return m_FrameSteps; }

    // The last frame a framed entry names (a recording's last frame), or -1 when none does.
    int64_t LastFrame() const;

    // Rebuilds the steps from m_Events, reporting each bad event once (it is skipped).
    void Compile();

    // The longest time and duration an event may give, in seconds: a day. Scripts are demos,
    // tests and recorded sessions of minutes to hours; a day keeps every tick sum far inside
    // int64 (two days are 1.2e12 ticks) while leaving room for a long recorded soak.
    static constexpr float kMaxEventSeconds = 86400.0f;

private:
    void Refuse(const InputScriptEvent& e, size_t index, std::string_view what) const;
    bool AddSteps(const InputScriptEvent& e, size_t index);
    void OnLoaded() { Compile(); }
    std::vector<Step> m_Steps;
    std::vector<FrameStep> m_FrameSteps;
};

}  // namespace engine
