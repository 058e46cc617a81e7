#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace engine {

class AnimationClip;
class Object;
class Transform;

// The transforms an animator's keyframed clips move: each found once by its path below the
// animator's object, with the local pose it had then (its rest pose), and the poses the clips give
// them. Every buffer is sized when the clips are added, so sampling a frame allocates nothing.
// A transform bound once keeps its rest pose when the animator takes another controller, so a
// new set of clips never mistakes an animated pose for the rest.
class AnimatedTransforms {
public:
    struct Pose {
        Vec3 position;
        Quat rotation;
    };

    // Forgets the clips; the transforms found so far and their rest poses stay.
    void ClearClips();
    // Takes a clip's curves; the slot to sample it by (the same slot for a clip added before),
    // -1 for none.
    int AddClip(AnimationClip* clip);
    bool HasClips() const { return !m_Clips.empty(); }
    size_t Count() const { return m_Bindings.size(); }

    // Looks for the transforms not found yet below `root` (a path that leads nowhere is named once
    // in a warning on `context`); the next sample looks again after MarkUnresolved.
    void Resolve(const Transform& root, const Object* context);
    void MarkUnresolved() { m_Resolved = false; }
    bool Resolved() const { return m_Resolved; }

    // The working pose: every transform at rest.
    std::span<Pose> BeginPose();
    // Sets the transforms the clip in `slot` animates to the clip's pose at `time` seconds.
    void ApplyClip(int slot, float time, std::span<Pose> pose) const;
    // pose = from blended towards pose by `weight` (0: from, 1: pose).
    static void Blend(std::span<const Pose> from, std::span<Pose> pose, float weight);
    // Writes the working pose to the transforms still alive (only those it changes).
    void Write();
    // The pose written last (the rest pose before the first write).
    std::span<const Pose> Written() const { return m_Written; }

private:
    struct Binding {
        std::string path;
        Ref<Transform> target;
        Pose rest;
        Vec3 restEuler;
        bool found = false;
        bool warned = false;
    };
    struct ClipSlot {
        Ref<AnimationClip> clip;
        std::vector<int> bindingOfCurve;  // -1 for a repeated path
    };

    int BindingFor(const std::string& path);
    void Bind(Binding& binding, Transform& target);

    std::vector<Binding> m_Bindings;
    std::vector<ClipSlot> m_Clips;
    std::vector<Pose> m_Pose;
    std::vector<Pose> m_Written;
    bool m_Resolved = false;
};

}  // namespace engine
