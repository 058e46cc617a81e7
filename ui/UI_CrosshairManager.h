#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "ui/UI_CrosshairInfo.h"
#include "ui/UserInterfaceBehaviour.h"

namespace Varkon::Equipment {
class EquipmentItem;
}

namespace Varkon::UserInterface {

class UI_Crosshair;

// Drives the crosshair from the player: the held item picks the look (by its crosshair id), the
// movement state opens it at every fixed step, each successful use kicks it open, the view ray
// and the item colour it, and aiming (unless the look shows while aiming) and pausing fade it
// out. The look list is indexed by crosshair id; an id outside it is clamped into it, and with
// no looks at all the crosshair stays hidden. Attaches only while its object is active.
class UI_CrosshairManager : public UserInterfaceBehaviour {
public:
    static void Reflect(engine::Fields<UI_CrosshairManager>& f);

    void OnPostAttachment() override;

    // The force the movement state pushes into the size spring each fixed step, both axes alike:
    // the state's scale (run and walk only while moving faster than sqrt(0.2) units a second;
    // crouch and prone whatever the speed), times the airborne and aim multipliers when they
    // apply, times ScaleMultiplier.
    static engine::Vec2 StateForce(const UI_CrosshairInfo::CrosshairScaleSettings& scale, const Varkon::Player& player);
    // The colour for the held item and the view ray: unusable, over a hitbox, or normal.
    static engine::Color ItemColor(const UI_CrosshairInfo::CrosshairGfxSettings& gfx, Equipment::EquipmentItem& item,
                                   const Varkon::Player& player);

    // The look in use; none before the first held item.
    const UI_CrosshairInfo* CurrentCrosshairInfo() const { return m_CurrentCrosshairInfo.Get(); }

    // Set-up from code (content sets the fields).
    void SetCrosshair(UI_Crosshair* crosshair);
    void SetHitmarker(UI_Crosshair* hitmarker);
    void SetCrosshairsInfo(std::vector<engine::Ref<UI_CrosshairInfo>> looks) { m_CrosshairsInfo = std::move(looks); }

protected:
    void OnFixedUpdate() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    void ShowCrosshair(bool show);
    void OnChanged_HeldItem(const engine::Ref<Equipment::EquipmentItem>& eItem);
    void OnItemUsed(const bool& continuously, const int& useType);
    void OnAimStart();
    void OnAimStop();
    void OnPauseStart();
    void OnPauseStop();

    engine::Ref<UI_Crosshair> m_Crosshair;
    std::vector<engine::Ref<UI_CrosshairInfo>> m_CrosshairsInfo;
    engine::Ref<UI_Crosshair> m_Hitmarker;
    // Kept for the designers' reference; the hit marker is faded out at attachment and nothing
    // shows it yet.
    engine::Ref<UI_CrosshairInfo> m_HitmarkerInfo;
    engine::Ref<UI_CrosshairInfo> m_CurrentCrosshairInfo;
    engine::Ref<Varkon::Player> m_SubscribedPlayer;
};

}  // namespace Varkon::UserInterface
