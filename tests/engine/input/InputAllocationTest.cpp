/*
 * Checks that a frame full of input makes no counted allocations once the buffers have grown.
 * BusyFrame injects events, steps the world and runs the queries while a touch script plays. The
 * counter is compared across frames 5 to 39, after five warm-up frames.
 */
#include <gtest/gtest.h>

#include "../../support/AllocationCounter.h"
#include "InputTestSupport.h"

using engine::Input;
using engine::InputEvent;
using engine::KeyCode;

namespace {

// A busy frame: a scripted two-finger drag, injected keys, mouse and text, and every kind of query.
void BusyFrame(inputtest::InputWorld& world, int frame) {
    // Keys and buttons alternate with the frame number, so presses and releases both keep
    // occurring while allocations are counted.
    Input::Inject(InputEvent::Key(KeyCode::W, frame % 2 == 0));
    Input::Inject(InputEvent::MouseMove({float(frame), 10.0f}));
    Input::Inject(InputEvent::MouseButton(0, frame % 3 == 0));
    Input::Inject(InputEvent::MouseDelta({2.0f, 1.0f}));
    Input::Inject(InputEvent::Text("a"));
    Input::Inject(InputEvent::GamepadAxisValue(engine::GamepadAxis::LeftStickX, 0.5f));
    world.Step();
    // The volatile sink uses each result, which keeps the compiler from dropping the queries.
    volatile float sink = Input::GetAxis("Horizontal") + Input::GetAxisRaw("Mouse X");
    sink = sink + (Input::GetButton("Jump") ? 1.0f : 0.0f) + (Input::GetButtonDown("UseEquipment") ? 1.0f : 0.0f);
    for (int i = 0; i < Input::touchCount(); ++i) sink = sink + Input::GetTouch(i).position.x;
    sink = sink + static_cast<float>(Input::inputString().size());
    (void)sink;
}

TEST(InputAllocation, SteadyFramesAllocateNothing) {
    engine::InputConfig config;
    config.scriptPath = "scripts/TwoFingers.json";
    inputtest::InputWorld world(config);
    for (int frame = 0; frame < 5; ++frame) BusyFrame(world, frame);  // warm-up: queues reach their size
    const long before = testsupport::Allocations();
    for (int frame = 5; frame < 40; ++frame) BusyFrame(world, frame);
    EXPECT_EQ(testsupport::Allocations() - before, 0);
}

}  // namespace
