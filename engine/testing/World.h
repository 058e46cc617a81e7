#pragma once

#include <string>

#include "engine/core/Context.h"

namespace engine {
class GameObject;
class Scene;
}

namespace engine::testing {

// A headless engine for tests: its own engine::Context (current while the World lives) with
// physics installed and an empty scene named "Test" loaded; it steps frames of a fixed length
// (real and game time advance alike). Worlds nest like contexts: one made inside another's
// lifetime is current until it ends, and neither sees the other's objects.
class World {
public:
    explicit World(float frameTime = 1.0f / 60.0f, float fixedDeltaTime = 0.02f);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    engine::Context& GetContext() { return m_Context; }
    Scene& GetScene() const;
    // A new active object at the root of the active scene, or under `parent`.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr) const;

    // Runs `frames` frames of FrameTime() each.
    void Step(int frames = 1);
    // Runs enough frames to cover `seconds` (at least one).
    void StepSeconds(float seconds);

    float FrameTime() const { return m_FrameTime; }
    void SetFrameTime(float seconds) { m_FrameTime = seconds; }

private:
    mutable engine::Context m_Context;
    float m_FrameTime;
};

}  // namespace engine::testing
