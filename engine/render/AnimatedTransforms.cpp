/*
 * Samples keyframed clips into a pose buffer and copies the result to the transforms. AddClip maps
 * a clip's curves to bindings, one per path, and Resolve ties the bindings to transforms and
 * records their rest poses. Each frame then runs from BeginPose through ApplyClip, with Blend for
 * mixing, to Write. Bindings, working pose and written pose share one index, so the three must
 * keep the same length.
 */
#include "engine/render/AnimatedTransforms.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationClip.h"

namespace engine {

void AnimatedTransforms::ClearClips() { m_Clips.clear(); }

int AnimatedTransforms::AddClip(AnimationClip* clip) {
    if (!clip) return -1;
    for (size_t i = 0; i < m_Clips.size(); ++i) {
        if (m_Clips[i].clip.Get() == clip) return static_cast<int>(i);
    }
    ClipSlot slot;
    slot.clip = clip;
    slot.bindingOfCurve.reserve(clip->m_Curves.size());
    for (size_t c = 0; c < clip->m_Curves.size(); ++c) {
        const std::string& path = clip->m_Curves[c].m_Path;
        bool repeated = false;
        // The first curve for a path wins: in a first clip with paths a, b, a the entries are 0,
        // 1, -1.
        for (size_t earlier = 0; earlier < c; ++earlier) repeated = repeated || clip->m_Curves[earlier].m_Path == path;
        slot.bindingOfCurve.push_back(repeated ? -1 : BindingFor(path));
    }
    m_Clips.push_back(std::move(slot));
    // May move the buffer, so a span taken from BeginPose must not be held across AddClip.
    m_Pose.resize(m_Bindings.size());
    m_Written.resize(m_Bindings.size());
    return static_cast<int>(m_Clips.size()) - 1;
}

int AnimatedTransforms::BindingFor(const std::string& path) {
    for (size_t i = 0; i < m_Bindings.size(); ++i) {
        if (m_Bindings[i].path == path) return static_cast<int>(i);
    }
    Binding binding;
    binding.path = path;
    m_Bindings.push_back(std::move(binding));
    m_Resolved = false;
    return static_cast<int>(m_Bindings.size()) - 1;
}

void AnimatedTransforms::Resolve(const Transform& root, const Object* context) {
    // Set even if some paths lead nowhere, so a missing child isn't searched for until a new
    // binding or MarkUnresolved asks again.
    m_Resolved = true;
    for (size_t i = 0; i < m_Bindings.size(); ++i) {
        Binding& b = m_Bindings[i];
        // A binding whose transform was destroyed is looked up again, and a replacement brings its
        // own rest pose.
        if (b.found && b.target.IsAlive()) continue;
        // An empty path means the root itself; the const is cast away because Write moves it.
        Transform* target = b.path.empty() ? const_cast<Transform*>(&root) : root.Find(b.path);
        if (target) {
            Bind(b, *target);
            m_Written[i] = b.rest;
        } else if (!b.warned && !b.found) {
            b.warned = true;
            Log::Warning(context, "Animator on '{0}': no child '{1}' for its clips to move.",
                         root.GetGameObject()->GetName(), b.path);
        }
    }
}

void AnimatedTransforms::Bind(Binding& binding, Transform& target) {
    binding.target = &target;
    binding.found = true;
    binding.rest = {target.GetLocalPosition(), target.GetLocalRotation()};
    binding.restEuler = binding.rest.rotation.EulerAngles();
}

std::span<AnimatedTransforms::Pose> AnimatedTransforms::BeginPose() {
    // Starting from rest keeps the last frame's values out of transforms that no clip sets this
    // time.
    for (size_t i = 0; i < m_Bindings.size(); ++i) m_Pose[i] = m_Bindings[i].rest;
    return m_Pose;
}

void AnimatedTransforms::ApplyClip(int slot, float time, std::span<Pose> pose) const {
    if (slot < 0 || slot >= static_cast<int>(m_Clips.size())) return;
    const AnimationClip* clip = m_Clips[slot].clip.Get();
    if (!clip) return;
    const std::vector<int>& bindingOf = m_Clips[slot].bindingOfCurve;
    // The clip's curve list may have changed length since it was added, so only indices valid in
    // both lists are used.
    const size_t count = std::min(bindingOf.size(), clip->m_Curves.size());
    for (size_t c = 0; c < count; ++c) {
        const int b = bindingOf[c];
        if (b < 0) continue;
        const TransformCurve& curve = clip->m_Curves[c];
        const Binding& binding = m_Bindings[b];
        // A channel the curve doesn't animate keeps what the pose already holds.
        if (curve.AnimatesPosition()) pose[b].position = curve.SamplePosition(time, binding.rest.position);
        if (curve.AnimatesRotation()) pose[b].rotation = curve.SampleRotation(time, binding.restEuler);
    }
}

void AnimatedTransforms::Blend(std::span<const Pose> from, std::span<Pose> pose, float weight) {
    const size_t count = std::min(from.size(), pose.size());
    for (size_t i = 0; i < count; ++i) {
        // From 2 towards 10 with weight 0.25 gives 4.
        pose[i].position = from[i].position + (pose[i].position - from[i].position) * weight;
        pose[i].rotation = Quat::Slerp(from[i].rotation, pose[i].rotation, weight);
    }
}

void AnimatedTransforms::Write() {
    for (size_t i = 0; i < m_Bindings.size(); ++i) {
        Transform* target = m_Bindings[i].target.Get();
        if (!target) continue;
        const Pose& p = m_Pose[i];
        // Skips the setter for an unchanged value; the pose still counts as written below.
        if (!(target->GetLocalPosition() == p.position)) target->SetLocalPosition(p.position);
        if (!(target->GetLocalRotation() == p.rotation)) target->SetLocalRotation(p.rotation);
        m_Written[i] = p;
    }
}

}  // namespace engine
