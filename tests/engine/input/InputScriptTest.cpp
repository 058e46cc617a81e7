/*
 * Plays input scripts from files through a real input world and checks in which frame each event
 * takes effect. A world is given an InputConfig naming the script, loads it while being
 * constructed, and then feeds the due events into Input on each step. Tests that count errors
 * therefore create their log capture before the world. Besides timing and simultaneous touches,
 * the tests cover events that are refused, a script that is missing, and the scripts that ship
 * with the content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "InputTestSupport.h"
#include "engine/content/Content.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "tests/support/ScratchFolder.h"

using engine::Input;
using engine::InputConfig;
using engine::KeyCode;
using engine::LogLevel;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Everything but the script path stays at its default.
InputConfig Script(const char* path) {
    InputConfig c;
    c.scriptPath = path;
    return c;
}

TEST(InputScript, EventsPlayInTheFirstFrameAtOrAfterTheirTime) {
    // Frames of 1/60 s; frame n (from 0) is at n/60 s of script time.
    inputtest::InputWorld world(Script("scripts/Timing.json"));
    // Each list collects the frames in which its event was seen, so one comparison checks both
    // that it came at the right time and that it came only once. Frame 15 is 0.25 s, frame 30 is
    // 0.5 s and frame 60 is 1 s.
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
    EXPECT_EQ(spaceDown, std::vector<int>{30});
    EXPECT_EQ(spaceUp, std::vector<int>{31});  // a tap: up in the next frame
    EXPECT_EQ(wUp, std::vector<int>{60});
    EXPECT_TRUE(engine::InputSystem::Get()->IsScriptFinished());
}

TEST(InputScript, TwoDragsAtOnceKeepTheirOwnFingers) {
    // Finger 7 drags from (320, 360) up to (320, 720) over 0.5 s; finger 3 from 0.1 s, in
    // pixels, (100, 100) to (300, 100) over 0.2 s. The screen is 1280x720.
    inputtest::InputWorld world(Script("scripts/TwoFingers.json"));
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // The script calls this finger 7, but Input numbers fingers in the order they touch down, so
    // it is seen as 0 and the script's finger 3 as 1.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{320, 360}));

    world.Step(6);  // 0.1 s: the second finger starts
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // At 0.1 s of a 0.5 s drag a fifth of the way is done: 360 + 360 * 0.2 = 432.
    EXPECT_NEAR(Input::GetTouch(0).position.y, 360 + 360 * 0.2f, 1e-2f);

    world.Step(6);  // 0.2 s: half way along the second drag
    EXPECT_NEAR(Input::GetTouch(1).position.x, 200, 1e-2f);
    // The second drag covers 200 pixels in 0.2 s, which is 12 frames, so each frame moves it by
    // about 16.7.
    EXPECT_NEAR(Input::GetTouch(1).deltaPosition.x, 200.0f / 12.0f, 1e-2f);

    world.Step(6);  // 0.3 s: the second finger lifts at its end point
    // A lifted finger is still listed during the frame in which it ends, so both touches count
    // here; it disappears in the next step.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2{300, 100}));
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);

    // The steps so far add up to frame 19, so eleven more reach frame 30, which is 0.5 s.
    world.Step(11);  // 0.5 s
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{320, 720}));
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputScript, BadEventsAreReportedByIndexAndSkipped) {
    engine::LogCapture log;
    inputtest::InputWorld world(Script("scripts/BadEvents.json"));
    world.Step();
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'BadEvents': m_Events[0]"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'BadEvents': m_Events[1]"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'BadEvents': m_Events[2]"));
    // A good event in the same file still plays, so one bad entry does not cost the whole script.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
}

// Far-off times used to overflow the tick sums or wrap round to frame 0; beyond a day they are
// refused with the file and field, and a day plus a day still lands on its exact tick.
TEST(InputScript, TimesAndDurationsBeyondADayAreRefusedWithTheirFile) {
    testsupport::ScratchFolder root("input-times");
    // The scratch folder replaces the whole content root, so the settings have to be copied in
    // next to the script.
    std::filesystem::copy(inputtest::FixtureRoot + "/settings", root.Path() + "/settings");
    root.Write("scripts/Far.json", R"({"kind": "asset", "type": "InputScript", "fields": {"m_Events": [
        {"m_Time": 1e30, "m_Type": "keyDown", "m_Key": "Q"},
        {"m_Time": 1.3e12, "m_Type": "hold", "m_Key": "E", "m_Duration": 1.3e12},
        {"m_Time": 0, "m_Type": "drag", "m_At": [0.5, 0.5], "m_To": [0.6, 0.5], "m_Duration": 86401},
        {"m_Time": -0.001, "m_Type": "tap", "m_Key": "R"},
        {"m_Time": 86400, "m_Type": "hold", "m_Key": "W", "m_Duration": 86400}]}})");
    engine::LogCapture log;
    inputtest::InputWorld world(Script("scripts/Far.json"), root.Path());
    world.Step(2);
    // A time that wrapped round to the start would show up as a held key or a touch in these first
    // frames. W is valid but due only after a day, so it must be up as well.
    EXPECT_FALSE(Input::GetKey(KeyCode::Q));
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
    EXPECT_FALSE(Input::GetKey(KeyCode::R));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(Input::touchCount(), 0);

    // The field each refused event is blamed on. Event 1 has a bad time and a bad duration but is
    // reported for its time alone, which is why the counts below are three for m_Time and one for
    // m_Duration.
    const struct {
        const char* event;
        const char* field;
    } refused[] = {{"m_Events[0]", "m_Time"}, {"m_Events[1]", "m_Time"}, {"m_Events[2]", "m_Duration"},
                   {"m_Events[3]", "m_Time"}};
    ASSERT_EQ(log.Count(LogLevel::Error), 4u);
    for (const auto& r : refused) {
        SCOPED_TRACE(r.event);
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("scripts/Far.json: Input script 'Far': ") + r.event));
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(r.event) + " ('"));
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "m_Duration must be 0 to 86400 seconds"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "m_Time must be 0 to 86400 seconds"), 3u);

    const auto* script = engine::Content::LoadAsset<engine::InputScript>("scripts/Far.json");
    ASSERT_NE(script, nullptr);
    // Only the hold on W is left, and it compiles to two steps: a press at 86400 s and a release
    // at 86400 + 86400 = 172800 s. Both ends of the allowed range are included.
    ASSERT_EQ(script->Steps().size(), 2u);
    EXPECT_EQ(script->Steps()[0].ticks, 86400 * engine::Time::TicksPerSecond);
    EXPECT_EQ(script->Steps()[1].ticks, 2 * 86400 * engine::Time::TicksPerSecond);
}

TEST(InputScript, AMissingScriptIsOneErrorAndInputStillWorks) {
    engine::LogCapture log;
    inputtest::InputWorld world(Script("scripts/Nowhere.json"));
    // The error is already there before the first step, because the script is looked up while the
    // world is constructed.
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
        // The frame limit keeps a script that never finishes from hanging the test; reaching it
        // fails the check below.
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
