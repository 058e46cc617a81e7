/*
 * Layers clip replacements over another controller's state machine. The machine itself is found by
 * following m_Controller links down to the first controller that is not an override, while clip
 * names and keyframed clips are looked up from the outermost controller inwards, so the nearest
 * match wins. Each walk is limited by MaxOverrideDepth, which makes a chain that loops back end
 * instead of running forever.
 */
#include "engine/render/AnimatorOverrideController.h"

#include "engine/content/Reflection.h"
#include "engine/render/AnimationClip.h"

namespace engine {

namespace {

// An override controller may override another one; a chain that loops back gives no definition.
constexpr int MaxOverrideDepth = 8;

}  // namespace

void AnimationClipOverride::Reflect(Fields<AnimationClipOverride>& f) {
    f.Field("m_Original", &AnimationClipOverride::m_Original)
        .Field("m_Override", &AnimationClipOverride::m_Override)
        .Field("m_Length", &AnimationClipOverride::m_Length);
}

void AnimatorOverrideController::Reflect(Fields<AnimatorOverrideController>& f) {
    f.Field("m_Controller", &AnimatorOverrideController::m_Controller)
        .Field("m_Overrides", &AnimatorOverrideController::m_Overrides)
        .Field("m_Clips", &AnimatorOverrideController::m_Clips);
}

// Appending is what gives new pairs priority, since the lookups read the list from the back.
void AnimatorOverrideController::ApplyOverrides(const std::vector<AnimationClipOverride>& overrides) {
    m_Overrides.insert(m_Overrides.end(), overrides.begin(), overrides.end());
}

// Looks at this controller's own pairs only, not at those further down the chain. With a -> b
// followed by a -> c, the backward search meets c first. A match is a view into m_Overrides, so
// changing that list can invalidate it.
std::string_view AnimatorOverrideController::GetOverride(std::string_view original) const {
    for (auto it = m_Overrides.rbegin(); it != m_Overrides.rend(); ++it) {
        if (it->m_Original == original) return it->m_Override;
    }
    return original;
}

const RuntimeAnimatorController* AnimatorOverrideController::GetDefinition() const {
    const RuntimeAnimatorController* c = m_Controller.Get();
    for (int depth = 0; c && depth < MaxOverrideDepth; ++depth) {
        const auto* over = dynamic_cast<const AnimatorOverrideController*>(c);
        if (!over) return c;
        c = over->m_Controller.Get();
    }
    return nullptr;
}

// Returns at the first match, so a result is not looked up again: with a -> b and b -> c, a plays
// b.
std::string_view AnimatorOverrideController::ResolveClip(std::string_view clip, float& length) const {
    const RuntimeAnimatorController* c = this;
    for (int depth = 0; c && depth < MaxOverrideDepth; ++depth) {
        const auto* over = dynamic_cast<const AnimatorOverrideController*>(c);
        if (!over) break;
        for (auto it = over->m_Overrides.rbegin(); it != over->m_Overrides.rend(); ++it) {
            if (it->m_Original == clip) {
                // A length of 0 leaves the caller's value, normally the state's own, in place.
                if (it->m_Length > 0.0f) length = it->m_Length;
                return it->m_Override;
            }
        }
        c = over->m_Controller.Get();
    }
    return clip;
}

}  // namespace engine

namespace engine {

AnimationClip* AnimatorOverrideController::FindClip(std::string_view name) const {
    const RuntimeAnimatorController* c = this;
    for (int depth = 0; c && depth < MaxOverrideDepth; ++depth) {
        // The qualified call searches just this controller's m_Clips. A virtual call would come
        // back into this method for an override controller and recurse without end.
        if (AnimationClip* clip = c->RuntimeAnimatorController::FindClip(name)) return clip;
        const auto* over = dynamic_cast<const AnimatorOverrideController*>(c);
        if (!over) return nullptr;
        c = over->m_Controller.Get();
    }
    return nullptr;
}

}  // namespace engine
