/*
 * Plays input scripts through a whole InputWorld and checks in which frame their events reach
 * Input. Each test names a script in its config, steps the world and reads keys, text or touches
 * after each step or group of steps. Bad events and missing files are checked through captured log
 * messages, and the shipped scripts are played to their end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "InputTestSupport.h"
#include "engine/input/InputScript.h"

using engine::Input;
using engine::InputConfig;
using engine::KeyCode;
using engine::LogLevel;
using engine::TouchPhase;
using engine::Vec2;

namespace {

InputConfig Script(const char* path) {
    InputConfig c;
    c.scriptPath = path;
    return c;
}

TEST(InputScript, EventsPlayInTheFirstFrameAtOrAfterTheirTime) {
    // Frames of 1/60 s; frame n (from 0) is at n/60 s of script time.
    inputtest::InputWorld world(Script("scripts/Timing.json"));
    // Frame numbers are collected in lists, so an edge that showed twice would add a second entry
    // and fail the comparison.
    std::vector<int> spaceDown, spaceUp, wDown, wUp, text;
    for (int frame = 0; frame < 70; ++frame) {
        world.Step();
        if (Input::GetKeyDown(KeyCode::Space)) spaceDown.push_back(frame);
        if (Input::GetKeyUp(KeyCode::Space)) spaceUp.push_back(frame);
        if (Input::GetKeyDown(KeyCode::W)) wDown.push_back(frame);
        if (Input::GetKeyUp(KeyCode::W)) wUp.push_back(frame);
        if (Input::inputString() == "hi") text.push_back(frame);
    }
    EXPECT_EQ(wDown, std::vector<int>{0});
    EXPECT_EQ(text, std::vector<int>{15});
    // Frame 30 is 0.5 s of script time, and frame 29 at about 0.483 s would be too early.
    EXPECT_EQ(spaceDown, std::vector<int>{30});
    EXPECT_EQ(spaceUp, std::vector<int>{31});  // a tap: up in the next frame
    EXPECT_EQ(wUp, std::vector<int>{60});
    EXPECT_TRUE(engine::InputSystem::Get()->IsScriptFinished());
}

TEST(InputScript, TwoDragsAtOnceKeepTheirOwnFingers) {
    // Finger 7 drags from (320, 360) up to (320, 720) over 0.5 s; finger 3 from 0.1 s, in
    // pixels, (100, 100) to (300, 100) over 0.2 s. The screen is 1280x720.
    inputtest::InputWorld world(Script("scripts/TwoFingers.json"));
    // The first step is frame 0 at time 0, so the six steps that follow end on frame 6, at 0.1 s.
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // Touches get ids from 0 in the order they start, not the finger numbers used in the script.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{320, 360}));

    world.Step(6);  // 0.1 s: the second finger starts
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // At 0.1 s of a 0.5 s drag a fifth of the 360 pixels is covered, so y is 432.
    EXPECT_NEAR(Input::GetTouch(0).position.y, 360 + 360 * 0.2f, 1e-2f);

    world.Step(6);  // 0.2 s: half way along the second drag
    EXPECT_NEAR(Input::GetTouch(1).position.x, 200, 1e-2f);
    // The 200 pixels are spread over 0.2 s, which is 12 frames, or about 16.7 pixels a frame.
    EXPECT_NEAR(Input::GetTouch(1).deltaPosition.x, 200.0f / 12.0f, 1e-2f);

    world.Step(6);  // 0.3 s: the second finger lifts at its end point
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2{300, 100}));
    // An ended touch is listed for one frame and is gone in the next.
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);

    // Twenty steps have run, the last being frame 19, so eleven more reach frame 30.
    world.Step(11);  // 0.5 s
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{320, 720}));
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputScript, BadEventsAreReportedByIndexAndSkipped) {
    // Declared before the world so that errors logged while it is being built are caught too.
    engine::LogCapture log;
    inputtest::InputWorld world(Script("scripts/BadEvents.json"));
    world.Step();
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'BadEvents': m_Events[0]"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'BadEvents': m_Events[1]"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'BadEvents': m_Events[2]"));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
}

TEST(InputScript, AMissingScriptIsOneErrorAndInputStillWorks) {
    engine::LogCapture log;
    inputtest::InputWorld world(Script("scripts/Nowhere.json"));
    // No step has run yet, so the error comes from setting up the world, not from playing.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    Input::Inject(engine::InputEvent::Key(KeyCode::E, true));
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    EXPECT_FALSE(engine::InputSystem::Get()->IsScriptPlaying());
}

TEST(ShippedInputScripts, ReadWithoutProblemsAndFinish) {
    for (const char* path : {"scripts/DragLook.json", "scripts/Walk.json", "scripts/TwoFingerDrag.json"}) {
        SCOPED_TRACE(path);
        engine::LogCapture log;
        InputConfig config = Script(path);
        inputtest::InputWorld world(config, inputtest::ShippedContent);
        int frames = 0;
        // The limit of 600 frames, 10 s at 60 frames a second, turns a script that never finishes
        // into a failure instead of an endless loop.
        while (!engine::InputSystem::Get()->IsScriptFinished() && frames < 600) {
            world.Step();
            ++frames;
        }
        EXPECT_LT(frames, 600);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    }
}

}  // namespace
