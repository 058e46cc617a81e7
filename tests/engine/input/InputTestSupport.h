/*
 * Shared helpers for the input tests, at two levels. Frame, FrameOf and InputTest drive the static
 * Input directly, while InputWorld runs the input system inside a headless world with content
 * loaded from a folder.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/World.h"

namespace inputtest {

inline const std::string FixtureRoot = std::string(RANGE_FIXTURES_DIR) + "/input";
inline const std::string ShippedContent = std::string(RANGE_FIXTURES_DIR) + "/../../content";

// One frame of input on its own: the events are queued, then the frame starts.
inline void Frame(std::initializer_list<engine::InputEvent> events = {}, float deltaTime = 1.0f / 60.0f) {
    for (const engine::InputEvent& e : events) engine::Input::Inject(e);
    engine::Input::BeginFrame(deltaTime);
}

// Does the same as Frame for events held in a vector, as the rows of a step table are.
inline void FrameOf(const std::vector<engine::InputEvent>& events, float deltaTime = 1.0f / 60.0f) {
    for (const engine::InputEvent& e : events) engine::Input::Inject(e);
    engine::Input::BeginFrame(deltaTime);
}

// Input is static, so it is reset on both sides of a test to keep held keys and touches from
// reaching the next one.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Input::Reset(); }
    void TearDown() override { engine::Input::Reset(); }
};

// A headless world with the input system installed over a content root.
class InputWorld {
public:
    explicit InputWorld(engine::InputConfig config = {}, const std::string& root = FixtureRoot) {
        // Content comes first because installing the input system may load a script from it. The
        // destructor undoes the two in reverse order, while m_World still exists.
        engine::Content::Initialize(root);
        engine::InputSystem::Install(config);
    }
    ~InputWorld() {
        engine::InputSystem::Uninstall();
        engine::Content::Shutdown();
    }
    void Step(int frames = 1) { m_World.Step(frames); }

private:
    engine::testing::World m_World;
};

}  // namespace inputtest
