/*
 * Records input frame by frame, writes it to a file, and plays that file back as an InputScript.
 * The central test records a fixed session, replays it under a second recorder and requires the
 * two files to be identical, which covers event content, frame placement and frame times together.
 * Within a frame the order is BeginFrame, then the events, then the world step. The remaining
 * tests cover a path that can't be written and framed script entries that must be refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"

using engine::GamepadAxis;
using engine::Input;
using engine::InputEvent;
using engine::InputRecorder;
using engine::InputScript;
using engine::KeyCode;
using engine::LogLevel;
using engine::Vec2;

namespace {

std::string TempFile(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("range-") + name)).string();
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps line endings as they are, so comparing two results compares the files byte
    // for byte.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

InputEvent PadReset() {
    // Only the type is set; the other fields keep their defaults.
    InputEvent e;
    e.type = InputEvent::Type::GamepadReset;
    return e;
}

// Frames of input covering every kind of event, with a window's uneven frame times; the empty
// frames in between must stay empty on replay.
struct RecordedFrame {
    // Length of the frame in seconds, passed to BeginFrame; the world's own step does not use it.
    double step;
    std::vector<InputEvent> events;
};
const std::vector<RecordedFrame>& Session() {
    // SDL's touch ids fill 64 bits (device << 32 ^ finger).
    constexpr int64_t kSdlFinger = (int64_t{7} << 32) ^ 3;
    // The table is built once and shared by recording and replay. The tests below depend on its
    // layout: 11 frames, 17 events, the mouse button pressed in frame 6, and the gamepad connected
    // only during frame 9. Changing a row means updating those numbers.
    static const std::vector<RecordedFrame> frames = {
        {1.0 / 60.0, {InputEvent::TouchDown(kSdlFinger, {100.25f, 200.5f}), InputEvent::Key(KeyCode::W, true)}},
        {1.75, {}},  // a stalled frame (a slow start) is a step like any other
        {0.0, {}},   // and so is one that took no measurable time
        {0.0171234567891, {InputEvent::TouchMove(kSdlFinger, {101.0f, 210.125f}), InputEvent::Text("hé")}},
        {0.0171234567891, {}},
        {0.031, {InputEvent::TouchUp(kSdlFinger, {101.0f, 210.125f}), InputEvent::MouseMove({640.5f, 360.0f})}},
        {0.009, {InputEvent::MouseDelta({-3.75f, 1.0e-3f}), InputEvent::MouseButton(0, true),
                 InputEvent::MouseWheel({0.0f, -1.5f})}},
        {1.0 / 60.0, {}},
        {1.0 / 60.0, {InputEvent::MouseButton(0, false), InputEvent::Key(KeyCode::W, false),
                      InputEvent::GamepadButton(KeyCode::GamepadA, true),
                      InputEvent::GamepadAxisValue(GamepadAxis::RightStickX, -0.333333343f),
                      InputEvent::Touch(InputEvent::Type::TouchCancel, 2, {5.0f, 6.0f})}},
        {1.0 / 60.0, {InputEvent::GamepadConnection(true)}},
        {1.0 / 60.0, {PadReset(), InputEvent::GamepadConnection(false)}},
    };
    return frames;
}

}  // namespace

TEST(InputRecorder, ARecordingPlaysEveryEventBackInItsFrameAndWritesTheSameFileAgain) {
    const std::string first = TempFile("recording-1.json");
    const std::string second = TempFile("recording-2.json");
    {
        // The recording has its own scope, so its world and recorder are gone before the replay
        // begins and no held key or touch can leak into it.
        inputtest::InputWorld world;
        InputRecorder recorder;
        Input::SetRecorder(&recorder);
        for (const RecordedFrame& f : Session()) {
            // BeginFrame comes before the events, so that they are filed under this frame and not
            // the previous one.
            recorder.BeginFrame(f.step);
            for (const InputEvent& e : f.events) Input::Inject(e);
            world.Step();
        }
        EXPECT_EQ(recorder.FramesBegun(), static_cast<int64_t>(Session().size()));
        std::string error;
        ASSERT_TRUE(recorder.Write(first, error)) << error;
    }

    engine::LogCapture log;
    inputtest::InputWorld world;
    // The loader returns a general asset, so the cast also checks that the recording was
    // recognised as an input script; any other type gives null.
    const auto* script = dynamic_cast<const InputScript*>(engine::Content::LoadAssetFromFile(first));
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // The frame steps come back as the exact doubles: a replay runs the frames the recording ran.
    std::vector<double> steps;
    // A step is stored only where it changes, plus one for the last frame. Frames 4, 8 and 9
    // repeat the step before them and have no entry, which leaves eight entries for eleven frames.
    for (const InputScript::FrameStep& s : script->FrameSteps()) steps.push_back(s.seconds);
    // The last frame's step closes the recording: the script knows how many frames it ran.
    EXPECT_EQ(steps, (std::vector<double>{1.0 / 60.0, 1.75, 0.0, 0.0171234567891, 0.031, 0.009, 1.0 / 60.0, 1.0 / 60.0}));
    EXPECT_EQ(script->LastFrame() + 1, static_cast<int64_t>(Session().size()));
    EXPECT_FALSE(Input::IsGamepadConnected());

    engine::InputSystem::Get()->PlayScript(*script);
    InputRecorder replay;
    Input::SetRecorder(&replay);
    size_t nextStep = 0;
    double step = 0.0;
    for (int64_t frame = 0; frame < static_cast<int64_t>(Session().size()); ++frame) {
        // Carries the latest step forward over frames without an entry. Frame 4, for example,
        // finds nothing new and keeps the 0.0171234567891 of frame 3.
        for (; nextStep < script->FrameSteps().size() && script->FrameSteps()[nextStep].frame <= frame; ++nextStep)
            step = script->FrameSteps()[nextStep].seconds;
        replay.BeginFrame(step);
        world.Step();
        if (frame == 0) {
            EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
        }
        if (frame == 6) {
            EXPECT_TRUE(Input::GetMouseButtonDown(0));
        }
        // Frame 8 already sends a gamepad button and an axis value, but those must not make the
        // pad count as connected. Only the connection events in frames 9 and 10 do that.
        EXPECT_EQ(Input::IsGamepadConnected(), frame == 9) << frame;  // stick look reads it
    }
    EXPECT_TRUE(engine::InputSystem::Get()->IsScriptFinished());
    EXPECT_EQ(replay.EventCount(), 17u);
    std::string error;
    ASSERT_TRUE(replay.Write(second, error)) << error;
    EXPECT_EQ(ReadFile(first), ReadFile(second)) << "the replay applied other events, or in other frames";
    std::filesystem::remove(first);
    std::filesystem::remove(second);
}

TEST(InputRecorder, AnUnwritableFileIsAnErrorNamingIt) {
    InputRecorder recorder;
    std::string error;
    // The folder does not exist, so the write fails; it reports that through its return value and
    // the error text.
    EXPECT_FALSE(recorder.Write("/nonexistent-folder/rec.json", error));
    EXPECT_NE(error.find("/nonexistent-folder/rec.json"), std::string::npos) << error;
}

TEST(InputScript, FramedEntriesPlayInTheirFrameAndBadOnesAreSkipped) {
    engine::LogCapture log;
    InputScript script;
    // Every entry gets a key and a step whether its type uses them or not. A frame of -1 stands
    // for an entry that is not tied to a frame.
    auto entry = [](const char* type, int64_t frame, double step = 0.0) {
        engine::InputScriptEvent e;
        e.m_Type = type;
        e.m_Frame = frame;
        e.m_Key = "Q";
        e.m_Step = step;
        return e;
    };
    script.m_Events = {
        entry("keyDown", 5),            // m_Time 0, but frame 5
        entry("frameStep", -1, 0.02),   // a step needs its frame
        entry("frameStep", 3, -0.01),   // and a step of 0 or more
        entry("frameStep", 3, 1.0e30),  // of at most an hour
        entry("keyDown", -2),           // no such frame
        entry("frameStep", 2, 0.025),
    };
    // The events were assigned in code rather than loaded, so the script is compiled by hand
    // before its steps can be read or played.
    script.Compile();
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
    // Errors name the entry's index in m_Events. Entries 0 and 5 are the valid ones, and the four
    // between them are each reported once.
    for (int i : {1, 2, 3, 4})
        EXPECT_TRUE(log.Contains(LogLevel::Error, "m_Events[" + std::to_string(i) + "]")) << i;
    ASSERT_EQ(script.FrameSteps().size(), 1u);
    EXPECT_EQ(script.FrameSteps()[0].frame, 2);
    EXPECT_EQ(script.FrameSteps()[0].seconds, 0.025);

    inputtest::InputWorld world;
    engine::InputSystem::Get()->PlayScript(script);
    std::vector<int> down;
    // Eight frames run past frame 5, so a press that came early, came twice or came from the
    // refused entry at frame -2 would show up in the list.
    for (int frame = 0; frame < 8; ++frame) {
        world.Step();
        if (Input::GetKeyDown(KeyCode::Q)) down.push_back(frame);
    }
    EXPECT_EQ(down, std::vector<int>{5});
}
