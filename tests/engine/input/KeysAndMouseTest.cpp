/*
 * Drives Input one frame at a time and checks keys, mouse, typed text, mouse capture and rumble.
 * Events are queued and then taken in by BeginFrame, so each query describes the frame just begun.
 * Held state carries over from one frame to the next, while edges, wheel motion and text last for
 * one frame. The last two tests install a Backend with callbacks to see which calls get through to
 * the platform.
 */
#include <gtest/gtest.h>

#include <vector>

#include "InputTestSupport.h"

using engine::Input;
using engine::InputEvent;
using engine::KeyCode;
using engine::Vec2;
using inputtest::Frame;

namespace {

class KeysAndMouseTest : public inputtest::InputTest {};

struct Edges {
    bool held, down, up;
};

Edges KeyEdges(KeyCode k) { return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)}; }

TEST_F(KeysAndMouseTest, KeyEdgesOverFrames) {
    struct Step {
        std::vector<InputEvent> events;
        Edges expected;
    };
    // The rows run in order on one key, so each expected result depends on the rows above it. The
    // empty row after the quick tap is needed to see the release, which is held back a frame so
    // that held and down can show first.
    const Step steps[] = {
        {{InputEvent::Key(KeyCode::W, true)}, {true, true, false}},
        {{InputEvent::Key(KeyCode::W, true)}, {true, false, false}},  // a repeat is not a new press
        {{}, {true, false, false}},
        {{InputEvent::Key(KeyCode::W, false)}, {false, false, true}},
        {{}, {false, false, false}},
        // Pressed and released within one frame: down now, up next frame.
        {{InputEvent::Key(KeyCode::W, true), InputEvent::Key(KeyCode::W, false)}, {true, true, false}},
        {{}, {false, false, true}},
        // Released and pressed again within one frame: up and down both show, still held.
        {{InputEvent::Key(KeyCode::W, true)}, {true, true, false}},
        {{InputEvent::Key(KeyCode::W, false), InputEvent::Key(KeyCode::W, true)}, {true, true, true}},
        {{InputEvent::Key(KeyCode::W, false)}, {false, false, true}},
    };
    int frame = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(frame++);
        inputtest::FrameOf(s.events);
        const Edges e = KeyEdges(KeyCode::W);
        EXPECT_EQ(e.held, s.expected.held);
        EXPECT_EQ(e.down, s.expected.down);
        EXPECT_EQ(e.up, s.expected.up);
    }
}

TEST_F(KeysAndMouseTest, AnyKeyCountsKeysAndButtonsUntilAllAreUp) {
    Frame({InputEvent::Key(KeyCode::LeftShift, true), InputEvent::MouseButton(1, true)});
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::anyKeyDown());
    Frame({InputEvent::Key(KeyCode::LeftShift, false)});
    // The shift key is up but the mouse button is still held, and both count as keys.
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
    Frame({InputEvent::MouseButton(1, false)});
    EXPECT_FALSE(Input::anyKey());
    // A release without a press does not drive the count below zero.
    Frame({InputEvent::Key(KeyCode::E, false), InputEvent::Key(KeyCode::E, true)});
    // Had the stray release taken the count to -1, this press would only bring it to 0 and anyKey
    // would be false.
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
}

TEST_F(KeysAndMouseTest, MouseButtonsPositionMotionAndWheel) {
    Frame({InputEvent::MouseMove({100, 200}), InputEvent::MouseButton(2, true), InputEvent::MouseWheel({0, 1}),
           InputEvent::MouseWheel({0, 2})});
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse2));
    // Wheel events within a frame add up, here 1 + 2.
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{0, 3}));
    Frame({InputEvent::MouseMove({130, 190}), InputEvent::MouseDelta({5, 5}), InputEvent::MouseButton(2, false)});
    // MouseDelta adds to the motion but does not move the pointer, so the position is the one from
    // MouseMove.
    EXPECT_EQ(Input::mousePosition(), (engine::Vec3{130, 190, 0}));
    // The move from (100, 200) to (130, 190) gives (30, -10), and the separate delta of (5, 5)
    // brings it to (35, -5).
    EXPECT_EQ(Input::mouseDelta(), (Vec2{35, -5}));
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{0, 0}));
    EXPECT_TRUE(Input::GetMouseButtonUp(2));
    // Buttons outside 0..4 read as not held, whatever arrives.
    Frame({InputEvent::MouseButton(9, true)});
    EXPECT_FALSE(Input::GetMouseButton(9));
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(KeysAndMouseTest, TypedTextLastsOneFrame) {
    Frame({InputEvent::Text("ab"), InputEvent::Text("\xC3\xA9")});
    EXPECT_EQ(Input::inputString(), "ab\xC3\xA9");
    Frame();
    EXPECT_EQ(Input::inputString(), "");
    // Text beyond an event's capacity is cut at a character boundary, never inside one.
    const std::string longText = std::string(30, 'x') + "\xC3\xA9";
    // The final character takes two bytes in UTF-8 and does not fit whole after the 30 letters, so
    // both of its bytes are left out.
    EXPECT_EQ(std::string(InputEvent::Text(longText).text), std::string(30, 'x'));
}

TEST_F(KeysAndMouseTest, CaptureGoesToThePlatformOnlyOnChange) {
    // Static so that the callback can reach it without a capture. It is set to 0 again below
    // because a static keeps its value if the test is repeated in one process.
    static int calls = 0;
    calls = 0;
    Input::Backend backend;
    backend.setMouseCaptured = [](bool) { ++calls; };
    Input::SetBackend(backend);
    Input::SetMouseCaptured(true);
    Input::SetMouseCaptured(true);
    EXPECT_TRUE(Input::IsMouseCaptured());
    Input::SetMouseCaptured(false);
    // Of the three calls, the second asks for the state already set and is not passed on.
    EXPECT_EQ(calls, 2);
}

TEST_F(KeysAndMouseTest, RumbleNeedsAPadAndIsClamped) {
    static float low = -1, high = -1;
    Input::Backend backend;
    backend.rumble = [](float l, float h, float) { low = l, high = h; };
    Input::SetBackend(backend);
    Input::RumbleGamepad(1, 1, 0.5f);
    // Rumble strengths end up within 0 to 1, so a value still at -1 shows that the callback was
    // not called without a pad.
    EXPECT_EQ(low, -1);
    Input::SetGamepadConnected(true);
    Input::RumbleGamepad(2.0f, -1.0f, 0.5f);
    EXPECT_EQ(low, 1.0f);
    EXPECT_EQ(high, 0.0f);
}

}  // namespace
