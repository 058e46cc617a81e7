/*
 * Records applied input events with their frame and time, and writes them out as a script that can
 * play them again. BeginFrame is called once a frame, before that frame's events, to advance the
 * clock and note changes of step length; Capture stamps each event with the result. ToScriptEvents
 * merges the events and step changes in frame order, and Write saves that list as JSON.
 */
#include "engine/input/InputRecorder.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"

namespace engine {
namespace {

// Keys in the order they are set: time, frame and type lead each line.
using json = nlohmann::ordered_json;

// Divides in double and narrows last, since a float cannot hold a large tick count exactly.
float Seconds(int64_t ticks) { return static_cast<float>(static_cast<double>(ticks) / Time::TicksPerSecond); }

// The type name carries the up or down state, so the entry needs no separate flag.
InputScriptEvent Keyed(const char* down, const char* up, bool isDown, KeyCode key) {
    InputScriptEvent e;
    e.m_Type = isDown ? down : up;
    e.m_Key = std::string(KeyCodeName(key));
    return e;
}

// The script entry that plays `in` again. Positions are pixels, as the event had them.
InputScriptEvent ToScriptEvent(const InputEvent& in) {
    using T = InputEvent::Type;
    InputScriptEvent e;
    auto at = [&](const char* type) {
        e.m_Type = type;
        e.m_Finger = in.touchId;
        e.m_At = in.position;
        e.m_Pixels = true;
    };
    switch (in.type) {
        case T::TouchDown: at("down"); break;
        case T::TouchMove: at("move"); break;
        case T::TouchUp: at("up"); break;
        case T::TouchCancel: at("cancel"); break;
        case T::MouseMove:
            at("mouseMove");
            // The shared helper copied the touch number, which means nothing for the mouse.
            e.m_Finger = 0;
            break;
        case T::MouseDelta:
            e.m_Type = "mouseDelta";
            e.m_Delta = in.delta;
            break;
        case T::MouseWheel:
            e.m_Type = "wheel";
            e.m_Delta = in.delta;
            break;
        // Mouse buttons are written as key codes, so keyboard, mouse and pad buttons share the
        // same two entry types.
        case T::MouseButton: e = Keyed("keyDown", "keyUp", in.down, MouseButtonKey(in.button)); break;
        case T::Key:
        case T::GamepadButton: e = Keyed("keyDown", "keyUp", in.down, in.key); break;
        case T::Text:
            e.m_Type = "text";
            // Reads up to the terminating zero, which InputEvent::Text guarantees by copying at
            // most 31 bytes into a zeroed array of 32.
            e.m_Text = in.text;
            break;
        case T::GamepadAxis:
            e.m_Type = "padAxis";
            e.m_Axis = std::string(GamepadAxisName(in.axis));
            e.m_Value = in.value;
            break;
        case T::GamepadReset: e.m_Type = "padReset"; break;
        case T::GamepadConnection: e.m_Type = in.down ? "padConnect" : "padDisconnect"; break;
    }
    return e;
}

json Vec(Vec2 v) { return json::array({v.x, v.y}); }

// Only the fields the entry's type reads, so the file stays readable.
json ToJson(const InputScriptEvent& e) {
    json j{{"m_Time", e.m_Time}, {"m_Frame", e.m_Frame}, {"m_Type", e.m_Type}};
    const std::string& t = e.m_Type;
    if (t == "down" || t == "move" || t == "up" || t == "cancel") j["m_Finger"] = e.m_Finger;
    if (t == "down" || t == "move" || t == "up" || t == "cancel" || t == "mouseMove") {
        j["m_At"] = Vec(e.m_At);
        j["m_Pixels"] = true;
    }
    if (t == "keyDown" || t == "keyUp") j["m_Key"] = e.m_Key;
    if (t == "text") j["m_Text"] = e.m_Text;
    if (t == "mouseDelta" || t == "wheel") j["m_Delta"] = Vec(e.m_Delta);
    if (t == "padAxis") {
        j["m_Axis"] = e.m_Axis;
        j["m_Value"] = e.m_Value;
    }
    if (t == "frameStep") j["m_Step"] = e.m_Step;
    return j;
}

}  // namespace

InputRecorder::InputRecorder(size_t reserve) {
    m_Entries.reserve(reserve);
    m_Steps.reserve(reserve);
}

void InputRecorder::BeginFrame(double stepSeconds) {
    // The clock moves on by the previous frame's step, so a frame is stamped with its start.
    // Summing whole ticks avoids the drift of adding up floating-point seconds.
    if (m_Frame >= 0) m_FrameTicks += Time::SecondsToTicks(m_LastStepRun);
    ++m_Frame;
    m_LastStepRun = stepSeconds;
    // Only changes are stored: steps of 0.02, 0.02 and 0.04 s add entries for the first and third
    // frames, the third stamped 0.04 s after the first. The comparison is exact, so even a tiny
    // difference counts as a change.
    if (m_Steps.empty() || m_Steps.back().seconds != stepSeconds) m_Steps.push_back({m_Frame, m_FrameTicks, stepSeconds});
}

void InputRecorder::Capture(const InputEvent& event) {
    // An event captured before the first BeginFrame, such as the pad connection reported by
    // SetRecorder, is filed under frame 0.
    m_Entries.push_back({m_Frame < 0 ? 0 : m_Frame, m_FrameTicks, event});
}

std::vector<InputScriptEvent> InputRecorder::ToScriptEvents() const {
    std::vector<InputScriptEvent> out;
    out.reserve(m_Entries.size() + m_Steps.size());
    size_t step = 0;
    // Runs one pass beyond the last event, with a frame number above all others, to write the step
    // changes that come after it.
    for (size_t i = 0; i <= m_Entries.size(); ++i) {
        const int64_t frame = i < m_Entries.size() ? m_Entries[i].frame : INT64_MAX;
        // The <= puts a step change ahead of the events of its own frame. With steps at frames 0
        // and 5 and an event at frame 3, the order is step, event, step.
        for (; step < m_Steps.size() && m_Steps[step].frame <= frame; ++step) {
            InputScriptEvent e;
            e.m_Type = "frameStep";
            e.m_Frame = m_Steps[step].frame;
            e.m_Time = Seconds(m_Steps[step].ticks);
            e.m_Step = m_Steps[step].seconds;
            out.push_back(e);
        }
        if (i == m_Entries.size()) break;
        InputScriptEvent e = ToScriptEvent(m_Entries[i].event);
        e.m_Frame = m_Entries[i].frame;
        e.m_Time = Seconds(m_Entries[i].ticks);
        out.push_back(e);
    }
    // The last frame's step closes the recording, so the script tells how many frames it ran.
    if (m_Frame >= 0 && (m_Steps.empty() || m_Steps.back().frame != m_Frame)) {
        // With 100 frames of equal length the list above holds one step, at frame 0; this adds a
        // second at frame 99. It is left out when the step changed on the last frame, as that
        // entry already marks the end.
        InputScriptEvent e;
        e.m_Type = "frameStep";
        e.m_Frame = m_Frame;
        e.m_Time = Seconds(m_FrameTicks);
        e.m_Step = m_LastStepRun;
        out.push_back(e);
    }
    return out;
}

bool InputRecorder::Write(const std::string& path, std::string& error) const {
    // Laid out as the hand-written scripts are: one entry a line.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "{\n  \"kind\": \"asset\",\n  \"type\": \"InputScript\",\n  \"fields\": {\n    \"m_Events\": [";
    // Written before each entry and changed after the first, so no comma trails the last one and
    // an empty recording still gives valid JSON.
    const char* separator = "\n";
    for (const InputScriptEvent& e : ToScriptEvents()) {
        // Called without an indent, dump() keeps the whole entry on one line.
        out << separator << "      " << ToJson(e).dump();
        separator = ",\n";
    }
    out << "\n    ]\n  }\n}\n";
    // Closing flushes the buffer, so the test below also sees a late write error. A failed open
    // shows up there too, because the stream stays in its failed state.
    out.close();
    if (!out) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

}  // namespace engine
