/*
 * Samples a transform's keyframes into a position or rotation, and repairs or reports bad clip
 * data once after loading. The Animates tests say whether a property has keys at all; the Sample
 * methods then fill each component without keys from the rest pose passed in.
 */
#include "engine/render/AnimationClip.h"

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// An empty curve means the component is not animated, so it yields the rest value and not zero.
float SampleOr(const Curve& curve, float time, float rest) { return curve.Length() ? curve.Evaluate(time) : rest; }

// Euler angles near zero for a rest rotation, so a curve of small angles and the rest agree.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

}  // namespace

void TransformCurve::Reflect(Fields<TransformCurve>& f) {
    f.Field("m_Path", &TransformCurve::m_Path)
        .Field("m_PositionX", &TransformCurve::m_PositionX)
        .Field("m_PositionY", &TransformCurve::m_PositionY)
        .Field("m_PositionZ", &TransformCurve::m_PositionZ)
        .Field("m_RotationX", &TransformCurve::m_RotationX)
        .Field("m_RotationY", &TransformCurve::m_RotationY)
        .Field("m_RotationZ", &TransformCurve::m_RotationZ);
}

bool TransformCurve::AnimatesPosition() const {
    return m_PositionX.Length() || m_PositionY.Length() || m_PositionZ.Length();
}

bool TransformCurve::AnimatesRotation() const {
    return m_RotationX.Length() || m_RotationY.Length() || m_RotationZ.Length();
}

Vec3 TransformCurve::SamplePosition(float time, Vec3 rest) const {
    return {SampleOr(m_PositionX, time, rest.x), SampleOr(m_PositionY, time, rest.y),
            SampleOr(m_PositionZ, time, rest.z)};
}

// Signed matters when only some axes have keys: a rest angle of 350 becomes -10, which sits beside
// small keyed angles.
Quat TransformCurve::SampleRotation(float time, Vec3 restEuler) const {
    return Quat::Euler(SampleOr(m_RotationX, time, Signed(restEuler.x)), SampleOr(m_RotationY, time, Signed(restEuler.y)),
                       SampleOr(m_RotationZ, time, Signed(restEuler.z)));
}

void AnimationClip::Reflect(Fields<AnimationClip>& f) {
    f.Field("m_Length", &AnimationClip::m_Length)
        .Field("m_Curves", &AnimationClip::m_Curves)
        .AfterLoad(&AnimationClip::OnLoaded);
}

void AnimationClip::OnLoaded() {
    // Written as a negated test so that NaN is replaced as well as zero and negative lengths.
    // Animator copies this length into its states and divides by it.
    if (!(m_Length > 0.0f)) {
        Log::Warning(this, "Animation clip '{0}' has length {1}; it becomes 1 s.", GetName(), m_Length);
        m_Length = 1.0f;
    }
    // Compares each entry with the ones before it. Duplicates are only reported; the list stays as
    // loaded.
    for (size_t i = 0; i < m_Curves.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (m_Curves[j].m_Path == m_Curves[i].m_Path) {
                Log::Warning(this, "Animation clip '{0}' animates '{1}' twice; the first curves are used.", GetName(),
                             m_Curves[i].m_Path);
            }
        }
    }
}

}  // namespace engine
