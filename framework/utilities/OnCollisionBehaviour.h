#pragma once

#include "engine/content/DesignerEvent.h"
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "framework/utilities/IObjectReferenceFiller.h"
#include "framework/effects/SoundPlayer.h"

namespace engine {
class AudioSource;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

// Reacts to hard physical impacts on this object: plays an impact sound and raises a designer-wired
// event, at most once per `m_CollisionTimeThreshold` seconds, for impacts from the listed layers at
// or above a speed.
class OnCollisionBehaviour : public engine::Behaviour, public IObjectReferenceFiller {
public:
    static void Reflect(engine::Fields<OnCollisionBehaviour>& f);

    // Kept for designer data and callers; the impact handling does not read it.
    bool ListenForCollisions() const { return m_ListenForCollisions; }
    void SetListenForCollisions(bool listen) { m_ListenForCollisions = listen; }

    int CurrentCollisionsAmount() const { return m_CurrentCollisionsAmount; }
    float NextTimeStartCollisionEvent() const { return m_NextTimeStartCollisionEvent; }

    // Loudness of the impact sound: squared speed / threshold / 10, clamped to 0.2 ... 1.
    static float ImpactVolume(float relativeSpeed, float velocityThreshold);

    // Takes the audio source on this object, if any.
    void TryAutoFillObjectReferences() override;

    bool m_ListenForCollisions = true;
    engine::LayerMask m_LayerMask = engine::LayerMask::Empty();
    // Where the impact sound plays (pitched, through its mixer group); without it, unpitched at
    // this object's position.
    engine::Ref<engine::AudioSource> m_AudioSource;
    // 0 or less: unlimited. Otherwise m_MaxCollisionsAmount + 1 impacts are handled in all.
    int m_MaxCollisionsAmount = 0;
    float m_CollisionTimeThreshold = 0.5f;
    float m_CollisionVelocityThreshold = 2.0f;
    engine::DesignerEvent<> m_OnCollisionEvent;
    SoundPlayer m_OnCollisionAudio;

protected:
    void OnCollisionEnter(const engine::CollisionInfo& collision) override;

private:
    int m_CurrentCollisionsAmount = 0;
    float m_NextTimeStartCollisionEvent = 0.0f;
};

}  // namespace Varkon
