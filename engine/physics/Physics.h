#pragma once

#include <limits>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Ray.h"
#include "engine/core/Vec3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class ProjectSettings;

// Whether a query reports trigger colliders; UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Scene queries and global settings of the physics world. Queries see transforms written by code
// earlier in the same frame. Without an installed PhysicsSystem every query reports nothing.
class Physics {
public:
    static constexpr float DefaultMaxDistance = std::numeric_limits<float>::infinity();

    // Gravity, the trigger default and the ignored layer pairs of the project settings.
    static void ApplySettings(const ProjectSettings& settings);

    static Vec3 gravity();
    static void SetGravity(Vec3 gravity);
    // Default true: queries using UseGlobal report triggers.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Collision matrix between layers 0-31 (all pairs collide by default).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Contacts and trigger reports between two colliders. For a body made of several colliders
    // the pair is filtered as a whole: the body stops touching the other collider.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);

    // Closest hit along the ray (the direction need not be unit length). A solid shape the ray
    // starts inside is not reported; triangle meshes are hit from either side. Distances beyond
    // 100 km are cut to it.
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = DefaultMaxDistance,
                        LayerMask mask = LayerMask::DefaultQueries(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = DefaultMaxDistance,
                        LayerMask mask = LayerMask::DefaultQueries(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = DefaultMaxDistance,
                        LayerMask mask = LayerMask::DefaultQueries(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Closest hit on the segment from start to end.
    static bool Linecast(Vec3 start, Vec3 end, LayerMask mask = LayerMask::DefaultQueries(),
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(Vec3 start, Vec3 end, RaycastHit& hit, LayerMask mask = LayerMask::DefaultQueries(),
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Closest hit of a sphere swept along the direction; distance is how far its centre travelled.
    // A collider the sphere overlaps at its start is not reported.
    static bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                           float maxDistance = DefaultMaxDistance, LayerMask mask = LayerMask::DefaultQueries(),
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = DefaultMaxDistance,
                           LayerMask mask = LayerMask::DefaultQueries(),
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching or inside the sphere, each once, in the order found. `results` is
    // cleared first; returns its size.
    static int OverlapSphere(Vec3 position, float radius, std::vector<Collider*>& results,
                             LayerMask mask = LayerMask::DefaultQueries(),
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Brings the physics world up to date with transforms written by code (queries and steps do
    // this on their own).
    static void SyncTransforms();
};

}  // namespace engine
