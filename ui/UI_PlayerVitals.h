#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "ui/PlayerStatHUD.h"
#include "ui/UserInterfaceBehaviour.h"

namespace Varkon::UserInterface {

// The health and stamina bars. At each attachment both bars attach to the player's values; a bar
// that cannot (no bar image) is left out with a warning and the other still works.
class UI_PlayerVitals : public UserInterfaceBehaviour {
public:
    static void Reflect(engine::Fields<UI_PlayerVitals>& f);

    void OnAttachment() override;

    PlayerStatHUD& HealthHUD() { return m_HealthHUD; }
    PlayerStatHUD& StaminaHUD() { return m_StaminaHUD; }
    // The bars that attached, health first.
    const std::vector<PlayerStatHUD*>& VitalSettings() const { return m_PlayerVitalSettings; }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void DetachAll();

    PlayerStatHUD m_HealthHUD;
    PlayerStatHUD m_StaminaHUD;
    std::vector<PlayerStatHUD*> m_PlayerVitalSettings;
    // The player whose values the bars follow; they are read only while it lives.
    engine::Ref<Varkon::Player> m_AttachedPlayer;
};

}  // namespace Varkon::UserInterface
