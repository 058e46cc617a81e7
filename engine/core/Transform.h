#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Mat4.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

enum class Space { World, Self };

class Transform;

// Something that mirrors one transform outside the hierarchy (a physics shape): told of every
// change of the transform's world placement, its own writes and its ancestors', and whether the
// change came with a new parent for it or an ancestor. Watching costs a transform nothing per
// change while no one watches it. A watcher must not stop watching from inside the call.
class TransformWatcher {
public:
    TransformWatcher() = default;
    TransformWatcher(const TransformWatcher&) = delete;
    TransformWatcher& operator=(const TransformWatcher&) = delete;
    virtual ~TransformWatcher() { Unwatch(); }

    virtual void TransformChanged(bool reparented) = 0;

    // Watches `transform` (nullptr: none) instead of the one watched so far.
    void Watch(Transform* transform);
    void Unwatch() { Watch(nullptr); }
    Transform* Watched() const { return m_Transform; }

private:
    friend class Transform;
    Transform* m_Transform = nullptr;
    TransformWatcher* m_Next = nullptr;
};

// Position, rotation and scale of a GameObject, and its place in the hierarchy. Every GameObject
// has exactly one, created with it. World values are cached and recomputed after a change.
class Transform final : public Component {
public:
    Transform();
    ~Transform() override;

    // World placement.
    Vec3 GetPosition() const;
    void SetPosition(Vec3 position);
    Quat GetRotation() const;
    void SetRotation(Quat rotation);
    void SetPositionAndRotation(Vec3 position, Quat rotation);
    // World Euler angles, each in [0, 360).
    Vec3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(Vec3 euler) { SetRotation(Quat::Euler(euler)); }
    // Approximate world scale (exact without skew from rotated, non-uniformly scaled parents).
    Vec3 GetLossyScale() const;

    // Local placement, relative to the parent.
    Vec3 GetLocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vec3 position);
    Quat GetLocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quat rotation);
    // Local Euler angles, each in [0, 360).
    Vec3 GetLocalEulerAngles() const { return m_LocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 euler) { SetLocalRotation(Quat::Euler(euler)); }
    Vec3 GetLocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vec3 scale);

    // World axes of this transform.
    Vec3 Forward() const { return GetRotation() * Vec3::Forward(); }
    Vec3 Up() const { return GetRotation() * Vec3::Up(); }
    Vec3 Right() const { return GetRotation() * Vec3::Right(); }
    // Turns the transform so that its forward axis points along `forward`.
    void SetForward(Vec3 forward) { SetRotation(Quat::LookRotation(forward)); }

    // Local to world: a direction turns only; a vector turns and scales; a point also moves.
    Vec3 TransformDirection(Vec3 direction) const { return GetRotation() * direction; }
    Vec3 TransformVector(Vec3 vector) const;
    Vec3 TransformPoint(Vec3 point) const;
    // World to local.
    Vec3 InverseTransformDirection(Vec3 direction) const { return Quat::Inverse(GetRotation()) * direction; }
    Vec3 InverseTransformVector(Vec3 vector) const;
    Vec3 InverseTransformPoint(Vec3 point) const;

    const Mat4& LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const { return LocalToWorldMatrix().InverseAffine(); }

    // Rotates by Euler angles (z, then x, then y) in the object's own frame or in world space.
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void Translate(Vec3 offset, Space space = Space::Self);
    void LookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::Up());

    // Hierarchy.
    Transform* GetParent() const { return m_Parent; }
    Transform* GetRoot() const;
    // Re-parents; with worldPositionStays the world placement is kept, otherwise the local
    // values are. nullptr moves the object to the root of its scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform* ancestor) const;
    size_t GetChildCount() const { return m_Children.size(); }
    Transform* GetChild(size_t index) const { return index < m_Children.size() ? m_Children[index] : nullptr; }
    const std::vector<Transform*>& GetChildren() const { return m_Children; }
    // A direct child by name, or a path of names separated by '/'. nullptr when absent.
    Transform* Find(std::string_view name) const;
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Counts every change of this transform's world placement (its own writes and its ancestors').
    // Systems that mirror transforms (physics, rendering) compare it with the value they saw last;
    // a TransformWatcher is told of each change as it happens.
    uint32_t GetChangeCount() const { return m_ChangeCount; }

    // For the lifecycle, ahead of freeing a dying object: a root leaves its scene's roots, a child
    // leaves a parent that stays (one that dies with it keeps it).
    void DetachDying(LifecycleKey);

private:
    friend class SceneManager;
    friend class TransformWatcher;

    void MarkChanged(bool reparented = false);
    void UpdateWorldCache() const;
    void RemoveFromParentList();
    // Used when objects change scene along with their new parent.
    void MoveSubtreeToScene(Scene* scene);

    Vec3 m_LocalPosition;
    Quat m_LocalRotation;
    Vec3 m_LocalScale{1.0f, 1.0f, 1.0f};
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;

    mutable Mat4 m_LocalToWorld;
    mutable Quat m_WorldRotation;
    mutable Vec3 m_LossyScale{1.0f, 1.0f, 1.0f};
    mutable bool m_WorldDirty = true;
    uint32_t m_ChangeCount = 0;
    TransformWatcher* m_Watchers = nullptr;  // a list through TransformWatcher::m_Next
};

}  // namespace engine
