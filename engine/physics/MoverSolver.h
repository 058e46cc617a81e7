#pragma once

#include <array>

#include "engine/core/Vec3.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/physics/MoverSettings.h"

namespace engine {

class Collider;

// The character mover's capsule and limits as the move solver reads them: upright along world Y
// around its centre. CharacterController's setters keep them in range.
struct MoverCapsule {
    float height = 2.0f;       // metres, caps included; below twice the radius it is a sphere
    float radius = 0.5f;       // metres; below 1e-4 counts as 1e-4
    float skinWidth = 0.08f;   // metres kept between the capsule and what it touches
    float slopeLimit = 45.0f;  // degrees, 0 ... 180: steeper surfaces are walls, not ground
    float stepOffset = 0.3f;   // metres: the highest step climbed without a jump

    // From the centre down to the lowest point of the capsule grown by the skin.
    float BottomOffset() const;
};

// Where a sweep first touched a surface.
struct MoverContact {
    bool hit = false;
    float fraction = 1.0f;  // of the sweep, 0 ... 1, at which it touched
    Vec3 point;             // the touching point, on the surface
    Vec3 normal;            // unit, facing against the sweep
    Collider* collider = nullptr;  // what was touched, passed on to the hit reports
};

// The deepest overlap of the capsule at one place.
struct MoverOverlap {
    float distance = 0.0f;  // signed: below 0 when sunk in
    Vec3 push;              // unit direction out of it; zero when nothing overlaps
};

// What the move solver asks of the world. CharacterController answers with Bullet sweeps; a test
// can answer from hand-made planes.
class MoverQueries {
public:
    // The first surface the capsule grown by the skin width touches while its centre moves from
    // `from` to `to`. A surface it starts inside is not reported.
    virtual MoverContact Sweep(Vec3 from, Vec3 to) = 0;
    // The deepest overlap of the capsule grown by half the skin width, centred at `centre`.
    virtual MoverOverlap Overlap(Vec3 centre) = 0;
    // The unit normal of the nearest surface on the segment from `from` to `to`; false for none.
    virtual bool Ray(Vec3 from, Vec3 to, Vec3& normal) = 0;

protected:
    ~MoverQueries() = default;
};

// A surface touched on the path a move took, for the hit hooks.
struct MoverHit {
    Collider* collider = nullptr;
    Vec3 point, normal;
    Vec3 direction;       // unit direction of the motion that met it
    float length = 0.0f;  // how far that motion went before it met it
};

// The hits of one move, in the order they were met.
struct MoverHits {
    std::array<MoverHit, MoverSettings::HitCapacity> items;
    int count = 0;
};

struct MoveRequest {
    Vec3 centre;            // of the capsule where the move starts
    Vec3 displacement;      // wanted, in metres (already scaled by the frame time)
    bool grounded = false;  // whether the last move ended on the ground: only then are steps climbed
    MoverCapsule capsule;
};

struct MoveResult {
    Vec3 centre;        // of the capsule where the move ends
    Vec3 displacement;  // what the capsule travelled: centre minus the start
    CollisionFlags flags;
};

// One move worked out on the capsule's centre: a push out of anything sunk into deeper than half
// the skin, an optional rise (Above on a ceiling), a sideways pass that slides along every
// surface met sideways as a wall (Sides), a downward pass to the ground (Below when the contact,
// or the face just beyond a rim no higher than a step, is within the slope limit; steep faces are
// slid down), and, when a grounded move was blocked low enough, a second attempt lifted by the
// step offset that is kept only if it got further and lands on walkable ground no higher than a
// step. `hits` is refilled with what the path taken touched. Everything it knows of the world
// comes through `queries`.
MoveResult SolveMove(const MoveRequest& request, MoverQueries& queries, MoverHits& hits,
                     const MoverSettings& settings = {});

}  // namespace engine
