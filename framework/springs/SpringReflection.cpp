/*
 * Binds the keys used in designer files to members of the spring and force records, with one
 * Reflect overload per record type. The type of the Fields argument selects the overload, so a new
 * record needs its own here and a declaration in the header. The strings are independent of the
 * C++ names: renaming a member leaves the content format alone, while editing a string changes it.
 */
#include "framework/springs/SpringReflection.h"

#include "engine/content/Reflection.h"

namespace Varkon {

// The records the camera's springs and forces read.
void Reflect(engine::Fields<SpringControlInfo>& f) {
    f.Field("SpringLerpSpeed", &SpringControlInfo::SpringLerpSpeed)
        .Field("PositionBobOffset", &SpringControlInfo::PositionBobOffset)
        .Field("RotationBobOffset", &SpringControlInfo::RotationBobOffset)
        .Field("SpringForceMultiplier", &SpringControlInfo::SpringForceMultiplier);
}

void Reflect(engine::Fields<SimpleSpringForce>& f) {
    f.Field("PosForce", &SimpleSpringForce::PosForce)
        .Field("RotForce", &SimpleSpringForce::RotForce)
        .Field("Distribution", &SimpleSpringForce::Distribution);
}

void Reflect(engine::Fields<RecoilForce::ForceJitter>& f) {
    f.Field("xJitter", &RecoilForce::ForceJitter::xJitter)
        .Field("yJitter", &RecoilForce::ForceJitter::yJitter)
        .Field("zJitter", &RecoilForce::ForceJitter::zJitter);
}

void Reflect(engine::Fields<RecoilForce>& f) {
    // The m_ prefixes belong to these two keys, unlike the plain ones beside them, so data spelled
    // without them does not match.
    f.Field("m_RotForce", &RecoilForce::m_RotForce)
        .Field("m_PosForce", &RecoilForce::m_PosForce)
        .Field("Distribution", &RecoilForce::Distribution)
        .Field("JitterForce", &RecoilForce::JitterForce);
}

void Reflect(engine::Fields<SpringForce>& f) {
    f.Field("Force", &SpringForce::Force).Field("Distribution", &SpringForce::Distribution);
}

void Reflect(engine::Fields<SpringSettings>& f) {
    f.Field("Position", &SpringSettings::Position).Field("Rotation", &SpringSettings::Rotation);
}

}  // namespace Varkon
