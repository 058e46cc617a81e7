#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/testing/World.h"
#include "framework/actors/Player.h"
#include "items/Inventory.h"

namespace uitest {

// The render system's animator step without a renderer; added to the runtime while it lives.
class AnimationStep final : public engine::EngineSystem {
public:
    AnimationStep() { engine::Runtime::AddSystem(this); }
    ~AnimationStep() override { engine::Runtime::RemoveSystem(this); }
    AnimationStep(const AnimationStep&) = delete;
    AnimationStep& operator=(const AnimationStep&) = delete;
    void Animate() override {
        engine::Animator::UpdateAll(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
    }
};

// A player with the shipped player's containers (holster, ammunition pouch, heals pouch), as the
// shipped interface expects to find them.
inline Varkon::Player* NewShippedPlayer(const engine::testing::World& world, const char* name = "Player") {
    using Varkon::Items::ItemContainerFlags;
    engine::GameObject* actor = world.CreateObject(name);
    actor->SetActive(false);
    auto* player = actor->AddComponent<Varkon::Player>();
    auto& containers = actor->AddComponent<Varkon::Inventory>()->InitialContainers().List();
    containers.push_back({"Holster", ItemContainerFlags::Holster, 6});
    containers.push_back({"Ammo Pouch", ItemContainerFlags::Storage, 8, false, {"Ammo"}});
    containers.push_back({"Heals Pouch", ItemContainerFlags::Storage, 3, false, {"Heals"}});
    actor->SetActive(true);
    return player;
}

}  // namespace uitest
