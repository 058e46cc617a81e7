// The mover's solve step on its own: hand-made faces answer its sweeps, overlaps and rays, so no
// physics world is involved.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/physics/MoverSolver.h"

namespace engine {
namespace {

constexpr float Dt = 1.0f / 60.0f;
constexpr float Gravity = 20.0f;
constexpr float Walk = 2.5f;

// A flat rectangle spanning centre ± u ± v, solid from both sides (as a triangle mesh's faces).
struct Face {
    Vec3 centre, u, v;

    Vec3 Normal() const { return Vec3::Cross(u, v).Normalized(); }
    Vec3 Closest(Vec3 p) const {
        const float s = std::clamp(Vec3::Dot(p - centre, u) / u.SqrMagnitude(), -1.0f, 1.0f);
        const float t = std::clamp(Vec3::Dot(p - centre, v) / v.SqrMagnitude(), -1.0f, 1.0f);
        return centre + u * s + v * t;
    }
};

// The ground, its top at height y.
Face Floor(float y = 0.0f) { return {{0.0f, y, 0.0f}, {20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 20.0f}}; }
// A wall 3 m high across x at `z`, or across z at `x`.
Face WallAcrossX(float z) { return {{0.0f, 1.5f, z}, {10.0f, 0.0f, 0.0f}, {0.0f, 1.5f, 0.0f}}; }
Face WallAcrossZ(float x) { return {{x, 1.5f, 0.0f}, {0.0f, 1.5f, 0.0f}, {0.0f, 0.0f, 10.0f}}; }

// Where x in [0, 1] brings a convex f lowest (a golden-section search).
template <class F>
float ArgMin(F f) {
    constexpr float Ratio = 0.618034f;
    float lo = 0.0f, hi = 1.0f;
    float a = hi - Ratio * (hi - lo), b = lo + Ratio * (hi - lo);
    float fa = f(a), fb = f(b);
    for (int i = 0; i < 40; ++i) {
        if (fa <= fb) {
            hi = b, b = a, fb = fa;
            a = hi - Ratio * (hi - lo), fa = f(a);
        } else {
            lo = a, a = b, fa = fb;
            b = lo + Ratio * (hi - lo), fb = f(b);
        }
    }
    return 0.5f * (lo + hi);
}

// Answers the solver from faces the way the physics world answers for an upright capsule: the
// swept capsule is grown by the skin, the overlap probe by half of it.
class Faces final : public MoverQueries {
public:
    Faces(std::vector<Face> faces, const MoverCapsule& capsule) : m_Faces(std::move(faces)) {
        const float radius = std::max(capsule.radius, 1e-4f);
        m_Half = 0.5f * std::max(capsule.height - 2.0f * radius, 0.0f);
        m_SweepRadius = radius + capsule.skinWidth;
        m_ProbeRadius = radius + capsule.skinWidth * 0.5f;
    }

    MoverContact Sweep(Vec3 from, Vec3 to) override {
        MoverContact best;
        for (const Face& face : m_Faces) {
            if (OutOfReach(face, from, to)) continue;
            const auto gap = [&](float s) { return Nearest(from + (to - from) * s, face).distance - m_SweepRadius; };
            if (gap(0.0f) < -1e-4f) continue;  // started inside it
            float hi = ArgMin(gap);
            if (gap(hi) > 0.0f) continue;
            float lo = 0.0f;
            for (int i = 0; i < 30; ++i) {
                const float mid = 0.5f * (lo + hi);
                (gap(mid) > 0.0f ? lo : hi) = mid;
            }
            if (best.hit && lo >= best.fraction) continue;
            const Closest c = Nearest(from + (to - from) * lo, face);
            best = {true, lo, c.onFace, (c.onAxis - c.onFace).Normalized(), nullptr};
        }
        return best;
    }

    MoverOverlap Overlap(Vec3 centre) override {
        MoverOverlap deepest;
        for (const Face& face : m_Faces) {
            const Closest c = Nearest(centre, face);
            const float distance = c.distance - m_ProbeRadius;
            if (distance >= deepest.distance) continue;
            deepest.distance = distance;
            deepest.push = (c.onAxis - c.onFace).Normalized();
        }
        return deepest;
    }

    bool Ray(Vec3 from, Vec3 to, Vec3& normal) override {
        float nearest = 2.0f;
        for (const Face& face : m_Faces) {
            const Vec3 n = face.Normal();
            const float along = Vec3::Dot(to - from, n);
            if (std::fabs(along) < 1e-9f) continue;
            const float t = Vec3::Dot(face.centre - from, n) / along;
            const Vec3 at = from + (to - from) * t;
            if (t < 0.0f || t > 1.0f || t >= nearest || Vec3::SqrDistance(face.Closest(at), at) > 1e-8f) continue;
            nearest = t;
            normal = along < 0.0f ? n : -n;
        }
        return nearest <= 1.0f;
    }

private:
    struct Closest {
        float distance;
        Vec3 onAxis, onFace;
    };

    // Whether the capsule moving from `from` to `to` stays clear of the face's bounding sphere.
    bool OutOfReach(const Face& face, Vec3 from, Vec3 to) const {
        const Vec3 path = to - from;
        const float length2 = path.SqrMagnitude();
        const float along = length2 > 0.0f ? Vec3::Dot(face.centre - from, path) / length2 : 0.0f;
        const Vec3 nearest = from + path * std::clamp(along, 0.0f, 1.0f);
        const float reach = face.u.Magnitude() + face.v.Magnitude() + m_Half + m_SweepRadius;
        return Vec3::Distance(nearest, face.centre) > reach + 0.01f;
    }

    // The closest points of the capsule's axis (centred at `centre`) and a face.
    Closest Nearest(Vec3 centre, const Face& face) const {
        const Vec3 top = centre + Vec3::Up() * m_Half, bottom = centre - Vec3::Up() * m_Half;
        const auto axis = [&](float s) { return bottom + (top - bottom) * s; };
        const float s = ArgMin([&](float k) { return Vec3::Distance(axis(k), face.Closest(axis(k))); });
        const Vec3 onAxis = axis(s), onFace = face.Closest(onAxis);
        return {Vec3::Distance(onAxis, onFace), onAxis, onFace};
    }

    std::vector<Face> m_Faces;
    float m_Half = 0.0f;
    float m_SweepRadius = 0.0f;
    float m_ProbeRadius = 0.0f;
};

// A 2 m tall, 0.5 m radius capsule with the controller's defaults, moved frame by frame the way
// the player's movement moves it: a constant downward push while grounded, gravity in the air.
struct Mover {
    explicit Mover(std::vector<Face> faces, MoverCapsule shape = {}) : capsule(shape), world(std::move(faces), shape) {}

    // The centre of the capsule standing on ground at height y.
    Vec3 Standing(float x, float z, float y = 0.0f) const { return {x, y + capsule.BottomOffset() + 0.001f, z}; }

    MoveResult Move(Vec3 displacement) {
        const MoveResult result = SolveMove({centre, displacement, grounded, capsule}, world, hits, settings);
        centre = result.centre;
        grounded = result.flags.Has(CollisionFlags::Below);
        return result;
    }
    CollisionFlags Frames(Vec3 velocity, int count) {
        CollisionFlags last;
        for (int i = 0; i < count; ++i) {
            Vec3 motion = velocity * Dt;
            m_Fall = grounded ? 0.0f : m_Fall - Gravity * Dt;
            motion.y = grounded ? -1.0f : m_Fall * Dt;
            last = Move(motion).flags;
        }
        return last;
    }

    MoverCapsule capsule;
    MoverSettings settings;
    Faces world;
    Vec3 centre;
    bool grounded = true;
    MoverHits hits;

private:
    float m_Fall = 0.0f;
};

// The default settings with one of them changed.
template <class T>
MoverSettings With(T MoverSettings::*field, T value) {
    MoverSettings settings;
    settings.*field = value;
    return settings;
}

std::string Describe(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

}  // namespace

// Two walls meeting at 90 degrees, at x = 2 and z = 2: the capsule (0.58 m with its skin) stops
// 0.581 m short of each. Moves into one wall slide along it; a move that reaches the other one
// along the first stops in the corner.
TEST(MoverSolver, StopsInAWallCornerSlidingAlongEachWall) {
    constexpr float Stop = 2.0f - 0.58f - 0.001f;
    struct Case {
        const char* name;
        Vec3 move;
        float x, z;
        bool sides;
    };
    const Case cases[] = {
        {"into the corner", {3.0f, -1.0f, 3.0f}, Stop, Stop, true},
        {"along the x wall", {3.0f, -1.0f, 1.0f}, Stop, 1.0f, true},
        {"along the z wall", {1.0f, -1.0f, 3.0f}, 1.0f, Stop, true},
        {"along the x wall into the corner", {3.0f, -1.0f, 2.5f}, Stop, Stop, true},
        {"away from both", {-1.0f, -1.0f, -1.5f}, -1.0f, -1.5f, false},
    };
    for (const Case& c : cases) {
        Mover mover({Floor(), WallAcrossZ(2.0f), WallAcrossX(2.0f)});
        const Vec3 start = mover.centre = mover.Standing(0.0f, 0.0f);
        const MoveResult result = mover.Move(c.move);
        EXPECT_NEAR(result.centre.x, c.x, 1e-3f) << c.name;
        EXPECT_NEAR(result.centre.z, c.z, 1e-3f) << c.name;
        EXPECT_NEAR(result.centre.y, start.y, 1e-3f) << c.name << ": stays on the ground";
        EXPECT_TRUE(Vec3::ApproxEqual(result.displacement, result.centre - start)) << c.name;
        EXPECT_EQ(result.flags.Has(CollisionFlags::Sides), c.sides) << c.name;
        EXPECT_TRUE(result.flags.Has(CollisionFlags::Below)) << c.name;
    }

    // Walls meeting at 60 degrees at (2, 2): sliding along one into the other, the slide along
    // the second would lead back into the first, so the move stops there too, touching each wall
    // once (and the floor). The capsule ends on the bisector, 0.581 m from both walls.
    const Vec3 along{-0.866025f, 0.0f, -0.5f};
    const Face slanted{Vec3{2.0f, 1.5f, 2.0f} + along * 5.0f, along * 5.0f, {0.0f, 1.5f, 0.0f}};
    Mover acute({Floor(), WallAcrossZ(2.0f), slanted});
    acute.centre = acute.Standing(1.419f, -1.0f);
    const MoveResult result = acute.Move({0.3f, -1.0f, 3.0f});
    EXPECT_NEAR(result.centre.x, 2.0f - 0.581f, 2e-3f) << Describe(result.centre);
    EXPECT_NEAR(result.centre.z, 2.0f - 0.581f / std::tan(30.0f * Mathf::Deg2Rad), 2e-3f) << Describe(result.centre);
    EXPECT_EQ(acute.hits.count, 3);
}

// A 30 degree ramp rising towards +z from z = 1: walked up when the slope limit allows it, a wall
// when it does not.
TEST(MoverSolver, ClimbsARampOnlyWithinTheSlopeLimit) {
    const float rise = std::sin(30.0f * Mathf::Deg2Rad), run = std::cos(30.0f * Mathf::Deg2Rad);
    const Face ramp{{0.0f, 2.0f * rise, 1.0f + 2.0f * run}, {2.0f, 0.0f, 0.0f}, {0.0f, 2.0f * rise, 2.0f * run}};
    struct Case {
        float slopeLimit;
        bool climbs;
    };
    for (const Case c : {Case{45.0f, true}, Case{30.0f, true}, Case{20.0f, false}}) {
        MoverCapsule capsule;
        capsule.slopeLimit = c.slopeLimit;
        Mover mover({Floor(), ramp}, capsule);
        const Vec3 start = mover.centre = mover.Standing(0.0f, 0.0f);
        const CollisionFlags last = mover.Frames({0.0f, 0.0f, Walk}, 60);  // 2.5 m
        const std::string label = "slope limit " + std::to_string(c.slopeLimit) + ": " + Describe(mover.centre);
        EXPECT_TRUE(last.Has(CollisionFlags::Below)) << label;
        if (c.climbs) {
            // On the slope 1.5 m past its foot, the capsule's lowest point stands 0.75 m up.
            EXPECT_GT(mover.centre.z, 2.4f) << label;
            EXPECT_NEAR(mover.centre.y - start.y, (mover.centre.z - 1.0f) * rise / run, 0.15f) << label;
        } else {
            EXPECT_LT(mover.centre.z, 1.0f) << label;
            EXPECT_NEAR(mover.centre.y, start.y, 1e-3f) << label;
            EXPECT_TRUE(last.Has(CollisionFlags::Sides)) << label;
        }
    }
}

// Standing still on a walkable slope, pushed down every frame as the player is, the capsule stays
// where it stopped: the gap it keeps from the ground must not carry it downhill.
TEST(MoverSolver, StandsStillOnAWalkableSlope) {
    for (const float degrees : {15.0f, 30.0f, 40.0f}) {
        const float rise = std::sin(degrees * Mathf::Deg2Rad), run = std::cos(degrees * Mathf::Deg2Rad);
        const Face ramp{{0.0f, 3.0f * rise, 1.0f + 3.0f * run}, {2.0f, 0.0f, 0.0f}, {0.0f, 3.0f * rise, 3.0f * run}};
        Mover mover({Floor(), ramp});
        mover.centre = mover.Standing(0.0f, 0.0f);
        mover.Frames({0.0f, 0.0f, Walk}, 48);  // 2 m, half of it up the slope
        const Vec3 stopped = mover.centre;
        const CollisionFlags last = mover.Frames(Vec3::Zero(), 600);
        const std::string label = std::to_string(degrees) + " degrees, stopped at " + Describe(stopped);
        EXPECT_TRUE(last.Has(CollisionFlags::Below)) << label;
        EXPECT_GT(stopped.y, mover.Standing(0.0f, 0.0f).y + 0.1f) << label << ": on the slope";
        EXPECT_LT(Vec3::Distance(mover.centre, stopped), 1e-3f) << label << ", after 10 s at " << Describe(mover.centre);
    }
}

// A step across the way at z = 1: its face (from the floor to the top) and its top. The default
// step offset is 0.3 m.
TEST(MoverSolver, StepsOverAnEdgeNoHigherThanTheStepOffset) {
    struct Case {
        float height;
        bool climbs;
    };
    for (const Case c : {Case{0.1f, true}, Case{0.29f, true}, Case{0.35f, false}, Case{0.8f, false}}) {
        const float h = c.height;
        const Face face{{0.0f, 0.5f * h, 1.0f}, {2.0f, 0.0f, 0.0f}, {0.0f, 0.5f * h, 0.0f}};
        const Face top{{0.0f, h, 3.0f}, {2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}};
        Mover mover({Floor(), face, top});
        const Vec3 start = mover.centre = mover.Standing(0.0f, 0.0f);
        const CollisionFlags last = mover.Frames({0.0f, 0.0f, Walk}, 48);  // 2 m
        const std::string label = "a step of " + std::to_string(h) + " m: " + Describe(mover.centre);
        EXPECT_TRUE(last.Has(CollisionFlags::Below)) << label;
        if (c.climbs) {
            EXPECT_NEAR(mover.centre.z, 2.0f, 0.01f) << label << ": the step hardly slowed it";
            EXPECT_NEAR(mover.centre.y, start.y + h, 1e-3f) << label;
        } else {
            // Stopped where the capsule (0.58 m with its skin) touches the step's rim, or its face
            // when the rim is above the centre of the capsule's lower cap.
            const float below = std::max(0.0f, start.y - 0.5f - h);
            EXPECT_NEAR(mover.centre.z, 1.0f - std::sqrt(0.58f * 0.58f - below * below) - 0.001f, 2e-3f) << label;
            EXPECT_NEAR(mover.centre.y, start.y, 1e-3f) << label;
            EXPECT_TRUE(last.Has(CollisionFlags::Sides)) << label;
        }
    }
}

// Settings outside their ranges are brought into them: a 3 m move into a wall at x = 2 (the
// capsule stops 0.58 m and the contact offset short of it), or from 0.18 m inside the skin of the
// wall with no sideways motion. Each row changes one setting.
TEST(MoverSolver, SettingsOutOfRangeAreBroughtIntoIt) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    constexpr int Huge = 1 << 30;
    struct Case {
        const char* name;
        MoverSettings settings;
        float startX;
        float moveX;
        float endX;
        bool below;
        int hits;
    };
    const Case cases[] = {
        {"the defaults", {}, 0.0f, 3.0f, 1.419f, true, 2},
        {"a negative contact offset is none", With(&MoverSettings::contactOffset, -1.0f), 0.0f, 3.0f, 1.42f, true, 2},
        {"a huge contact offset is the largest", With(&MoverSettings::contactOffset, 5.0f), 0.0f, 3.0f, 1.41f, true, 2},
        {"a NaN contact offset is none", With(&MoverSettings::contactOffset, NaN), 0.0f, 3.0f, 1.42f, true, 2},
        {"a negative least move is none", With(&MoverSettings::minMove, -5.0f), 0.0f, 3.0f, 1.419f, true, 2},
        {"a huge least move stops it", With(&MoverSettings::minMove, 5.0f), 0.0f, 3.0f, 0.0f, false, 0},
        {"no sideways sweeps", With(&MoverSettings::sideIterations, 0), 0.0f, 3.0f, 0.0f, true, 1},
        {"huge sideways sweeps", With(&MoverSettings::sideIterations, Huge), 0.0f, 3.0f, 1.419f, true, 2},
        {"no downward sweeps", With(&MoverSettings::downIterations, -1), 0.0f, 3.0f, 1.419f, false, 1},
        {"no hits kept", With(&MoverSettings::maxHits, -3), 0.0f, 3.0f, 1.419f, true, 0},
        {"huge hits kept", With(&MoverSettings::maxHits, 1000), 0.0f, 3.0f, 1.419f, true, 2},
        {"pushed out of the wall", {}, 1.6f, 0.0f, 1.419f, true, 1},
        {"no push-out", With(&MoverSettings::depenetrationIterations, 0), 1.6f, 0.0f, 1.6f, true, 1},
        {"huge push-outs", With(&MoverSettings::depenetrationIterations, Huge), 1.6f, 0.0f, 1.419f, true, 1},
    };
    for (const Case& c : cases) {
        Mover mover({Floor(), WallAcrossZ(2.0f)});
        mover.settings = c.settings;
        mover.centre = mover.Standing(c.startX, 0.0f);
        const MoveResult result = mover.Move({c.moveX, -1.0f, 0.0f});
        EXPECT_NEAR(result.centre.x, c.endX, 2e-4f) << c.name;
        EXPECT_EQ(result.flags.Has(CollisionFlags::Below), c.below) << c.name;
        EXPECT_EQ(mover.hits.count, c.hits) << c.name;
    }
}

}  // namespace engine
