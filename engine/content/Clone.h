#pragma once

#include <utility>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

class GameObject;
class Object;
class Scene;
class Transform;
struct FieldType;

// Source object -> its clone, for every object, transform and component of a cloned hierarchy.
class CloneMap {
public:
    void Clear() { m_Pairs.clear(); }
    void Reserve(size_t n) { m_Pairs.reserve(n); }
    void Add(const Object* source, Object* clone) { m_Pairs.emplace_back(source, clone); }
    // Call once every pair is in, before Find.
    void Seal();
    Object* Find(const Object* source) const;

private:
    std::vector<std::pair<const Object*, Object*>> m_Pairs;
};

// The work behind Instantiate. `scene` receives the clone (the parent's scene when a parent is
// given); position and rotation, when given, are world values. Fills `map`.
GameObject* CloneHierarchy(const GameObject* source, Scene* scene, Transform* parent, const Vec3* position,
                           const Quat* rotation, CloneMap& map);

// Moves every reference held by the value at `address` that `map` knows to the clone.
void RemapReferences(const FieldType& type, void* address, const CloneMap& map);

}  // namespace engine
