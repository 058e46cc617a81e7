#include "engine/physics/MoverSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

float MoverCapsule::BottomOffset() const {
    const float r = std::max(radius, 1e-4f);
    return std::max(height * 0.5f, r) + skinWidth;
}

namespace {

Vec3 Horizontal(Vec3 v) { return {v.x, 0.0f, v.z}; }

// The motion along the first plane that leaves every other plane; zero in a corner.
Vec3 ClipToPlanes(Vec3 motion, const Vec3* planes, int count) {
    for (int i = count - 1; i >= 0; --i) {
        const Vec3 along = Vec3::ProjectOnPlane(motion, planes[i]);
        bool clear = true;
        for (int j = 0; j < count && clear; ++j) {
            if (j != i && Vec3::Dot(along, planes[j]) < -1e-6f) clear = false;
        }
        if (clear) return along;
    }
    return Vec3::Zero();
}

// One move, worked out on the capsule's centre (see SolveMove).
class MoveSolver {
public:
    MoveSolver(const MoverCapsule& capsule, const MoverSettings& settings, MoverQueries& queries, MoverHits& hits)
        : m_Settings(settings),
          m_Queries(queries),
          m_Hits(hits),
          m_GroundCos(std::cos(Mathf::Clamp(capsule.slopeLimit, 0.0f, 180.0f) * Mathf::Deg2Rad)),
          m_StepOffset(capsule.stepOffset),
          m_BottomOffset(capsule.BottomOffset()),
          m_HalfSkin(capsule.skinWidth * 0.5f) {}

    CollisionFlags Run(Vec3& centre, Vec3 motion, bool wasGrounded) {
        CollisionFlags flags;
        Depenetrate(centre);
        const Vec3 horizontal = Horizontal(motion);
        const float vertical = motion.y;
        if (vertical > 0.0f) {
            bool ceiling = false;
            MoveUp(centre, vertical, ceiling);
            if (ceiling) flags |= CollisionFlags::Above;
        }

        const int flatMark = m_Hits.count;
        Vec3 result = centre;
        float lowest = 0.0f;
        bool sides = SlideSideways(result, horizontal, &lowest);
        bool grounded = false;
        // Lifting only helps past something touched within a step of the capsule's bottom: a wall
        // met higher up is as much in the way of the lifted capsule.
        const float bottom = centre.y - m_BottomOffset;
        const bool stepped = sides && wasGrounded && vertical <= 0.0f && m_StepOffset > m_Settings.minMove &&
                             lowest - bottom <= m_StepOffset + 1e-3f &&
                             StepOver(centre, horizontal, vertical, flatMark, result, sides);
        if (stepped) {
            grounded = true;
        } else {
            bool steep = false;
            grounded = MoveDown(result, std::max(0.0f, -vertical), false, steep, nullptr);
            sides = sides || steep;
        }
        centre = result;
        if (sides) flags |= CollisionFlags::Sides;
        if (grounded) flags |= CollisionFlags::Below;
        return flags;
    }

private:
    // The second attempt, lifted by the step offset from `centre`. It is kept (in `result`, with
    // whether it was blocked in `sides`, and only its own hits) when it got further than the flat
    // attempt already in `result` and lands on ground a step may reach; otherwise its hits go.
    bool StepOver(Vec3 centre, Vec3 horizontal, float vertical, int flatMark, Vec3& result, bool& sides) {
        const int stepMark = m_Hits.count;
        Vec3 over = centre;
        bool ceiling = false;
        const float lift = MoveUp(over, m_StepOffset, ceiling);
        if (lift > m_Settings.minMove) {
            const bool overBlocked = SlideSideways(over, horizontal, nullptr);
            const float flatProgress = Horizontal(result - centre).SqrMagnitude();
            const float overProgress = Horizontal(over - centre).SqrMagnitude();
            if (overProgress > flatProgress + m_Settings.minMove * m_Settings.minMove) {
                bool steep = false;
                MoverContact ground;
                if (MoveDown(over, lift + std::max(0.0f, -vertical), true, steep, &ground) &&
                    StepLandingAllowed(ground, centre.y - m_BottomOffset)) {
                    result = over;
                    sides = overBlocked;
                    DropHits(flatMark, stepMark);
                    return true;
                }
            }
        }
        DropHits(stepMark, m_Hits.count);
        return false;
    }

    void Record(const MoverContact& h, Vec3 motion) {
        if (m_Hits.count >= m_Settings.maxHits) return;
        const float length = motion.Magnitude();
        m_Hits.items[static_cast<size_t>(m_Hits.count++)] = {
            h.collider, h.point, h.normal, length > 0.0f ? motion / length : Vec3::Zero(), length * h.fraction};
    }

    // Forgets hits [from, to): they belonged to an attempt that was not taken.
    void DropHits(int from, int to) {
        std::copy(m_Hits.items.begin() + to, m_Hits.items.begin() + m_Hits.count, m_Hits.items.begin() + from);
        m_Hits.count -= to - from;
    }

    // Pushes the capsule out of whatever it sinks into deeper than half the skin (something moved
    // into it, or it was placed there).
    void Depenetrate(Vec3& centre) {
        for (int i = 0; i < m_Settings.depenetrationIterations; ++i) {
            const MoverOverlap overlap = m_Queries.Overlap(centre);
            if (overlap.distance >= 0.0f || overlap.push.IsZero()) return;
            centre += overlap.push * (m_HalfSkin - overlap.distance + m_Settings.contactOffset);
        }
    }

    // Straight up; returns the distance risen.
    float MoveUp(Vec3& centre, float distance, bool& ceiling) {
        const Vec3 motion = Vec3::Up() * distance;
        const MoverContact h = m_Queries.Sweep(centre, centre + motion);
        if (!h.hit) {
            centre += motion;
            return distance;
        }
        ceiling = true;
        Record(h, motion);
        const float risen = std::max(0.0f, distance * h.fraction - m_Settings.contactOffset);
        centre += Vec3::Up() * risen;
        return risen;
    }

    // Horizontal collide-and-slide. Every surface met sideways counts as a wall: slopes are
    // climbed by the step lift and the downward pass, never by sliding up them. Returns whether
    // anything was in the way, and the height of the lowest contact.
    bool SlideSideways(Vec3& centre, Vec3 motion, float* lowest) {
        std::array<Vec3, MoverSettings::MaxIterations> planes;
        int planeCount = 0;
        bool blocked = false;
        Vec3 remaining = motion;
        for (int i = 0; i < m_Settings.sideIterations; ++i) {
            if (remaining.SqrMagnitude() < m_Settings.minMove * m_Settings.minMove) break;
            const MoverContact h = m_Queries.Sweep(centre, centre + remaining);
            if (!h.hit) {
                centre += remaining;
                break;
            }
            if (lowest) *lowest = blocked ? std::min(*lowest, h.point.y) : h.point.y;
            blocked = true;
            Record(h, remaining);
            centre += remaining * h.fraction;
            Vec3 wall = Horizontal(h.normal);
            const float length = wall.Magnitude();
            if (length < 1e-3f) break;
            wall /= length;
            centre += wall * m_Settings.contactOffset;
            const Vec3 left = remaining * (1.0f - h.fraction);
            planes[static_cast<size_t>(planeCount++)] = wall;
            remaining = ClipToPlanes(left, planes.data(), planeCount);
            if (Vec3::Dot(remaining, motion) <= 0.0f) break;
        }
        return blocked;
    }

    // Downwards until the ground. Steep surfaces met on the way are slid down (or, for a lifted
    // step attempt, end it). Returns whether it stands on walkable ground.
    bool MoveDown(Vec3& centre, float distance, bool stepAttempt, bool& steep, MoverContact* ground) {
        Vec3 remaining = Vec3::Down() * distance;
        Vec3 lastSteep;
        for (int i = 0; i < m_Settings.downIterations; ++i) {
            if (remaining.SqrMagnitude() < m_Settings.minMove * m_Settings.minMove) break;
            const MoverContact h = m_Queries.Sweep(centre, centre + remaining);
            if (!h.hit) {
                centre += remaining;
                break;
            }
            Record(h, remaining);
            centre += remaining * h.fraction;
            if (IsGround(h, centre.y + h.normal.y * m_Settings.contactOffset - m_BottomOffset)) {
                LeaveGround(centre, h.normal);
                if (ground) *ground = h;
                return true;
            }
            centre += h.normal * m_Settings.contactOffset;
            steep = true;
            if (stepAttempt) return false;
            remaining = Vec3::ProjectOnPlane(remaining * (1.0f - h.fraction), h.normal);
            if (!lastSteep.IsZero() && Vec3::Dot(remaining, lastSteep) < 0.0f) {
                // Between two steep faces: only their crease is left.
                const Vec3 crease = Vec3::Cross(lastSteep, h.normal).Normalized();
                remaining = crease * Vec3::Dot(remaining, crease);
            }
            if (remaining.y > -m_Settings.minMove) break;
            lastSteep = h.normal;
        }
        return false;
    }

    // Lifts the capsule off the ground it came down on by the contact offset (measured along the
    // normal). Off a walkable face it rises straight up: stepping back along a slope's normal
    // would carry it a little downhill at every move, so a player standing on a ramp would creep
    // down it. Off a rim it steps back along the normal, away from the edge.
    void LeaveGround(Vec3& centre, Vec3 normal) const {
        if (Walkable(normal)) {
            centre.y += m_Settings.contactOffset / std::max(normal.y, 0.1f);
        } else {
            centre += normal * m_Settings.contactOffset;
        }
    }

    bool Walkable(Vec3 normal) const { return normal.y >= m_GroundCos - 1e-4f && normal.y > 1e-3f; }

    // Walkable by the contact normal; or an edge (the capsule's rounded bottom on the rim of a
    // step) no higher above the capsule's bottom than a step, with walkable ground beyond it.
    // A rim touched higher up is a wall: the capsule slides off it rather than hanging on it.
    bool IsGround(const MoverContact& h, float bottom) {
        if (Walkable(h.normal)) return true;
        if (h.point.y - bottom > m_StepOffset + 1e-3f) return false;
        Vec3 face;
        return FaceBeyond(h, face) && Walkable(face);
    }

    // The normal of the surface a little past the contact point, away from the capsule's axis:
    // the top of a step whose rim the capsule touches, or the slope itself.
    bool FaceBeyond(const MoverContact& h, Vec3& face) {
        if (h.normal.y <= 1e-3f) return false;
        const Vec3 away = Horizontal(h.normal);
        const Vec3 inward = away.SqrMagnitude() > 1e-8f ? -away.Normalized() * 0.02f : Vec3::Zero();
        const Vec3 from = h.point + inward + Vec3::Up() * 0.05f;
        const Vec3 to = h.point + inward + Vec3::Down() * 0.05f;
        return m_Queries.Ray(from, to, face);
    }

    // A lifted attempt may land no higher than the step offset above where the capsule's bottom
    // started, unless it lands on the face of a walkable slope (fast walking up a ramp), which is
    // no step at all. The rounded bottom resting on a higher rim is refused.
    bool StepLandingAllowed(const MoverContact& ground, float startBottom) {
        if (ground.point.y - startBottom <= m_StepOffset + 1e-3f) return true;
        Vec3 face;
        return Walkable(ground.normal) && FaceBeyond(ground, face) && Vec3::Dot(face, ground.normal) > 0.999f;
    }

    const MoverSettings m_Settings;
    MoverQueries& m_Queries;
    MoverHits& m_Hits;
    float m_GroundCos;
    float m_StepOffset;
    float m_BottomOffset;  // from the centre down to the swept capsule's lowest point
    float m_HalfSkin;
};

}  // namespace

MoveResult SolveMove(const MoveRequest& request, MoverQueries& queries, MoverHits& hits,
                     const MoverSettings& settings) {
    hits.count = 0;
    MoveSolver solver(request.capsule, settings.Clamped(), queries, hits);
    MoveResult result;
    result.centre = request.centre;
    result.flags = solver.Run(result.centre, request.displacement, request.grounded);
    result.displacement = result.centre - request.centre;
    return result;
}

}  // namespace engine
