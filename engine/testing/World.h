#pragma once

#include <string>

namespace engine {
class GameObject;
class Scene;
}

namespace engine::testing {

// A headless engine for tests: initialises the runtime with physics installed, loads an empty scene named "Test" and
// steps frames of a fixed length (real and game time advance alike). One World at a time.
class World {
public:
    explicit World(float frameTime = 1.0f / 60.0f, float fixedDeltaTime = 0.02f);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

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
    float m_FrameTime;
};

}  // namespace engine::testing
