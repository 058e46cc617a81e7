#pragma once

#include <memory>

#include "engine/core/EngineSystem.h"

namespace engine {

namespace detail {
class PhysicsWorld;
}

// The physics world as a frame-loop system. Each fixed step: bring the world up to date with
// transforms written by code, simulate one Time::fixedDeltaTime(), write the dynamic bodies'
// poses back to their transforms, then deliver trigger and collision reports.
class PhysicsSystem final : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    void FixedStep() override;
    void Validate() const override;

    // Creates the current context's world and adds it to the runtime; settings (gravity, layer
    // matrix, ignored pairs, trigger option) start at their defaults. Installing twice keeps the
    // first. The context's end removes it, after its scenes were unloaded.
    static void Install();
    // Removes the world from the runtime at once (colliders still in it are dropped).
    static void Uninstall();
    static bool IsInstalled();

private:
    std::unique_ptr<detail::PhysicsWorld> m_World;
};

}  // namespace engine
