/*
 * Copies figures from the live engine into a plain RunStats, which can then be read without the
 * world. FillWorldStats must therefore run while the scenes still exist, and it leaves the frame,
 * pacing and soak fields as they are.
 */
#include "app/RunStats.h"

#include "app/StateHash.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "equipment/ProjectileWeapon.h"
#include "framework/actors/Player.h"
#include "game/ShotLog.h"
#include "items/Item.h"

namespace {

RunStats::Equipment EquipmentStats(Varkon::Player& player) {
    RunStats::Equipment out;
    if (const auto& item = player.EquippedItem.Get()) out.item = item->Name();
    // The cast gives null for no active item or another kind of equipment; firearm then stays
    // false and both counts stay 0.
    auto* weapon = dynamic_cast<Varkon::Equipment::ProjectileWeapon*>(player.ActiveEquipmentItem.Get().Get());
    if (weapon && weapon->AmmoEnabled()) {
        out.firearm = true;
        out.magazine = weapon->CurrentAmmoInfo.Get().CurrentInMagazine;
        out.reserve = weapon->CurrentAmmoInfo.Get().CurrentInStorage;
    }
    // Read apart from the weapon, so the shots of the run are listed even when the player ends it
    // with bare hands.
    if (const ShotLog* shots = player.GetComponent<ShotLog>()) {
        out.shotsFired = shots->ShotsFired();
        out.maxDegreesOffCentre = shots->MaxDegreesOffCentre();
    }
    return out;
}

}  // namespace

void FillWorldStats(RunStats& stats) {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    stats.scene = scene ? scene->GetName() : "";
    // Cleared first, so a RunStats that was filled before does not keep an old player when none is
    // found now.
    stats.player.reset();
    stats.equipment.reset();
    if (Varkon::Player* player = engine::FindFirstObjectByType<Varkon::Player>()) {
        const engine::Transform* t = player->GetTransform();
        stats.player = RunStats::Player{t->GetPosition(), t->GetEulerAngles(), player->Health.Get(),
                                        player->Stamina.Get()};
        stats.equipment = EquipmentStats(*player);
    }
    stats.infoLines = engine::Log::GetCount(engine::LogLevel::Info);
    stats.warningLines = engine::Log::GetCount(engine::LogLevel::Warning);
    stats.errorLines = engine::Log::GetCount(engine::LogLevel::Error);
    stats.stateHash = HashWorldState();
}
