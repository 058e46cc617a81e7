#include "app/RunStats.h"

#include "app/StateHash.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "framework/actors/Player.h"

void FillWorldStats(RunStats& stats) {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    stats.scene = scene ? scene->GetName() : "";
    stats.player.reset();
    if (Varkon::Player* player = engine::FindFirstObjectByType<Varkon::Player>()) {
        const engine::Transform* t = player->GetTransform();
        stats.player = RunStats::Player{t->GetPosition(), t->GetEulerAngles(), player->Health.Get(),
                                        player->Stamina.Get()};
    }
    stats.infoLines = engine::Log::GetCount(engine::LogLevel::Info);
    stats.warningLines = engine::Log::GetCount(engine::LogLevel::Warning);
    stats.errorLines = engine::Log::GetCount(engine::LogLevel::Error);
    stats.stateHash = HashWorldState();
}
