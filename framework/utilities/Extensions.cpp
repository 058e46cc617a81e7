/*
 * Finds a transform by name below a parent and returns transforms to a neutral pose. The search
 * keeps no state: a null parent or a fruitless subtree yields null, and the caller's loop goes on
 * to the next child.
 */
#include "framework/utilities/Extensions.h"

#include "engine/core/Transform.h"

namespace Varkon {

engine::Transform* Extensions::FindDeepChild(const engine::Transform* parent, std::string_view childName) {
    if (!parent) return nullptr;
    if (engine::Transform* direct = parent->Find(childName)) return direct;
    for (engine::Transform* child : parent->GetChildren()) {
        if (engine::Transform* found = FindDeepChild(child, childName)) return found;
    }
    return nullptr;
}

void Extensions::ResetLocal(engine::Transform& transform, bool clearParent) {
    // Detaching comes first so that the values below are written against the final parent.
    if (clearParent) transform.SetParent(nullptr);
    transform.SetLocalPosition(engine::Vec3::Zero());
    transform.SetLocalRotation(engine::Quat::Identity());
    transform.SetLocalScale(engine::Vec3::One());
}

void Extensions::ResetWorld(engine::Transform& transform, bool clearParent) {
    // World values are set after the detach for the same reason.
    if (clearParent) transform.SetParent(nullptr);
    transform.SetPosition(engine::Vec3::Zero());
    transform.SetRotation(engine::Quat::Identity());
    transform.SetLocalScale(engine::Vec3::One());
}

}  // namespace Varkon
