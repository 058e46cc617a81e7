#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Gradient.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace engine {

class Material;

// One live particle, in world space.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    Color color = Color::White();
    float size = 1.0f;
    float rotation = 0.0f;  // degrees, about the view axis
    float age = 0.0f;
    float lifetime = 1.0f;
    // What the particle was born with; colour and size over lifetime scale these.
    Color startColor = Color::White();
    float startSize = 1.0f;
};

// A start value drawn uniformly between two bounds (equal bounds give a constant).
struct ParticleRange {
    float m_Min = 1.0f;
    float m_Max = 1.0f;
    static void Reflect(Fields<ParticleRange>& f);
};

// A number of particles emitted at once, `m_Time` seconds into each cycle.
struct ParticleBurst {
    float m_Time = 0.0f;
    int m_Count = 10;
    static void Reflect(Fields<ParticleBurst>& f);
};

enum class ParticleShapeType : int {
    Point = 0,   // from the origin, in every direction
    Sphere = 1,  // from inside a sphere of m_Radius, outwards
    Cone = 2,    // from a disc of m_Radius facing the object's +Z, spreading by m_Angle (half angle)
};
template <>
struct EnumValues<ParticleShapeType>
    : EnumList<ParticleShapeType::Point, ParticleShapeType::Sphere, ParticleShapeType::Cone> {};


struct ParticleShape {
    ParticleShapeType m_ShapeType = ParticleShapeType::Cone;
    float m_Radius = 1.0f;
    float m_Angle = 25.0f;  // degrees
    static void Reflect(Fields<ParticleShape>& f);
};

enum class ParticleSimulationSpace : int {
    Local = 0,  // live particles follow the object as it moves and turns
    World = 1,  // live particles stay where they were emitted
};
template <>
struct EnumValues<ParticleSimulationSpace>
    : EnumList<ParticleSimulationSpace::Local, ParticleSimulationSpace::World> {};


// What happens once a system has stopped and its last particle has died.
enum class ParticleStopAction : int {
    None = 0,
    Disable = 1,  // the object is deactivated (pooled effects)
    Destroy = 2,  // the object is destroyed
};
template <>
struct EnumValues<ParticleStopAction>
    : EnumList<ParticleStopAction::None, ParticleStopAction::Disable, ParticleStopAction::Destroy> {};


// A particle emitter drawn as camera-facing billboards with its material. Simulated by the
// render system's animation step on scaled game time (or unscaled, when the file says so).
// The renderer only reads GetParticles() and GetMaterial() of the systems in Active().
//
// A cycle lasts m_Duration seconds (after m_StartDelay): particles come at m_RateOverTime per
// second plus the bursts of the cycle; a looping system starts the next cycle, another stops
// emitting and stops playing once its last particle has died. Every draw comes from the system's
// own random stream, seeded from m_RandomSeed (0: from the instance id), so effects never shift
// gameplay draws and a seeded run replays. The particle buffer is reserved to m_MaxParticles
// when the system is enabled: a running system allocates nothing.
class ParticleSystem : public Behaviour {
public:
    static constexpr float Gravity = -9.81f;  // metres per second squared along world Y
    static constexpr float MinimumDuration = 0.05f;
    // The most particles one system holds (its buffer is reserved up front) and the highest
    // emission rate per second: far above any effect's, low enough that a mistyped value cannot
    // reserve gigabytes or owe more particles than an int counts. Content above them is clamped
    // with a warning.
    static constexpr int MaxParticlesLimit = 100000;
    static constexpr float MaxRateOverTime = 1.0e6f;

    static void Reflect(Fields<ParticleSystem>& f);

    // Starts emitting (a stopped or finished system restarts its cycle; a playing one carries
    // on). With children, every system below this object too.
    void Play(bool withChildren = true);
    // Stops emitting; live particles go on until their lifetime ends.
    void Stop(bool withChildren = true);
    // Removes every live particle; emission goes on if playing.
    void Clear(bool withChildren = true);
    bool IsPlaying() const { return m_Playing; }
    // Playing, or still has live particles.
    bool IsAlive() const;

    float GetDuration() const { return m_Duration; }
    // Only while stopped; otherwise a warning and no change.
    void SetDuration(float seconds);
    float GetStartSpeedMultiplier() const { return m_StartSpeedMultiplier; }
    void SetStartSpeedMultiplier(float multiplier) { m_StartSpeedMultiplier = multiplier; }
    // Emits `count` particles at once (up to m_MaxParticles), playing or not.
    void Emit(int count);
    int GetParticleCount() const { return static_cast<int>(m_Particles.size()); }
    // Seconds since Play, start delay included.
    float GetTime() const { return m_PlayTime; }

    std::span<const Particle> GetParticles() const { return m_Particles; }
    Material* GetMaterial() const;
    void SetMaterial(Material* material);

    // Designer settings, for code that builds or tunes a system.
    bool IsLooping() const { return m_Looping; }
    void SetLooping(bool looping) { m_Looping = looping; }
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    float GetStartDelay() const { return m_StartDelay; }
    void SetStartDelay(float seconds) { m_StartDelay = seconds > 0.0f ? seconds : 0.0f; }
    const ParticleRange& GetStartLifetime() const { return m_StartLifetime; }
    void SetStartLifetime(float min, float max) { m_StartLifetime = {min, max}; }
    const ParticleRange& GetStartSpeed() const { return m_StartSpeed; }
    void SetStartSpeed(float min, float max) { m_StartSpeed = {min, max}; }
    const ParticleRange& GetStartSize() const { return m_StartSize; }
    void SetStartSize(float min, float max) { m_StartSize = {min, max}; }
    Color GetStartColor() const { return m_StartColor; }
    void SetStartColor(Color color) { m_StartColor = color; }
    const Gradient& GetColorOverLifetime() const { return m_ColorOverLifetime; }
    void SetColorOverLifetime(Gradient gradient) { m_ColorOverLifetime = std::move(gradient); }
    // A curve over normalised age; an empty curve keeps the start size.
    const Curve& GetSizeOverLifetime() const { return m_SizeOverLifetime; }
    void SetSizeOverLifetime(Curve curve) { m_SizeOverLifetime = std::move(curve); }
    float GetGravityModifier() const { return m_GravityModifier; }
    void SetGravityModifier(float modifier) { m_GravityModifier = modifier; }
    float GetRateOverTime() const { return m_RateOverTime; }
    void SetRateOverTime(float perSecond) {
        m_RateOverTime = perSecond > 0.0f ? (perSecond < MaxRateOverTime ? perSecond : MaxRateOverTime) : 0.0f;
    }
    const std::vector<ParticleBurst>& GetBursts() const { return m_Bursts; }
    void SetBursts(std::vector<ParticleBurst> bursts) { m_Bursts = std::move(bursts); }
    int GetMaxParticles() const { return m_MaxParticles; }
    // Reserves the buffer anew (the one allocation of a running system); live particles beyond
    // the new limit are removed.
    void SetMaxParticles(int max);
    const ParticleShape& GetShape() const { return m_Shape; }
    void SetShape(ParticleShape shape) { m_Shape = shape; }
    ParticleSimulationSpace GetSimulationSpace() const { return m_SimulationSpace; }
    void SetSimulationSpace(ParticleSimulationSpace space) { m_SimulationSpace = space; }
    bool GetUseUnscaledTime() const { return m_UseUnscaledTime; }
    void SetUseUnscaledTime(bool unscaled) { m_UseUnscaledTime = unscaled; }
    ParticleStopAction GetStopAction() const { return m_StopAction; }
    void SetStopAction(ParticleStopAction action) { m_StopAction = action; }
    uint32_t GetRandomSeed() const { return m_RandomSeed; }
    // Reseeds the stream at once (0: from the instance id).
    void SetRandomSeed(uint32_t seed);

    // Every enabled system on an active object, in the order they were enabled.
    static std::span<ParticleSystem* const> Active();
    // Advances every active system: `deltaTime` for those on game time, `unscaledDeltaTime` for
    // those on real time. Stop actions run after every system has moved.
    static void SimulateAll(float deltaTime, float unscaledDeltaTime);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLoaded();
    void Simulate(float dt);
    void UpdateParticles(float dt);
    void FollowTransform();
    void EmitBetween(float from, float to);
    void EmitOne(const Quat& rotation, const Vec3& origin);
    void Reseed();
    template <class F>
    void ForSystems(bool withChildren, F&& action);

    // Designer fields.
    float m_Duration = 5.0f;
    bool m_Looping = true;
    bool m_PlayOnAwake = true;
    float m_StartDelay = 0.0f;
    ParticleRange m_StartLifetime{5.0f, 5.0f};
    ParticleRange m_StartSpeed{5.0f, 5.0f};
    ParticleRange m_StartSize{1.0f, 1.0f};
    Color m_StartColor = Color::White();
    Gradient m_ColorOverLifetime;
    Curve m_SizeOverLifetime;
    float m_GravityModifier = 0.0f;
    float m_RateOverTime = 10.0f;
    std::vector<ParticleBurst> m_Bursts;
    int m_MaxParticles = 1000;
    ParticleShape m_Shape;
    ParticleSimulationSpace m_SimulationSpace = ParticleSimulationSpace::Local;
    bool m_UseUnscaledTime = false;
    ParticleStopAction m_StopAction = ParticleStopAction::None;
    uint32_t m_RandomSeed = 0;

    // Run-time state.
    std::vector<Particle> m_Particles;
    Ref<Material> m_Material;
    RandomStream m_Random;
    float m_StartSpeedMultiplier = 1.0f;
    float m_PlayTime = 0.0f;
    float m_EmitCarry = 0.0f;  // fraction of a particle owed by the rate
    bool m_Playing = false;
    bool m_EmissionDone = false;
    bool m_StopActionPending = false;
    bool m_HasPose = false;
    Vec3 m_LastPosition;
    Quat m_LastRotation = Quat::Identity();
};

}  // namespace engine
