/*
 * Drives the engine's global runtime for tests, from start-up in the constructor to shutdown in
 * the destructor, where physics stays installed until the runtime is down.
 */
#include "engine/testing/World.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine::testing {

World::World(float frameTime, float fixedDeltaTime) : m_FrameTime(frameTime) {
    RuntimeSettings settings;
    settings.fixedDeltaTime = fixedDeltaTime;
    Runtime::Initialize(settings);
    PhysicsSystem::Install();
    // The builder must be registered before LoadScene asks for the scene by name; it adds nothing.
    SceneManager::RegisterBuilder("Test", [](Scene&) {});
    SceneManager::LoadScene("Test");
}

World::~World() {
    Runtime::Shutdown();
    PhysicsSystem::Uninstall();
}

Scene& World::GetScene() const { return *SceneManager::GetActiveScene(); }

GameObject* World::CreateObject(std::string name, GameObject* parent) const {
    GameObject* go = GameObject::Create(std::move(name));
    if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
    return go;
}

void World::Step(int frames) {
    for (int i = 0; i < frames; ++i) Runtime::Frame(m_FrameTime);
}

void World::StepSeconds(float seconds) {
    // The small subtraction absorbs float error: a quotient of 60.00001 gives 60 frames instead of
    // 61, while 2.5 still rounds up to 3.
    int frames = static_cast<int>(std::ceil(seconds / m_FrameTime - 1e-4f));
    Step(frames < 1 ? 1 : frames);
}

}  // namespace engine::testing
