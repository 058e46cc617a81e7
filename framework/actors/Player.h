#pragma once

#include <memory>

#include "engine/core/Vec2.h"
#include "framework/actors/Humanoid.h"

namespace Varkon {

// The local player: the humanoid plus input, view and player-only states.
class Player : public Humanoid {
public:
    static void Reflect(engine::Fields<Player>& f);

    Activity<> Pause;
    Value<float> MoveCycle{0.0f};
    Message<> MoveCycleEnded;
    Value<std::shared_ptr<const Varkon::RaycastInfo>> RaycastInfo;
    Value<engine::Ref<engine::Collider>> ObjectInProximity;
    Value<bool> ViewLocked{false};
    Value<float> Stamina{100.0f};
    Value<engine::Vec2> MoveInput{engine::Vec2::Zero()};
    Value<engine::Vec2> LookInput{engine::Vec2::Zero()};
    Value<float> ScrollValue{0.0f};
    Attempt<> DestroyEquippedItem;
    Attempt<> ChangeUseMode;
    Activity<> Swimming;
    Activity<> OnLadder;
    Activity<> Sliding;

    // The designer-set player camera; reads as none when not wired.
    const engine::Ref<PlayerCamera>& Camera() const { return m_PlayerCamera; }
    void SetCamera(engine::Ref<PlayerCamera> camera) { m_PlayerCamera = camera; }

private:
    engine::Ref<PlayerCamera> m_PlayerCamera;
};

}  // namespace Varkon
