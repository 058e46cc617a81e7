/*
 * Reacts to health loss with two independent fades and keeps the direction marker aimed while it
 * is visible. A health change starts the fades and stores the hit point; the per-frame update then
 * places the marker from that point and the player's present position and view. The player is
 * remembered at attachment, so the listener can be taken off the same one later.
 */
#include "ui/UI_DamageGUI.h"

#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/content/Reflection.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quat.h"
#include "engine/core/Transform.h"
#include "framework/actors/Player.h"
#include "world/DamageInfo.h"

namespace Varkon::UserInterface {

void UI_DamageGUI::Reflect(engine::Fields<UI_DamageGUI>& f) {
    f.Base<UserInterfaceBehaviour>()
        .Field("m_BloodScreenFader", &UI_DamageGUI::m_BloodScreenFader)
        .Field("m_DamageIndicatorRT", &UI_DamageGUI::m_DamageIndicatorRT)
        .Field("m_DamageIndicatorFader", &UI_DamageGUI::m_DamageIndicatorFader)
        .Field("m_DamageIndicatorDistance", &UI_DamageGUI::m_DamageIndicatorDistance).Min(0);
}

namespace {

// `v` flattened onto the ground plane and made unit length; zero when too short to say.
engine::Vec3 Flatten(engine::Vec3 v) { return engine::Vec3::ProjectOnPlane(v, engine::Vec3::Up()).Normalized(); }

}  // namespace

void UI_DamageGUI::SetDamageIndicator(engine::RectTransform* indicator) { m_DamageIndicatorRT = indicator; }

void UI_DamageGUI::OnAttachment() {
    // Runs even when no player follows, so a repeated attachment never leaves the old player's
    // listener in place.
    StopListening();
    Varkon::Player* player = Player();
    if (!player) return;
    player->ChangeHealth.AddListener({this, &UI_DamageGUI::OnHealthChanged});
    m_ListenedPlayer = player;
}

void UI_DamageGUI::OnDestroy() { StopListening(); }

void UI_DamageGUI::StopListening() {
    if (Varkon::Player* player = m_ListenedPlayer.Get()) {
        player->ChangeHealth.RemoveListener({this, &UI_DamageGUI::OnHealthChanged});
    }
    m_ListenedPlayer = nullptr;
}

void UI_DamageGUI::OnHealthChanged(const DamageInfo& dmgInfo) {
    // Healing, and changes that are not numbers, show nothing.
    if (!(dmgInfo.Delta < 0.0f)) return;
    Varkon::Player* player = m_ListenedPlayer.Get();
    // The flash strength is the loss over 100, so a Delta of -25 fades to 0.25. No flash starts
    // when health is already down to zero.
    if (player && player->Health.Get() > 0.0f) m_BloodScreenFader.DoFadeCycle(this, std::fabs(dmgInfo.Delta) / 100.0f);
    // A hit point of exactly zero means no known place: the marker's fade is not started and the
    // last point is kept.
    if (!dmgInfo.HitPoint.IsZero()) {
        m_LastHitPoint = dmgInfo.HitPoint;
        m_DamageIndicatorFader.DoFadeCycle(this, 1.0f);
    }
}

// Aiming is redone every frame of the fade, so the marker swings round as the player turns or
// moves after the hit.
void UI_DamageGUI::OnUpdate() {
    if (!m_DamageIndicatorFader.Fading()) return;
    Varkon::Player* player = m_ListenedPlayer.Get();
    engine::RectTransform* indicator = m_DamageIndicatorRT.Get();
    if (!player || !indicator) return;
    PointIndicator(*indicator, player->GetTransform()->GetPosition(), player->LookDirection.Get(), m_LastHitPoint,
                   static_cast<float>(m_DamageIndicatorDistance));
}

// Heights are ignored, so a hit from above points the same way as one at eye level. Looking along
// +z, a hit straight to the left gives a cross product of -x, a positive dot and an angle of 90;
// at distance 128 the marker lands at about (-128, 0). A hit straight to the right gives -90.
void UI_DamageGUI::PointIndicator(engine::RectTransform& indicator, engine::Vec3 position, engine::Vec3 lookDirection,
                                  engine::Vec3 hitPoint, float distance) {
    const engine::Vec3 look = Flatten(lookDirection);
    const engine::Vec3 toHit = Flatten(hitPoint - position);
    float angle = engine::Vec3::Angle(look, toHit);
    // Positive for hits on the left of the view, which turns the marker anticlockwise.
    if (engine::Vec3::Dot(toHit, engine::Vec3::Cross(look, engine::Vec3::Up())) < 0.0f) angle = -angle;

    engine::Transform* transform = indicator.GetTransform();
    transform->SetLocalEulerAngles({0.0f, 0.0f, angle});
    // The rotation must be set first, because the offset is the up axis as turned by it.
    const engine::Vec3 offset = transform->GetLocalRotation() * engine::Vec3::Up() * distance;
    // The rectangle is placed by its anchored position; the local position is kept in step.
    transform->SetLocalPosition(offset);
    indicator.SetAnchoredPosition({offset.x, offset.y});
}

}  // namespace Varkon::UserInterface
