/*
 * Puts a physics world into the frame loop. The installed system is kept in the current context's
 * physics state, so Install, Uninstall and IsInstalled all act on that one slot, and fixed steps
 * and validation are passed straight on to the world it owns. Install resets the settings before
 * it creates the world.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

namespace {

std::unique_ptr<PhysicsSystem>& Installed() { return detail::PhysicsState::Current().system; }

}  // namespace

PhysicsSystem::PhysicsSystem() : m_World(std::make_unique<detail::PhysicsWorld>()) {}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::FixedStep() { m_World->Step(Time::fixedDeltaTime()); }

void PhysicsSystem::Validate() const { m_World->Validate(); }

void PhysicsSystem::Install() {
    RegisterPhysicsTypes();
    auto& system = Installed();
    if (!system) {
        detail::PhysicsSettings::Get().Reset();
        system = std::make_unique<PhysicsSystem>();
    }
    Runtime::AddSystem(system.get());
}

void PhysicsSystem::Uninstall() {
    auto& system = Installed();
    if (!system) return;
    // The runtime was handed a plain pointer, so it must let go before reset frees the system.
    Runtime::RemoveSystem(system.get());
    system.reset();
}

bool PhysicsSystem::IsInstalled() { return Installed() != nullptr; }

namespace detail {

void PhysicsHooks::ControllerColliderHit(Component* component, const engine::ControllerColliderHit& hit) {
    component->OnControllerColliderHit(hit);
}

}  // namespace detail

}  // namespace engine
