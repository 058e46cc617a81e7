/*
 * Runs particle emitters on the CPU: enabled systems sit in a per-context active list, and
 * SimulateAll steps each of them once per call. A step carries live particles along with the
 * object, ages and moves them, then emits what the elapsed slice of cycle time owes, so new
 * particles are not aged in the step that creates them. Play, Stop and Clear only change flags,
 * counters and the buffer; the next step acts on them. A system that has stopped and run empty
 * queues its stop action, and SimulateAll carries out the queue after its walk over the active
 * list.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Material.h"
#include "engine/content/Reflection.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// One per engine::Context.
struct ActiveSystems {
    // Non-owning: OnEnable adds a system and OnDisable takes it out.
    std::vector<ParticleSystem*> items;
};

std::vector<ParticleSystem*>& ActiveList() { return Context::Current().Get<ActiveSystems>().items; }

// Systems whose stop action is due, run once every system has moved (deactivating or destroying
// an object while the active list is being walked would change it under the walk).
// One per engine::Context.
struct DueStops {
    std::vector<Ref<ParticleSystem>> items;
};

std::vector<Ref<ParticleSystem>>& DueStopActions() { return Context::Current().Get<DueStops>().items; }

// At most this many cycles are walked in one step; a longer step (a huge frame on a very short
// looping system) skips the cycles in between.
constexpr int MaxCyclesPerStep = 64;

// Bounds given in the wrong order are sorted, so {5, 2} draws between 2 and 5. Equal bounds return
// without touching the stream, so turning a constant into a range shifts every later draw of that
// system.
float Draw(RandomStream& random, const ParticleRange& range) {
    if (range.m_Min == range.m_Max) return range.m_Min;
    return random.Range(std::min(range.m_Min, range.m_Max), std::max(range.m_Min, range.m_Max));
}

uint32_t MixSeed(int instanceId) {
    // A 32-bit finaliser, so neighbouring ids give unrelated streams.
    uint32_t h = static_cast<uint32_t>(instanceId);
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    // The steps above map 0 to 0, so instance id 0 ends up with seed 1.
    return h ? h : 1u;
}

}  // namespace

void ParticleRange::Reflect(Fields<ParticleRange>& f) {
    f.Field("m_Min", &ParticleRange::m_Min).Field("m_Max", &ParticleRange::m_Max);
}

void ParticleBurst::Reflect(Fields<ParticleBurst>& f) {
    f.Field("m_Time", &ParticleBurst::m_Time).Min(0, "seconds").Field("m_Count", &ParticleBurst::m_Count).Min(0);
}

void ParticleShape::Reflect(Fields<ParticleShape>& f) {
    f.Field("m_ShapeType", &ParticleShape::m_ShapeType)
        .Field("m_Radius", &ParticleShape::m_Radius).Min(0)
        .Field("m_Angle", &ParticleShape::m_Angle);
}

// Min and Range declare the limits that OnLoaded relies on. The duration is only held to 0 here;
// OnLoaded raises it to MinimumDuration.
void ParticleSystem::Reflect(Fields<ParticleSystem>& f) {
    f.Field("m_Duration", &ParticleSystem::m_Duration).Min(0, "seconds")
        .Field("m_Looping", &ParticleSystem::m_Looping)
        .Field("m_PlayOnAwake", &ParticleSystem::m_PlayOnAwake)
        .Field("m_StartDelay", &ParticleSystem::m_StartDelay).Min(0, "seconds")
        .Field("m_StartLifetime", &ParticleSystem::m_StartLifetime)
        .Field("m_StartSpeed", &ParticleSystem::m_StartSpeed)
        .Field("m_StartSize", &ParticleSystem::m_StartSize)
        .Field("m_StartColor", &ParticleSystem::m_StartColor)
        .Field("m_ColorOverLifetime", &ParticleSystem::m_ColorOverLifetime)
        .Field("m_SizeOverLifetime", &ParticleSystem::m_SizeOverLifetime)
        .Field("m_GravityModifier", &ParticleSystem::m_GravityModifier)
        .Field("m_RateOverTime", &ParticleSystem::m_RateOverTime).Range(0, MaxRateOverTime, "per second")
        .Field("m_Bursts", &ParticleSystem::m_Bursts)
        .Field("m_MaxParticles", &ParticleSystem::m_MaxParticles).Range(0, MaxParticlesLimit)
        .Field("m_Shape", &ParticleSystem::m_Shape)
        .Field("m_SimulationSpace", &ParticleSystem::m_SimulationSpace)
        .Field("m_Material", &ParticleSystem::m_Material)
        .Field("m_UseUnscaledTime", &ParticleSystem::m_UseUnscaledTime)
        .Field("m_StopAction", &ParticleSystem::m_StopAction)
        .Field("m_RandomSeed", &ParticleSystem::m_RandomSeed)
        .State("m_StartSpeedMultiplier", &ParticleSystem::m_StartSpeedMultiplier)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .AfterLoad(&ParticleSystem::OnLoaded);
}

void ParticleSystem::OnLoaded() {
    // Written as a negated comparison so that NaN, which fails every comparison, is replaced too.
    if (!(m_Duration >= MinimumDuration)) {
        Log::Warning(this, "Particle system duration {0} is too short; it becomes {1}.", m_Duration,
                     MinimumDuration);
        m_Duration = MinimumDuration;
    }
    // m_MaxParticles, m_RateOverTime and m_StartDelay have declared ranges: a file cannot make them
    // negative, nor so large that enabling the system reserves gigabytes or a frame's count of
    // particles owed overflows.
}

// The stream is seeded here and not in OnEnable, so a pooled effect that is switched on again
// continues its random sequence instead of repeating it.
void ParticleSystem::OnCreate() { Reseed(); }

void ParticleSystem::OnEnable() {
    if (m_Particles.capacity() < static_cast<size_t>(m_MaxParticles)) m_Particles.reserve(m_MaxParticles);
    ActiveList().push_back(this);
    // Dropping the old pose makes FollowTransform only record the current one, so a move made
    // while the system was off is not applied to particles.
    m_HasPose = false;
    FollowTransform();
    if (m_PlayOnAwake) Play(false);
}

// A switched-off system keeps nothing: switched on again (a pooled effect taken from its pool) it
// starts afresh.
void ParticleSystem::OnDisable() {
    auto& list = ActiveList();
    // Erasing this way keeps the others in the order they were enabled, which Active() promises.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Clearing keeps the vector's capacity, so switching the system on again normally needs no new
    // allocation.
    m_Particles.clear();
    m_Playing = false;
    m_StopActionPending = false;
}

void ParticleSystem::Reseed() { m_Random.InitState(m_RandomSeed ? m_RandomSeed : MixSeed(GetInstanceID())); }

void ParticleSystem::SetRandomSeed(uint32_t seed) {
    m_RandomSeed = seed;
    Reseed();
}

template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    GetGameObject()->VisitHierarchy([&](GameObject* go) {
        for (const auto& c : go->GetComponentList()) {
            if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) action(*ps);
        }
        return true;
    });
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& ps) {
        // A one-shot that has emitted everything still counts as playing until its last particle
        // dies, so Play leaves it alone until then.
        if (ps.m_Playing) return;
        ps.m_Playing = true;
        ps.m_EmissionDone = false;
        // Armed once per Play and disarmed when the action is queued, so one run triggers at most
        // one stop action.
        ps.m_StopActionPending = true;
        ps.m_PlayTime = 0.0f;
        ps.m_EmitCarry = 0.0f;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    // The pending stop action stays armed; Simulate queues it once the remaining particles have
    // died.
    ForSystems(withChildren, [](ParticleSystem& ps) { ps.m_Playing = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& ps) { ps.m_Particles.clear(); });
}

bool ParticleSystem::IsAlive() const { return m_Playing || !m_Particles.empty(); }

void ParticleSystem::SetDuration(float seconds) {
    // EmitBetween derives the current cycle from total play time, so a change in mid-play would
    // jump cycles: at 6 s, a duration of 5 is in cycle 1 but a duration of 2 is in cycle 3.
    if (m_Playing) {
        Log::Warning(this, "Setting the duration of a playing particle system is not supported; stop it first.");
        return;
    }
    if (!(seconds >= MinimumDuration)) seconds = MinimumDuration;
    m_Duration = seconds;
}

void ParticleSystem::SetMaxParticles(int max) {
    m_MaxParticles = std::clamp(max, 0, MaxParticlesLimit);
    // Cuts from the end of the buffer. UpdateParticles reorders it as particles die, so the ones
    // removed are not necessarily the youngest.
    if (m_Particles.size() > static_cast<size_t>(m_MaxParticles)) m_Particles.resize(m_MaxParticles);
    // A disabled system is left alone here, as OnEnable reserves its buffer.
    if (IsActiveAndEnabled()) m_Particles.reserve(m_MaxParticles);
}

Material* ParticleSystem::GetMaterial() const { return m_Material.Get(); }
void ParticleSystem::SetMaterial(Material* material) { m_Material = material; }

// Only Play arms the stop action, so particles emitted on a system that was never played do not
// trigger one.
void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const Transform* t = GetTransform();
    const Quat rotation = t->GetRotation();
    const Vec3 origin = t->GetPosition();
    for (int i = 0; i < count && m_Particles.size() < static_cast<size_t>(m_MaxParticles); ++i) {
        EmitOne(rotation, origin);
    }
}

// Builds one particle in the object's space and turns it into world space. The order of the random
// draws is part of the result: reordering them changes what a given seed produces.
void ParticleSystem::EmitOne(const Quat& rotation, const Vec3& origin) {
    Vec3 offset;
    Vec3 direction;
    switch (m_Shape.m_ShapeType) {
        case ParticleShapeType::Sphere: {
            offset = m_Random.InsideUnitSphere() * m_Shape.m_Radius;
            direction = offset.Normalized();
            // A radius of 0 puts every particle at the centre, where no outward direction exists,
            // so one is drawn instead.
            if (direction.IsZero()) direction = m_Random.OnUnitSphere();
            break;
        }
        case ParticleShapeType::Cone: {
            // One draw on the unit disc places the particle on the base and tilts it outwards by
            // as much, so the edge of the disc leaves at the full angle.
            const Vec2 disc = m_Random.InsideUnitCircle();
            // The clamp stops short of 90 degrees, where the tangent grows without bound. At 25
            // degrees the spread is about 0.466: a particle on the disc's edge leaves along
            // (0.466, 0, 1), which is 25 degrees off the axis, and one at the centre goes straight
            // ahead.
            const float spread = std::tan(Mathf::Clamp(m_Shape.m_Angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
            offset = Vec3(disc.x, disc.y, 0.0f) * m_Shape.m_Radius;
            direction = Vec3(disc.x * spread, disc.y * spread, 1.0f).Normalized();
            break;
        }
        case ParticleShapeType::Point:
        default:
            direction = m_Random.OnUnitSphere();
            break;
    }
    Particle p;
    p.position = origin + rotation * offset;
    p.velocity = rotation * direction * (Draw(m_Random, m_StartSpeed) * m_StartSpeedMultiplier);
    // The floor keeps age / lifetime in UpdateParticles a finite division.
    p.lifetime = std::max(Draw(m_Random, m_StartLifetime), 1e-4f);
    p.startSize = Draw(m_Random, m_StartSize);
    p.startColor = m_StartColor;
    // Size and colour are evaluated at age 0 now, because UpdateParticles has already run in this
    // step and the particle can be drawn before the next one.
    p.size = p.startSize * (m_SizeOverLifetime.Length() > 0 ? m_SizeOverLifetime.Evaluate(0.0f) : 1.0f);
    p.color = p.startColor * m_ColorOverLifetime.Evaluate(0.0f);
    m_Particles.push_back(p);
}

// The span views the live list, so enabling or disabling a system invalidates it.
std::span<ParticleSystem* const> ParticleSystem::Active() { return ActiveList(); }

void ParticleSystem::SimulateAll(float deltaTime, float unscaledDeltaTime) {
    auto& list = ActiveList();
    for (size_t i = 0; i < list.size(); ++i) {
        ParticleSystem* ps = list[i];
        ps->Simulate(ps->m_UseUnscaledTime ? unscaledDeltaTime : deltaTime);
    }
    auto& due = DueStopActions();
    for (const Ref<ParticleSystem>& r : due) {
        ParticleSystem* ps = r.Get();
        // Skips a system that is gone or already awaiting destruction by the time its turn comes.
        if (!ps || ps->IsPendingDestroy()) continue;
        GameObject* go = ps->GetGameObject();
        if (ps->m_StopAction == ParticleStopAction::Disable) {
            go->SetActive(false);
        } else if (ps->m_StopAction == ParticleStopAction::Destroy) {
            Object::Destroy(go);
        }
    }
    due.clear();
}

void ParticleSystem::Simulate(float dt) {
    // Zero, negative and NaN steps do nothing. The recorded pose stays as it was, so a move made
    // while time stands still is applied to local particles in the next real step.
    if (!(dt > 0.0f)) return;
    // The order matters: the pose is brought up to date before emission, so particles born below
    // are not carried along by a move that came before them.
    FollowTransform();
    UpdateParticles(dt);
    if (m_Playing) {
        const float before = m_PlayTime - m_StartDelay;
        m_PlayTime += dt;
        const float after = m_PlayTime - m_StartDelay;
        // Clips the part of the step that lies inside the start delay. With a delay of 1 s, a step
        // from 0.95 to 1.05 s emits over 0 to 0.05.
        if (after > 0.0f && !m_EmissionDone) EmitBetween(std::max(before, 0.0f), after);
        if (m_EmissionDone && m_Particles.empty()) m_Playing = false;
    }
    if (!m_Playing && m_Particles.empty() && m_StopActionPending) {
        m_StopActionPending = false;
        if (m_StopAction != ParticleStopAction::None) DueStopActions().push_back(Ref<ParticleSystem>(this));
    }
}

void ParticleSystem::UpdateParticles(float dt) {
    const float gravity = Gravity * m_GravityModifier * dt;
    const bool sizeCurve = m_SizeOverLifetime.Length() > 0;
    for (size_t i = 0; i < m_Particles.size();) {
        Particle& p = m_Particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which avoids shifting the rest. The index stays put
            // so that the moved particle is also aged in this step.
            p = m_Particles.back();
            m_Particles.pop_back();
            continue;
        }
        // Velocity changes before position, so the new speed already applies to this step's move.
        p.velocity.y += gravity;
        p.position += p.velocity * dt;
        // Stays below 1, since particles that have reached their lifetime were removed above.
        const float t = p.age / p.lifetime;
        p.color = p.startColor * m_ColorOverLifetime.Evaluate(t);
        p.size = sizeCurve ? p.startSize * m_SizeOverLifetime.Evaluate(t) : p.startSize;
        ++i;
    }
}

// Local simulation: live particles are carried along with the object's move and turn since the
// last step, so they keep their place relative to it while the buffer stays in world space.
void ParticleSystem::FollowTransform() {
    const Transform* t = GetTransform();
    const Vec3 position = t->GetPosition();
    const Quat rotation = t->GetRotation();
    if (m_HasPose && m_SimulationSpace == ParticleSimulationSpace::Local && !m_Particles.empty() &&
        (!(position == m_LastPosition) || !(rotation == m_LastRotation))) {
        // The rotation that leads from the last pose to the current one. It turns both the offset
        // from the object and the velocity; the object's scale plays no part.
        const Quat turn = rotation * Quat::Inverse(m_LastRotation);
        for (Particle& p : m_Particles) {
            p.position = position + turn * (p.position - m_LastPosition);
            p.velocity = turn * p.velocity;
        }
    }
    // Recorded in world space mode too, so switching to local later does not replay old moves.
    m_LastPosition = position;
    m_LastRotation = rotation;
    m_HasPose = true;
}

// Emission over [from, to) seconds of cycle time counted from the end of the start delay.
void ParticleSystem::EmitBetween(float from, float to) {
    // Guards the division below, whatever value the field holds.
    const float duration = std::max(m_Duration, MinimumDuration);
    // Set before emitting: the remainder of the cycle is still emitted below, and Simulate makes
    // no further call after this one.
    if (!m_Looping && to >= duration) m_EmissionDone = true;
    // Keeps the latest 64 cycles; at a duration of 0.05 s that is 3.2 s. Rate and bursts of the
    // skipped time are lost.
    if (m_Looping && (to - from) > duration * MaxCyclesPerStep) from = to - duration * MaxCyclesPerStep;
    const Transform* t = GetTransform();
    const Quat rotation = t->GetRotation();
    const Vec3 origin = t->GetPosition();
    auto emit = [&](int count) {
        for (int i = 0; i < count && m_Particles.size() < static_cast<size_t>(m_MaxParticles); ++i) {
            EmitOne(rotation, origin);
        }
    };
    float cycle = std::floor(from / duration);
    // The inclusive bound allows one extra pass, because a span of 64 cycles that starts in
    // mid-cycle touches 65.
    for (int walked = 0; walked <= MaxCyclesPerStep && from < to; ++walked, cycle += 1.0f) {
        if (!m_Looping && cycle >= 1.0f) break;
        const float cycleStart = cycle * duration;
        // The slice [a, b) is relative to this cycle's start. With a duration of 5, a step from
        // 4.9 to 5.1 gives [4.9, 5) and then [0, 0.1), so a burst at time 0 fires in the second
        // pass and only once.
        const float a = std::max(from - cycleStart, 0.0f);
        const float b = std::min(to - cycleStart, duration);
        if (b > a) {
            // The fraction carries over between steps: at 10 per second, a slice of 0.25 s owes
            // 2.5, emits 2 and keeps 0.5, and the next one emits 3. Whole particles refused by a
            // full buffer are dropped, not owed.
            m_EmitCarry += m_RateOverTime * (b - a);
            const int owed = static_cast<int>(m_EmitCarry);
            m_EmitCarry -= static_cast<float>(owed);
            emit(owed);
        }
        for (const ParticleBurst& burst : m_Bursts) {
            // A non-looping system's burst at the very end of its duration still fires.
            const bool atEnd = !m_Looping && burst.m_Time == duration && b >= duration;
            // The half-open test keeps a burst on a step boundary from firing twice. A burst timed
            // past the duration never fires.
            if ((burst.m_Time >= a && burst.m_Time < b) || atEnd) emit(burst.m_Count);
        }
        // The step ends inside this cycle, so nothing is left to walk.
        if (b < duration) break;
        from = cycleStart + duration;
    }
}

}  // namespace engine
