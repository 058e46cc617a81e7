/*
 * Runs a private engine context for a test. The constructor installs physics and loads an empty
 * scene into it, and the methods that touch engine state make that context current for the length
 * of the call, so they act on this World even while another is current.
 */
#include "engine/testing/World.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine::testing {

namespace {

RuntimeSettings WithFixedStep(float fixedDeltaTime) {
    RuntimeSettings settings;
    settings.fixedDeltaTime = fixedDeltaTime;
    return settings;
}

}  // namespace

World::World(float frameTime, float fixedDeltaTime) : m_Context(WithFixedStep(fixedDeltaTime)), m_FrameTime(frameTime) {
    PhysicsSystem::Install();
    SceneManager::RegisterBuilder("Test", [](Scene&) {});
    SceneManager::LoadScene("Test");
}

// The context's end unloads the scene, then removes physics and whatever else was installed.
World::~World() = default;

Scene& World::GetScene() const {
    Context::Scope own(m_Context);
    return *SceneManager::GetActiveScene();
}

GameObject* World::CreateObject(std::string name, GameObject* parent) const {
    Context::Scope own(m_Context);
    GameObject* go = GameObject::Create(std::move(name));
    if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
    return go;
}

void World::Step(int frames) {
    Context::Scope own(m_Context);
    for (int i = 0; i < frames; ++i) Runtime::Frame(m_FrameTime);
}

void World::StepSeconds(float seconds) {
    // The small subtraction absorbs float rounding: a quotient that lands just above 6 still gives
    // 6 frames, while 0.11 s at 1/60 s gives 6.6 and so 7.
    int frames = static_cast<int>(std::ceil(seconds / m_FrameTime - 1e-4f));
    Step(frames < 1 ? 1 : frames);
}

}  // namespace engine::testing
