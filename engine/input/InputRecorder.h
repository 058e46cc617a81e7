#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputScript.h"

namespace engine {

// Listens to every input event a frame applies (Input::SetRecorder) and keeps it with its frame,
// then writes the lot as an input script that plays the same events in the same frames. It only
// listens: a recorded run is the run it would have been. Each frame's game time step is kept too
// (as "frameStep" entries, when it changes and for the last frame), so a window's real-time frames
// replay as the frames they were and the script tells how many frames the run had.
class InputRecorder {
public:
    // Room for this many events and frame steps before the lists grow.
    explicit InputRecorder(size_t reserve = size_t{1} << 16);

    // Starts the next frame (the first is frame 0), which runs `stepSeconds` of game time.
    void BeginFrame(double stepSeconds);
    // One event applied in the current frame (frame 0 before the first BeginFrame).
    void Capture(const InputEvent& event);

    int64_t FramesBegun() const { return m_Frame + 1; }
    size_t EventCount() const { return m_Entries.size(); }

    // The recording as script entries, in frame order (frame steps before a frame's events).
    std::vector<InputScriptEvent> ToScriptEvents() const;
    // Writes the recording as an input script asset. False with `error` set when the file cannot
    // be written.
    bool Write(const std::string& path, std::string& error) const;

private:
    struct Entry {
        int64_t frame = 0;
        int64_t ticks = 0;  // the frame's script time
        InputEvent event;
    };
    struct Step {
        int64_t frame = 0;
        int64_t ticks = 0;
        double seconds = 0.0;
    };

    std::vector<Entry> m_Entries;
    std::vector<Step> m_Steps;
    int64_t m_Frame = -1;
    int64_t m_FrameTicks = 0;  // script time of the current frame: 0 for frame 0
    double m_LastStepRun = 0.0;  // the current frame's step
};

}  // namespace engine
