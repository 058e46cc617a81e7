/*
 * Adds hitscan rays and fire modes to ProjectileWeapon. Initialize picks the ray settings that m_P
 * points to, and Equip then takes the fire mode from the item's property. Shoot runs the base
 * shot, casts the rays through DoHitscan and sends the end points to the FireHitPoints listeners.
 * Modes are single bits, so the settings can allow several in one mask, and a change steps from
 * bit to bit.
 */
#include "equipment/Gun.h"

#include <algorithm>

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "equipment/EquipmentHandler.h"
#include "equipment/GunInfo.h"
#include "framework/actors/Player.h"
#include "items/Item.h"
#include "items/ItemProperty.h"
#include "world/DamageInfo.h"
#include "world/SurfaceManager.h"

namespace Varkon::Equipment {

namespace {

bool IsSingleMode(int mode) {
    // A single bit shares nothing with the number below it: 4 & 3 is 0, while 6 & 5 is 4 and is
    // refused.
    return mode > 0 && mode <= ProjectileWeaponInfo::MaxFireMode && (mode & (mode - 1)) == 0;
}

int NextInCycle(int mode) { return mode == ProjectileWeaponInfo::MaxFireMode ? 1 : mode * 2; }

}  // namespace

void Gun::Reflect(engine::Fields<Gun>& f) {
    f.Base<ProjectileWeapon>().State("m_NextTimeCanChangeMode", &Gun::m_NextTimeCanChangeMode);
}

// m_P points at the defaults from the start, so it can be read before Initialize.
Gun::Gun() : m_P(&m_FallbackProjectile) {}
Gun::~Gun() = default;

void Gun::Initialize(EquipmentHandler& eHandler) {
    ProjectileWeapon::Initialize(eHandler);
    // The cast also gives null when there is no info at all, so both cases use the defaults.
    if (auto* info = dynamic_cast<GunInfo*>(EInfo())) {
        m_P = &info->Projectile;
    } else {
        engine::Log::Error(this, "'{0}' has no gun settings; its rays use the defaults.", GetGameObject()->GetName());
        m_P = &m_FallbackProjectile;
    }
    // Room for a full shot is set aside once, so shots of that size need no new allocation.
    m_HitPoints.reserve(static_cast<size_t>(m_P->EffectiveRayCount()));
}

void Gun::Equip(const std::shared_ptr<Items::Item>& item) {
    ProjectileWeapon::Equip(item);
    // The pointer belongs to the item and is replaced on each Equip; without an item or the
    // property it is null, and mode changes are refused.
    m_FireModes = item ? item->GetProperty(EHandler()->ItemProperties().FireModeProperty()) : nullptr;
    if (m_FireModes) SelectFireMode(ValidFireMode(m_FireModes->Integer()));
}

// A stored value that is not one mode (bad content, an old save) starts on the first allowed one.
int Gun::ValidFireMode(int mode) const {
    if (IsSingleMode(mode)) return mode;
    int fallback = static_cast<int>(FireMode::SemiAuto);
    // Tries the bits from lowest to highest; SemiAuto remains if the settings allow none of them.
    for (int candidate = 1; candidate <= ProjectileWeaponInfo::MaxFireMode; candidate *= 2) {
        if (PWInfo().Shooting.HasModes(candidate)) {
            fallback = candidate;
            break;
        }
    }
    engine::Log::Warning(this, "'{0}': the item's fire mode {1} is not a single mode; it is set to {2}.",
                         GetGameObject()->GetName(), mode, fallback);
    return fallback;
}

void Gun::SelectFireMode(int selectedMode) {
    // The selected mode, the settings derived from it and the item's stored value change together
    // here, so mode changes should go through this method.
    SetSelectedFireMode(selectedMode);
    UpdateFireModeSettings(selectedMode);
    if (m_FireModes) m_FireModes->SetInteger(selectedMode);
}

int Gun::GetNextFireModeIndex(int currentIndex) const {
    constexpr int max = ProjectileWeaponInfo::MaxFireMode;
    int candidate = NextInCycle(currentIndex);
    if (candidate > max) return currentIndex;
    // More turns than modes, so every allowed mode is reached from any start.
    for (int turn = 0; turn < 21 && candidate <= max; ++turn) {
        // The walk can come back round to currentIndex, so a gun with one allowed mode gets that
        // same mode.
        if (candidate > 0 && PWInfo().Shooting.HasModes(candidate)) return candidate;
        candidate = candidate <= 0 ? 1 : NextInCycle(candidate);
    }
    return currentIndex;
}

bool Gun::TryChangeUseMode() {
    if (!m_FireModes) return false;
    const float now = engine::Time::time();
    if (!(now > m_NextTimeCanChangeMode)) return false;
    m_NextTimeCanChangeMode = now + FireModeChangePause;
    // Use is held back as well: a change at time 10 delays both until 10.3.
    m_NextTimeCanUse = now + FireModeChangePause;
    const int next = GetNextFireModeIndex(SelectedFireMode());
    if (next == SelectedFireMode()) return false;
    SelectFireMode(next);
    EHandler()->PlayDelayedSound(PWInfo().Shooting.FireModeChangeAudio);
    return true;
}

// The curve scales the gun's own spread by how far the streak has gone: a spread of 2 with a curve
// value of 0.5 gives 1.
float Gun::GetUseRaySpreadMod() { return m_P->RaySpread * m_P->SpreadOverTime.Evaluate(StreakFraction()); }

int Gun::GetUseRaysAmount() { return m_P->EffectiveRayCount(); }

void Gun::Shoot(std::span<const engine::Ray> rays) {
    ProjectileWeapon::Shoot(rays);
    // Fewer rays than the settings ask for are accepted: 5 rays for a count of 8 cast 5.
    const size_t count = std::min(static_cast<size_t>(m_P->EffectiveRayCount()), rays.size());
    m_HitPoints.clear();
    for (size_t i = 0; i < count; ++i) m_HitPoints.push_back(DoHitscan(rays[i]));
    // The span looks into m_HitPoints, which the next shot clears, so a listener that keeps the
    // points must copy them.
    FireHitPoints.Send(std::span<const engine::Vec3>(m_HitPoints));
}

engine::Vec3 Gun::DoHitscan(const engine::Ray& ray) {
    const GunSettings::HitscanImpact& impact = m_P->RayImpact;
    engine::RaycastHit hit;
    // Collide makes trigger colliders count as hits too.
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, std::fabs(impact.MaxDistance()), m_P->RayMask,
                                  engine::QueryTriggerInteraction::Collide)) {
        return ray.GetPoint(MissPointDistance);
    }
    const float impulse = impact.GetImpulseAtDistance(hit.distance);
    if (engine::Rigidbody* body = hit.rigidbody.Get()) {
        body->AddForceAtPosition(ray.direction * impulse, hit.point, engine::ForceMode::Impulse);
    }
    Varkon::Player* player = Player();
    if (player) {
        // Damage is passed as a negative amount. The impulse is that of the whole shot: 2 per ray
        // with 8 rays is reported as 16, although the body above was pushed with 2.
        const DamageInfo damage(-impact.GetDamageAtDistance(hit.distance), DamageType::Bullet, hit.point, ray.direction,
                                impulse * static_cast<float>(m_P->EffectiveRayCount()), hit.normal,
                                engine::Ref<Varkon::Entity>(player), hit.transform);
        player->DealDamage.Try(damage, engine::Ref<IDamageable>());
    }
    // Runs without a player too, unlike the damage.
    Surfaces::SurfaceManager::SpawnEffect(hit, Surfaces::SurfaceEffects::BulletHit, 1.0f);
    return hit.point;
}

}  // namespace Varkon::Equipment
