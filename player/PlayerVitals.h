#pragma once

#include "engine/core/Ref.h"
#include "player/EntityVitals.h"
#include "player/StaminaSettings.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

class Player;

// The player's vitals: health and fall damage as for any actor, plus stamina, drained while
// running and by each jump and regenerated once it has not dropped for a pause.
class PlayerVitals : public EntityVitals {
public:
    static constexpr float MaxStamina = 100.0f;

    static void Reflect(engine::Fields<PlayerVitals>& f);

    // The game time after which stamina may regenerate.
    float NextAllowedStaminaRegen() const { return m_NextAllowedStaminaRegen; }

    StaminaSettings m_StaminaStat;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void OnStaminaChanged(const float& stamina);
    void OnJumpStart();
    static float ClampStamina(float stamina);

    float m_NextAllowedStaminaRegen = 0.0f;
    engine::Ref<Varkon::Player> m_Player;
};

}  // namespace Varkon
