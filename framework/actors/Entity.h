#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "framework/actors/ActorTypes.h"
#include "framework/events/Attempt.h"
#include "framework/events/Message.h"
#include "framework/events/Value.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

// The root of a character: it owns the character's event bus. The fields are created with the
// actor and never replaced, so components may keep references to them.
class Entity : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<Entity>& f);

    Value<float> Health{100.0f};
    Attempt<DamageInfo> ChangeHealth;
    Attempt<DamageInfo, engine::Ref<IDamageable>> DealDamage;
    Value<bool> IsGrounded{true};
    Value<engine::Vec3> Velocity{engine::Vec3::Zero()};
    Value<engine::Vec3> LookDirection{engine::Vec3::Zero()};
    Message<float> FallImpact;
    Message<> Death;
    Message<> Respawn;
    // The active hitboxes on the actor and below it, collected when the actor starts.
    std::vector<engine::Ref<Hitbox>> Hitboxes;

    // The actor's inventory: an Inventory component sets itself here when it is created and
    // clears it when destroyed; a file may also wire it. Reads as none without one.
    const engine::Ref<Varkon::Inventory>& Inventory() const { return m_Inventory; }
    void SetInventory(engine::Ref<Varkon::Inventory> inventory) { m_Inventory = inventory; }

protected:
    void OnStart() override;

private:
    void CollectHitboxes();
    void StartEntityComponents();

    engine::Ref<Varkon::Inventory> m_Inventory;
};

}  // namespace Varkon
