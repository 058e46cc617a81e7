/*
 * Turns what the player does into calls on the crosshair widget. Attachment subscribes to the
 * player's events and stores the player; the held item then selects a look, which is kept in
 * m_CurrentCrosshairInfo. The fixed step and the item-use handler both read that look, so nothing
 * is pushed or coloured until one has been chosen. Aim and pause handlers only switch visibility,
 * through ShowCrosshair. Unsubscribe undoes the attachment and runs before a new one and at
 * destruction, so the listeners sit on one player at a time.
 */
#include "ui/UI_CrosshairManager.h"

#include <algorithm>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "equipment/EquipmentItem.h"
#include "equipment/EquipmentItemInfo.h"
#include "framework/actors/Player.h"
#include "player/RaycastInfo.h"
#include "ui/UI_Crosshair.h"
#include "world/Hitbox.h"

namespace Varkon::UserInterface {

void UI_CrosshairManager::Reflect(engine::Fields<UI_CrosshairManager>& f) {
    f.Base<UserInterfaceBehaviour>()
        .Field("m_Crosshair", &UI_CrosshairManager::m_Crosshair)
        .Field("m_CrosshairsInfo", &UI_CrosshairManager::m_CrosshairsInfo)
        .Field("m_Hitmarker", &UI_CrosshairManager::m_Hitmarker)
        .Field("m_HitmarkerInfo", &UI_CrosshairManager::m_HitmarkerInfo);
}

namespace {

// Moving at all, for the walk and run looks: standing still in those states reads as idle.
constexpr float kMovingSqrSpeed = 0.2f;

// A view ray that hit nothing, or whose collider has since gone, counts as not over a hitbox. Only
// the collider's own object is searched by this call for the component.
bool OverHitbox(const Varkon::Player& player) {
    const auto& info = player.RaycastInfo.Get();
    if (!info) return false;
    const engine::Collider* collider = info->Collider().Get();
    return collider && collider->GetGameObject()->GetComponent<Hitbox>() != nullptr;
}

}  // namespace

void UI_CrosshairManager::SetCrosshair(UI_Crosshair* crosshair) { m_Crosshair = crosshair; }
void UI_CrosshairManager::SetHitmarker(UI_Crosshair* hitmarker) { m_Hitmarker = hitmarker; }

// The states are tested in a fixed order and the first match wins, so run beats crouch, crouch
// beats prone and prone beats walk. With WalkScale 2, AirborneMultiplier 1.5, AimScaleMultiplier
// 0.5 and ScaleMultiplier 1, walking in the air while aiming gives 2 * 1.5 * 0.5 = 1.5 on both
// axes.
engine::Vec2 UI_CrosshairManager::StateForce(const UI_CrosshairInfo::CrosshairScaleSettings& scale,
                                             const Varkon::Player& player) {
    // Squared speed is compared with a squared limit: 0.4 units a second gives 0.16 and counts as
    // still, 0.5 gives 0.25 and counts as moving.
    const bool moving = player.Velocity.Get().SqrMagnitude() > kMovingSqrSpeed;
    float s = scale.IdleScale;
    // Running on the spot does not stop here: it falls through to the crouch and prone tests, and
    // ends at IdleScale if neither holds.
    if (player.Run.Active() && moving) {
        s = scale.RunScale;
    } else if (player.Crouch.Active()) {
        s = scale.CrouchScale;
    } else if (player.Prone.Active()) {
        s = scale.ProneScale;
    } else if (player.Walk.Active() && moving) {
        s = scale.WalkScale;
    }
    if (!player.IsGrounded.Get()) s *= scale.AirborneMultiplier;
    if (player.Aim.Active()) s *= scale.AimScaleMultiplier;
    s *= scale.ScaleMultiplier;
    return {s, s};
}

engine::Color UI_CrosshairManager::ItemColor(const UI_CrosshairInfo::CrosshairGfxSettings& gfx,
                                             Equipment::EquipmentItem& item, const Varkon::Player& player) {
    // Usability is tested before the ray, so an item that cannot be used shows its colour even
    // over a hitbox.
    if (!item.CanBeUsed()) return gfx.UnusableColor;
    return OverHitbox(player) ? gfx.OnEntityColor : gfx.NormalColor;
}

void UI_CrosshairManager::OnPostAttachment() {
    // This comes before the early return, so an attachment without a player, or on an inactive
    // object, also drops the listeners of the previous one.
    Unsubscribe();
    Varkon::Player* player = Player();
    if (!player || !GetGameObject()->IsActiveInHierarchy()) return;
    if (UI_Crosshair* hitmarker = m_Hitmarker.Get()) hitmarker->EnableCrosshair(false);
    if (m_CrosshairsInfo.empty()) {
        engine::Log::Warning(this, "UI_CrosshairManager on '{0}' has no crosshair looks; the crosshair stays hidden.",
                             GetName());
        if (UI_Crosshair* crosshair = m_Crosshair.Get()) crosshair->SetAlpha(0.0f);
    }
    // Whatever is added here needs its matching removal in Unsubscribe, or a repeated attachment
    // would leave a second listener behind.
    player->UseItem.AddListener({this, &UI_CrosshairManager::OnItemUsed});
    player->Aim.AddStartListener({this, &UI_CrosshairManager::OnAimStart});
    player->Aim.AddStopListener({this, &UI_CrosshairManager::OnAimStop});
    player->Pause.AddStartListener({this, &UI_CrosshairManager::OnPauseStart});
    player->Pause.AddStopListener({this, &UI_CrosshairManager::OnPauseStop});
    player->ActiveEquipmentItem.AddChangeListener({this, &UI_CrosshairManager::OnChanged_HeldItem});
    m_SubscribedPlayer = player;
    // An item already in the hands when the interface attaches shows its look at once.
    OnChanged_HeldItem(player->ActiveEquipmentItem.Get());
}

void UI_CrosshairManager::OnDestroy() { Unsubscribe(); }

// Does nothing to the events when the player is already gone, and clearing the reference makes a
// second call harmless. It also stops OnFixedUpdate, which needs that player.
void UI_CrosshairManager::Unsubscribe() {
    if (Varkon::Player* player = m_SubscribedPlayer.Get()) {
        player->UseItem.RemoveListener({this, &UI_CrosshairManager::OnItemUsed});
        player->Aim.RemoveStartListener({this, &UI_CrosshairManager::OnAimStart});
        player->Aim.RemoveStopListener({this, &UI_CrosshairManager::OnAimStop});
        player->Pause.RemoveStartListener({this, &UI_CrosshairManager::OnPauseStart});
        player->Pause.RemoveStopListener({this, &UI_CrosshairManager::OnPauseStop});
        player->ActiveEquipmentItem.RemoveChangeListener({this, &UI_CrosshairManager::OnChanged_HeldItem});
    }
    m_SubscribedPlayer = nullptr;
}

void UI_CrosshairManager::ShowCrosshair(bool show) {
    UI_Crosshair* crosshair = m_Crosshair.Get();
    if (!crosshair) return;
    // With no looks there is nothing to show.
    crosshair->EnableCrosshair(show && !m_CrosshairsInfo.empty());
}

// Empty hands leave the previous look in place, because a null item returns before anything is
// changed.
void UI_CrosshairManager::OnChanged_HeldItem(const engine::Ref<Equipment::EquipmentItem>& eItem) {
    Equipment::EquipmentItem* item = eItem.Get();
    UI_Crosshair* crosshair = m_Crosshair.Get();
    if (!item || !crosshair || m_CrosshairsInfo.empty()) return;
    // The list is known not to be empty here. With an empty one, last would be -1 and the clamp
    // below would have its bounds the wrong way round, which std::clamp does not allow.
    const int last = static_cast<int>(m_CrosshairsInfo.size()) - 1;
    const Equipment::EquipmentItemInfo* info = item->EInfo();
    // With three looks, id 7 becomes 2 and id -1 becomes 0. An item without info uses look 0.
    const int id = std::clamp(info ? info->General.CrosshairID : 0, 0, last);
    // Two items sharing an id keep the look as it is, with no second UpdateInfo. The clamped id is
    // compared, so ids 5 and 7 also match when both clamp to 2.
    if (id == crosshair->CrosshairID()) return;
    const UI_CrosshairInfo* look = m_CrosshairsInfo[static_cast<size_t>(id)].Get();
    if (!look) {
        engine::Log::Warning(this, "UI_CrosshairManager on '{0}': crosshair look {1} is missing; the look is kept.",
                             GetName(), id);
        return;
    }
    m_CurrentCrosshairInfo = m_CrosshairsInfo[static_cast<size_t>(id)];
    crosshair->UpdateInfo(*look, id);
}

// The same force goes to the crosshair and the hit marker, and either may be absent. The colour is
// worked out again here at every step, since the view ray and the item's usability can change
// without any event this class listens to.
void UI_CrosshairManager::OnFixedUpdate() {
    const UI_CrosshairInfo* look = m_CurrentCrosshairInfo.Get();
    Varkon::Player* player = m_SubscribedPlayer.Get();
    if (!look || !player) return;
    const engine::Vec2 force = StateForce(look->ScaleInfo, *player);
    UI_Crosshair* crosshair = m_Crosshair.Get();
    if (crosshair) crosshair->AddSpringForce(force);
    if (UI_Crosshair* hitmarker = m_Hitmarker.Get()) hitmarker->AddSpringForce(force);

    // The first Get reads the player's current value, the second resolves the reference; it is
    // null with empty hands, and then the colour stays as it was.
    Equipment::EquipmentItem* item = player->ActiveEquipmentItem.Get().Get();
    if (crosshair && item) crosshair->ChangeColor(ItemColor(look->GraphicsInfo, *item, *player));
}

// Neither argument matters: any reported use gives the same kick, taken from the current look, and
// only the crosshair receives it.
void UI_CrosshairManager::OnItemUsed(const bool&, const int&) {
    const UI_CrosshairInfo* look = m_CurrentCrosshairInfo.Get();
    UI_Crosshair* crosshair = m_Crosshair.Get();
    if (look && crosshair) crosshair->AddSpringForce(look->ScaleInfo.ItemUseScaleForce);
}

void UI_CrosshairManager::OnAimStart() {
    const UI_CrosshairInfo* look = m_CurrentCrosshairInfo.Get();
    // Without a look there is no ShowWhenAiming to consult, so aiming hides the crosshair.
    if (!look || !look->GraphicsInfo.ShowWhenAiming) ShowCrosshair(false);
}

void UI_CrosshairManager::OnAimStop() { ShowCrosshair(true); }
void UI_CrosshairManager::OnPauseStart() { ShowCrosshair(false); }
void UI_CrosshairManager::OnPauseStop() { ShowCrosshair(true); }

}  // namespace Varkon::UserInterface
