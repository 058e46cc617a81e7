/*
 * Keeps local placement as the source of truth and derives world placement from it on demand.
 * Writes go to the local values and then through MarkChanged, which flags the subtree as stale and
 * tells the watchers; the next world read rebuilds the cache from the parent downwards. World
 * setters first convert their input into the parent's space. Hierarchy edits keep three things in
 * step: the parent's child list, the scene's root list and the scene that holds each object.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// The fallback covers a parent flattened to 0 on an axis, where no local scale could restore the
// world scale.
float SafeDivide(float a, float b, float fallback) { return b != 0.0f ? a / b : fallback; }

}  // namespace

Transform::Transform() = default;

Transform::~Transform() {
    // Watchers may outlive the transform, so each is unlinked here and then reads as watching
    // nothing. The next pointer is fetched before it is cleared.
    for (TransformWatcher* w = m_Watchers; w;) {
        TransformWatcher* next = w->m_Next;
        w->m_Transform = nullptr;
        w->m_Next = nullptr;
        w = next;
    }
}

void TransformWatcher::Watch(Transform* transform) {
    if (transform == m_Transform) return;
    if (m_Transform) {
        // Walks the links rather than the watchers, so removing the first one and removing one
        // further down are the same write.
        TransformWatcher** link = &m_Transform->m_Watchers;
        while (*link && *link != this) link = &(*link)->m_Next;
        RANGE_ASSERT(*link, "a watcher is missing from the watchers of the transform it watches");
        if (*link) *link = m_Next;
        m_Next = nullptr;
    }
    m_Transform = transform;
    if (transform) {
        m_Next = transform->m_Watchers;
        transform->m_Watchers = this;
    }
}

// Walks the whole subtree even where the cache is already stale, because change counts and
// watchers must register every change, not just the first since the last read.
void Transform::MarkChanged(bool reparented) {
    m_WorldDirty = true;
    ++m_ChangeCount;
    for (TransformWatcher* w = m_Watchers; w; w = w->m_Next) w->TransformChanged(reparented);
    for (Transform* child : m_Children) child->MarkChanged(reparented);
}

void Transform::UpdateWorldCache() const {
    // A clean cache implies clean ancestors: a transform is cleaned only after its parent, and
    // marking a parent marks its children. That is why this check need not look upwards.
    if (!m_WorldDirty) return;
    Mat4 local = Mat4::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    if (m_Parent) {
        m_Parent->UpdateWorldCache();
        m_LocalToWorld = m_Parent->m_LocalToWorld * local;
        // Normalized so that rounding does not build up along a deep chain of parents.
        m_WorldRotation = (m_Parent->m_WorldRotation * m_LocalRotation).Normalized();
        m_LossyScale = Vec3::Scale(m_Parent->m_LossyScale, m_LocalScale);
    } else {
        m_LocalToWorld = local;
        m_WorldRotation = m_LocalRotation;
        m_LossyScale = m_LocalScale;
    }
    m_WorldDirty = false;
}

const Mat4& Transform::LocalToWorldMatrix() const {
    UpdateWorldCache();
    return m_LocalToWorld;
}

Vec3 Transform::GetPosition() const { return LocalToWorldMatrix().GetTranslation(); }

Quat Transform::GetRotation() const {
    UpdateWorldCache();
    return m_WorldRotation;
}

Vec3 Transform::GetLossyScale() const {
    UpdateWorldCache();
    return m_LossyScale;
}

void Transform::SetPosition(Vec3 position) {
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quat rotation) {
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // world one.
    SetLocalRotation(m_Parent ? Quat::Inverse(m_Parent->GetRotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
    m_LocalPosition = m_Parent ? m_Parent->InverseTransformPoint(position) : position;
    m_LocalRotation = (m_Parent ? Quat::Inverse(m_Parent->GetRotation()) * rotation : rotation).Normalized();
    // Both values are written before a single mark, so watchers are told once and see the final
    // placement.
    MarkChanged();
}

void Transform::SetLocalPosition(Vec3 position) {
    m_LocalPosition = position;
    MarkChanged();
}

void Transform::SetLocalRotation(Quat rotation) {
    m_LocalRotation = rotation.Normalized();
    MarkChanged();
}

void Transform::SetLocalScale(Vec3 scale) {
    m_LocalScale = scale;
    MarkChanged();
}

Vec3 Transform::TransformVector(Vec3 vector) const { return LocalToWorldMatrix().MultiplyVector(vector); }
Vec3 Transform::TransformPoint(Vec3 point) const { return LocalToWorldMatrix().MultiplyPoint(point); }
Vec3 Transform::InverseTransformVector(Vec3 vector) const {
    return LocalToWorldMatrix().InverseAffine().MultiplyVector(vector);
}
Vec3 Transform::InverseTransformPoint(Vec3 point) const {
    return LocalToWorldMatrix().InverseAffine().MultiplyPoint(point);
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    Quat delta = Quat::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(m_LocalRotation * delta);
    } else {
        SetRotation(delta * GetRotation());
    }
}

void Transform::Translate(Vec3 offset, Space space) {
    // A Self offset is turned but not scaled: (0, 0, 2) moves two world units along the forward
    // axis whatever the scale.
    SetPosition(GetPosition() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
    Vec3 forward = worldPoint - GetPosition();
    // A target at the transform's own position gives no direction, so the rotation stays.
    if (forward.IsZero()) return;
    SetRotation(Quat::LookRotation(forward, worldUp));
}

Transform* Transform::GetRoot() const {
    const Transform* t = this;
    while (t->m_Parent) t = t->m_Parent;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at the transform itself, so it counts as its own child; SetParent relies on this to
    // refuse parenting an object under itself.
    for (const Transform* t = this; t; t = t->m_Parent) {
        if (t == ancestor) return true;
    }
    return false;
}

// Leaves m_Parent as it was. SetSiblingIndex needs that to put the transform back under the same
// parent; other callers set it afterwards.
void Transform::RemoveFromParentList() {
    if (m_Parent) {
        auto& siblings = m_Parent->m_Children;
        auto it = std::find(siblings.begin(), siblings.end(), this);
        RANGE_ASSERT(it != siblings.end(), "a transform is missing from its parent's children");
        if (it != siblings.end()) siblings.erase(it);
    } else if (GameObject* go = GetGameObject(); go && go->GetScene()) {
        go->GetScene()->RemoveRoot(go);
    }
}

void Transform::DetachDying(LifecycleKey) {
    if (!m_Parent) {
        GetGameObject()->GetScene()->RemoveRoot(GetGameObject());
    } else if (m_Parent->IsAlive()) {
        RemoveFromParentList();
        m_Parent = nullptr;
    }
}

void Transform::MoveSubtreeToScene(Scene* scene) {
    GameObject* go = GetGameObject();
    // Stops without visiting the children, which relies on a subtree sharing one scene.
    if (go->m_Scene == scene) return;
    scene->Adopt(go->m_Scene->Release(go));
    go->m_Scene = scene;
    for (Transform* child : m_Children) child->MoveSubtreeToScene(scene);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent) return;
    GameObject* go = GetGameObject();
    if (parent && parent->IsChildOf(this)) {
        Log::Error(go, "'{0}' cannot be parented under itself or one of its descendants.", go->GetName());
        return;
    }
    // World values and the active state must be read before relinking; afterwards a stale cache
    // would be rebuilt against the new parent.
    Vec3 worldPosition = GetPosition();
    Quat worldRotation = GetRotation();
    Vec3 worldScale = GetLossyScale();
    bool wasActive = go->IsActiveInHierarchy();

    // Must come before m_Parent and the scene change, since both decide which list the transform
    // is taken out of.
    RemoveFromParentList();
    m_Parent = parent;
    if (parent) {
        MoveSubtreeToScene(parent->GetGameObject()->GetScene());
        parent->m_Children.push_back(this);
    } else {
        go->GetScene()->AddRoot(go);
    }

    if (worldPositionStays) {
        if (parent) {
            Vec3 parentScale = parent->GetLossyScale();
            m_LocalPosition = parent->InverseTransformPoint(worldPosition);
            m_LocalRotation = (Quat::Inverse(parent->GetRotation()) * worldRotation).Normalized();
            // World scale 6 under a parent of scale 2 gives local scale 3; under a parent of scale
            // 0 the old local value stays.
            m_LocalScale = {SafeDivide(worldScale.x, parentScale.x, m_LocalScale.x),
                            SafeDivide(worldScale.y, parentScale.y, m_LocalScale.y),
                            SafeDivide(worldScale.z, parentScale.z, m_LocalScale.z)};
        } else {
            m_LocalPosition = worldPosition;
            m_LocalRotation = worldRotation;
            m_LocalScale = worldScale;
        }
    }
    // Marked only once the links and local values are final, so a watcher that reads the transform
    // gets its new placement.
    MarkChanged(/*reparented=*/true);
    go->RefreshActiveInHierarchy();
    Lifecycle::HierarchyChanged();
    Lifecycle::ActiveChanged(go, wasActive);
}

// Takes one path part per pass: "A/B" finds child A, then B under it. Among children of the same
// name only the first is followed, with no return to the others if the rest of the path fails
// there. A trailing slash is ignored, and an empty name gives nullptr.
Transform* Transform::Find(std::string_view name) const {
    const Transform* current = this;
    while (current && !name.empty()) {
        size_t slash = name.find('/');
        std::string_view part = name.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_Children) {
            if (child->GetGameObject()->GetName() == part) {
                next = child;
                break;
            }
        }
        current = next;
        name = slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

size_t Transform::GetSiblingIndex() const {
    if (m_Parent) {
        auto& siblings = m_Parent->m_Children;
        auto it = std::find(siblings.begin(), siblings.end(), this);
        RANGE_ASSERT(it != siblings.end(), "a transform is missing from its parent's children");
        return static_cast<size_t>(it - siblings.begin());
    }
    GameObject* go = GetGameObject();
    return go->GetScene()->RootIndex(go);
}

void Transform::SetSiblingIndex(size_t index) {
    GameObject* go = GetGameObject();
    if (m_Parent) {
        RemoveFromParentList();
        auto& siblings = m_Parent->m_Children;
        // The limit is the list without this transform, so the index is its final position: in A,
        // B, C, moving A to 2 inserts it after B and C, and 9 is cut to 2.
        index = std::min(index, siblings.size());
        siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
    } else {
        Scene* scene = go->GetScene();
        scene->RemoveRoot(go);
        scene->AddRoot(go, index);
    }
    // Order among siblings does not affect world placement, so nothing is marked as changed.
    Lifecycle::HierarchyChanged();
}

void Transform::SetAsLastSibling() {
    size_t count = m_Parent ? m_Parent->m_Children.size() : GetGameObject()->GetScene()->GetRootGameObjects().size();
    // The count includes this transform, so the last position is one less.
    SetSiblingIndex(count == 0 ? 0 : count - 1);
}

}  // namespace engine
