#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Asset.h"
#include "engine/core/Curve.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

// The keyframes of one transform: its local position (metres) and local rotation (Euler degrees,
// applied z, then x, then y, so small turns about each axis blend as they read), one curve per
// component. A property whose three curves are all empty is not animated; an animated property
// takes a component with an empty curve from the transform's rest pose.
struct TransformCurve {
    std::string m_Path;  // names from the animator's object down, '/' between them; "" is the object itself
    Curve m_PositionX, m_PositionY, m_PositionZ;
    Curve m_RotationX, m_RotationY, m_RotationZ;
    static void Reflect(Fields<TransformCurve>& f);

    bool AnimatesPosition() const;
    bool AnimatesRotation() const;
    // The pose at `time` seconds; components without keys come from the rest pose.
    Vec3 SamplePosition(float time, Vec3 rest) const;
    Quat SampleRotation(float time, Vec3 restEuler) const;
};

// A keyframed clip: curves of named child transforms over m_Length seconds. A state of an animator
// controller plays it when the state's clip name is the clip's name (its file's name unless the
// file gives one) and the controller lists the clip. A data asset
// ({"kind": "asset", "type": "AnimationClip"}).
class AnimationClip : public Asset {
public:
    explicit AnimationClip(std::string name = {}) : Asset(std::move(name)) {}
    static void Reflect(Fields<AnimationClip>& f);

    float m_Length = 1.0f;  // seconds
    std::vector<TransformCurve> m_Curves;

private:
    void OnLoaded();
};

}  // namespace engine
