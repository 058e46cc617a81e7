/*
 * Gathers a run's soak figures while the frames go by. AfterFrame adds up game time, starts a
 * check at intervals and takes the one-minute sample once; Finish checks a last time and takes the
 * end sample. A check visits the objects of the scenes with NonFinite, and Found keeps the first
 * fault in m_Figures, which also turns later visits off.
 */
#include "app/RunProbe.h"

#include <cmath>

#include "app/ProcessMemory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Transform.h"
#include "framework/actors/Entity.h"
#include "framework/actors/Player.h"

namespace {

bool Finite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Finite(engine::Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// What of the object is not finite: "position", "health", ...; nullptr when all is.
const char* NonFinite(engine::GameObject& go) {
    const engine::Transform* t = go.GetTransform();
    if (!Finite(t->GetLocalPosition())) return "position";
    if (!Finite(t->GetLocalRotation())) return "rotation";
    if (!Finite(t->GetLocalScale())) return "scale";
    if (const auto* entity = go.GetComponent<Varkon::Entity>(); entity && !std::isfinite(entity->Health.Get())) {
        return "health";
    }
    if (const auto* player = go.GetComponent<Varkon::Player>(); player && !std::isfinite(player->Stamina.Get())) {
        return "stamina";
    }
    return nullptr;
}

}  // namespace

void RunProbe::AfterFrame(double deltaSeconds) {
    ++m_Frames;
    m_Seconds += deltaSeconds;
    m_Figures.simulatedSeconds = m_Seconds;
    if (m_Frames % kCheckFrames == 0) Check();
    // A sum of many frame steps can land just under 60, so a microsecond of slack keeps the sample
    // on the intended frame, the 3600th at 1/60 s. The empty oneMinute is what limits it to one
    // sample.
    if (!m_Figures.oneMinute && m_Seconds >= kWarmUpSeconds - 1e-6) m_Figures.oneMinute = TakeSample();
}

void RunProbe::Finish() {
    Check();
    m_Figures.end = TakeSample();
}

RunStats::Sample RunProbe::TakeSample() { return {ResidentBytes(), engine::ObjectRegistry::LiveCount()}; }

void RunProbe::Check() {
    ++m_Figures.nanChecks;
    // The check is counted before this return, so nanChecks keeps rising after a fault while the
    // search is not repeated.
    if (!m_Figures.nan.empty()) return;
    engine::detail::VisitAllScenes(
        [&](engine::GameObject* go) {
            const char* what = NonFinite(*go);
            if (!what) return true;
            Found("object '" + go->GetName() + "': its " + what + " is not a finite number");
            return false;
        },
        /*includeInactive=*/true);
}

void RunProbe::Found(const std::string& where) {
    m_Figures.nan = where;
    engine::Log::Error("Run check: " + where + ".");
}
