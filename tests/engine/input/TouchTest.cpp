/*
 * Checks how Input turns touch and mouse events into a list of touches with ids, phases and
 * deltas. Each test queues events for a frame, begins it and reads the list through touchCount and
 * GetTouch. An index is a place in the list and can change when a finger lifts, while fingerId
 * stays with the touch for its whole life.
 */
#include <gtest/gtest.h>

#include <vector>

#include "InputTestSupport.h"

using engine::Input;
using engine::InputEvent;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;
using inputtest::Frame;

namespace {

class TouchTest : public inputtest::InputTest {};

// Collects the ids in list order, so a comparison checks both which touches exist and how they are
// ordered.
std::vector<int> Ids() {
    std::vector<int> ids;
    for (int i = 0; i < Input::touchCount(); ++i) ids.push_back(Input::GetTouch(i).fingerId);
    return ids;
}

TEST_F(TouchTest, IdsAndOrderSurviveTheFirstFingerLifting) {
    // Source numbers are arbitrary: ids are handed out from 0 in order of touch start.
    Frame({InputEvent::TouchDown(900, {10, 10})});
    Frame({InputEvent::TouchDown(17, {20, 20})});
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1}));

    Frame({InputEvent::TouchUp(900, {10, 10})});
    // The lifted finger is still in the list for this frame, so that its Ended phase can be read.
    ASSERT_EQ(Ids(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

    Frame();
    // The remaining touch moves from index 1 to index 0 but keeps id 1.
    ASSERT_EQ(Ids(), (std::vector<int>{1}));
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{20, 20}));

    // A new finger takes the freed id but goes to the end of the list.
    Frame({InputEvent::TouchDown(5, {30, 30})});
    EXPECT_EQ(Ids(), (std::vector<int>{1, 0}));
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2{30, 30}));
}

TEST_F(TouchTest, PhasesAndDeltasOverFrames) {
    struct Step {
        std::vector<InputEvent> events;
        int count;
        TouchPhase phase;
        Vec2 position;
        Vec2 delta;
    };
    // The rows run in order on the same state. Several moves in one frame give one delta from the
    // last frame's position: (100, 100) to (115, 90) is (15, -10). A move to the same place counts
    // as Stationary, and a release can carry a last bit of motion, as from x 115 to 120.
    const Step steps[] = {
        {{InputEvent::TouchDown(1, {100, 100})}, 1, TouchPhase::Began, {100, 100}, {0, 0}},
        {{InputEvent::TouchMove(1, {110, 100}), InputEvent::TouchMove(1, {115, 90})}, 1, TouchPhase::Moved, {115, 90},
         {15, -10}},
        {{}, 1, TouchPhase::Stationary, {115, 90}, {0, 0}},
        {{InputEvent::TouchMove(1, {115, 90})}, 1, TouchPhase::Stationary, {115, 90}, {0, 0}},
        {{InputEvent::TouchUp(1, {120, 90})}, 1, TouchPhase::Ended, {120, 90}, {5, 0}},
        {{}, 0, TouchPhase::Ended, {}, {}},
        // A tap within one frame still shows Began, then Ended.
        {{InputEvent::TouchDown(2, {5, 5}), InputEvent::TouchUp(2, {5, 5})}, 1, TouchPhase::Began, {5, 5}, {0, 0}},
        {{}, 1, TouchPhase::Ended, {5, 5}, {0, 0}},
        {{InputEvent::TouchDown(3, {7, 7})}, 1, TouchPhase::Began, {7, 7}, {0, 0}},
        {{InputEvent::Touch(InputEvent::Type::TouchCancel, 3, {7, 7})}, 1, TouchPhase::Canceled, {7, 7}, {0, 0}},
        {{}, 0, TouchPhase::Ended, {}, {}},
    };
    int frame = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(frame++);
        inputtest::FrameOf(s.events);
        ASSERT_EQ(Input::touchCount(), s.count);
        // Rows without a touch have nothing to compare, so their phase and positions are
        // placeholders.
        if (s.count == 0) continue;
        const Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.phase, s.phase);
        EXPECT_EQ(t.position, s.position);
        EXPECT_EQ(t.deltaPosition, s.delta);
    }
}

TEST_F(TouchTest, EventsForUnknownFingersAndOutOfRangeQueriesAreHarmless) {
    engine::LogCapture log;
    Frame({InputEvent::TouchMove(4, {1, 1}), InputEvent::TouchUp(4, {1, 1})});
    EXPECT_EQ(Input::touchCount(), 0);
    // A query outside the list logs an error and returns a touch with id 0. A real finger can have
    // that id too, so callers have to check touchCount first.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GetTouch(0)"));
}

TEST_F(TouchTest, TheLeftMouseButtonIsFingerMinusOne) {
    // The move comes before the press, so the touch starts at (50, 60) and the later move to x 70
    // gives a delta of 20.
    Frame({InputEvent::MouseMove({50, 60}), InputEvent::MouseButton(0, true)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, engine::MouseFingerId);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    // A real finger alongside it takes id 0, and the mouse's drag moves only its own touch.
    Frame({InputEvent::TouchDown(1, {500, 500}), InputEvent::MouseMove({70, 60})});
    // The mouse touch has its own id of -1 and so takes none of the ids handed out to fingers.
    ASSERT_EQ(Ids(), (std::vector<int>{-1, 0}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{20, 0}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    Frame({InputEvent::MouseButton(0, false)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    // Other buttons never touch; without the option the left one does not either.
    Frame({InputEvent::MouseButton(1, true)});
    // The ended mouse touch has left the list by now, and the finger, which never lifted, is still
    // there.
    EXPECT_EQ(Ids(), (std::vector<int>{0}));
    Input::SetMouseActsAsTouch(false);
    Frame({InputEvent::MouseButton(0, true)});
    EXPECT_EQ(Ids(), (std::vector<int>{0}));
    // Turning the option off stops the touch but not the button itself.
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(TouchTest, FingersBeyondTheLimitAreIgnored) {
    for (int i = 0; i < 12; ++i) Input::Inject(InputEvent::TouchDown(i, {float(i), 0}));
    Frame();
    // Twelve fingers arrive in one frame and the first ten are kept, so the last touch in the list
    // has id 9.
    ASSERT_EQ(Input::touchCount(), 10);
    EXPECT_EQ(Input::GetTouch(9).fingerId, 9);
}

}  // namespace
