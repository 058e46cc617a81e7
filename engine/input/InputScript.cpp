/*
 * Compiles a script's event entries into two lists: the input steps a player walks through, and
 * the game time step of each recorded frame. Loading the asset ends in Compile, which code may
 * also call after filling m_Events itself. It empties both lists, has AddSteps check and expand
 * each entry, then sorts what came out. A bad entry is logged through Refuse and skipped, while
 * the entries around it still compile.
 */
#include "engine/input/InputScript.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Upper limit for a "frameStep" entry's m_Step. AddSteps tests it with negated comparisons, so a
// NaN step is refused as well.
constexpr double kMaxFrameStepSeconds = 3600.0;

}  // namespace

void InputScriptEvent::Reflect(Fields<InputScriptEvent>& f) {
    f.Field("m_Time", &InputScriptEvent::m_Time)
        .Field("m_Frame", &InputScriptEvent::m_Frame)
        .Field("m_Type", &InputScriptEvent::m_Type)
        .Field("m_Finger", &InputScriptEvent::m_Finger)
        .Field("m_At", &InputScriptEvent::m_At)
        .Field("m_To", &InputScriptEvent::m_To)
        .Field("m_Pixels", &InputScriptEvent::m_Pixels)
        .Field("m_Duration", &InputScriptEvent::m_Duration)
        .Field("m_Key", &InputScriptEvent::m_Key)
        .Field("m_Text", &InputScriptEvent::m_Text)
        .Field("m_Delta", &InputScriptEvent::m_Delta)
        .Field("m_Axis", &InputScriptEvent::m_Axis)
        .Field("m_Value", &InputScriptEvent::m_Value)
        .Field("m_Step", &InputScriptEvent::m_Step);
}

void InputScript::Reflect(Fields<InputScript>& f) {
    // The steps are derived data, so they are rebuilt as soon as m_Events has been read.
    f.Field("m_Events", &InputScript::m_Events).AfterLoad(&InputScript::OnLoaded);
}

int64_t InputScript::LastFrame() const {
    // m_FrameSteps is sorted by frame, so its last element has the highest one. m_Steps is sorted
    // by time instead and has to be searched whole; steps played by time carry frame -1 and change
    // nothing.
    int64_t last = m_FrameSteps.empty() ? -1 : m_FrameSteps.back().frame;
    for (const Step& s : m_Steps) last = std::max(last, s.frame);
    return last;
}

void InputScript::Compile() {
    m_Steps.clear();
    m_FrameSteps.clear();
    // AddSteps reports a bad entry itself, so its result is not needed here.
    for (size_t i = 0; i < m_Events.size(); ++i) AddSteps(m_Events[i], i);
    // The sort must be stable: a tap's press and release share one tick, as do all three steps of
    // a drag with zero duration, and they have to stay in the order they were added.
    std::stable_sort(m_Steps.begin(), m_Steps.end(), [](const Step& a, const Step& b) { return a.ticks < b.ticks; });
    std::stable_sort(m_FrameSteps.begin(), m_FrameSteps.end(),
                     [](const FrameStep& a, const FrameStep& b) { return a.frame < b.frame; });
}

void InputScript::Refuse(const InputScriptEvent& e, size_t index, std::string_view what) const {
    // Named by its file while the store reads it, by its name when code compiles it.
    const std::string& file = Content::FileBeingRead();
    Log::Error("{0}{1}Input script '{2}': m_Events[{3}] ('{4}'): {5}; the event is skipped.", file,
               file.empty() ? "" : ": ", GetName(), index, e.m_Type, what);
}

// Every check for an entry comes before its first push, so a refused entry leaves no half-finished
// steps behind.
bool InputScript::AddSteps(const InputScriptEvent& e, size_t index) {
    auto refuse = [&](std::string_view what) {
        Refuse(e, index, what);
        return false;
    };
    constexpr int kDay = static_cast<int>(kMaxEventSeconds);
    auto inRange = [](float seconds) { return seconds >= 0.0f && seconds <= kMaxEventSeconds; };  // false for NaN
    if (!inRange(e.m_Time))
        return refuse(Format("m_Time must be 0 to {0} seconds (a day), not {1}", kDay, e.m_Time));
    if (!inRange(e.m_Duration))
        return refuse(Format("m_Duration must be 0 to {0} seconds (a day), not {1}", kDay, e.m_Duration));

    if (e.m_Frame < -1) return refuse("m_Frame must be a frame number from 0 (or -1: played by m_Time)");

    using K = Step::Kind;
    // One scratch step serves the whole entry. Each add pushes a copy, so fields changed
    // afterwards only affect the steps that follow.
    Step s;
    s.ticks = Time::SecondsToTicks(e.m_Time);
    s.frame = e.m_Frame;
    s.finger = e.m_Finger;
    s.pixels = e.m_Pixels;
    s.from = e.m_At;
    s.to = e.m_At;
    // Both terms were limited to a day above, so the sum cannot overflow.
    const int64_t end = s.ticks + Time::SecondsToTicks(e.m_Duration);
    const std::string& t = e.m_Type;

    auto keyed = [&]() {
        if (!KeyCodeFromName(e.m_Key, s.key)) {
            refuse(Format("m_Key: expected a key name (W, Space, LeftShift, Mouse0, GamepadA, ...), found '{0}'",
                          e.m_Key));
            return false;
        }
        return true;
    };
    auto add = [&](K kind) {
        s.kind = kind;
        m_Steps.push_back(s);
    };

    if (t == "down") add(K::TouchDown);
    else if (t == "move") add(K::TouchMove);
    else if (t == "up") add(K::TouchUp);
    else if (t == "cancel") add(K::TouchCancel);
    else if (t == "drag") {
        // A drag at 1 s lasting 2 s becomes a touch down at 1 s, a span from m_At to m_To over 1
        // to 3 s, and a touch up at m_To at 3 s.
        add(K::TouchDown);
        s.to = e.m_To;
        s.endTicks = end;
        add(K::DragSpan);
        s.ticks = end;
        s.from = e.m_To;
        add(K::TouchUp);
    } else if (t == "keyDown" || t == "keyUp") {
        if (!keyed()) return false;
        s.down = t == "keyDown";
        add(K::Key);
    } else if (t == "tap" || t == "hold") {
        if (!keyed()) return false;
        s.down = true;
        add(K::Key);
        // A tap keeps the same tick for the release. Both events then land in one frame, and
        // InputState::SetKey holds the release back until the next.
        s.down = false;
        if (t == "hold") s.ticks = end;
        add(K::Key);
    } else if (t == "text") {
        s.text = e.m_Text;
        add(K::Text);
    } else if (t == "mouseMove") add(K::MouseMove);
    else if (t == "mouseDelta" || t == "wheel") {
        // For these two kinds `from` carries a motion, not a position. The player passes it on
        // unscaled, so m_Pixels has no effect on it.
        s.from = e.m_Delta;
        add(t == "wheel" ? K::Wheel : K::MouseDelta);
    } else if (t == "padAxis") {
        if (!GamepadAxisFromName(e.m_Axis, s.axis))
            return refuse(Format("m_Axis: expected a pad axis (LeftStickX, LeftStickY, RightStickX, RightStickY, "
                                 "LeftTrigger, RightTrigger), found '{0}'",
                                 e.m_Axis));
        s.value = e.m_Value;
        add(K::PadAxis);
    } else if (t == "padReset") add(K::PadReset);
    else if (t == "padConnect" || t == "padDisconnect") {
        s.down = t == "padConnect";
        add(K::PadConnection);
    }
    else if (t == "frameStep") {
        if (e.m_Frame < 0) return refuse("m_Frame: a frame step needs the frame it starts at");
        // A window's frame may stall for seconds (a slow start, a dragged window); the frame loop
        // caps what it runs of it, so only a step past any real stall is refused.
        if (!(e.m_Step >= 0.0) || !(e.m_Step <= kMaxFrameStepSeconds))
            return refuse("m_Step must be 0 to 3600 seconds");
        // Kept out of m_Steps because it plays no input; LastFrame still counts it.
        m_FrameSteps.push_back({e.m_Frame, e.m_Step});
    } else {
        return refuse("m_Type: expected down, move, up, cancel, drag, keyDown, keyUp, tap, hold, text, mouseMove, "
                      "mouseDelta, wheel, padAxis, padReset, padConnect, padDisconnect or frameStep");
    }
    return true;
}

}  // namespace engine
