#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

// FNV-1a over 64 bits, fed values in a fixed byte order (little-endian, floats by their exact
// bit pattern), so the same values give the same hash on every run and build.
class StateHasher {
public:
    void Bytes(const void* data, size_t size);
    void U32(uint32_t value);
    void U64(uint64_t value);
    void Float(float value);
    void Vec(engine::Vec3 v);
    void Rotation(engine::Quat q);
    // Its length, then its bytes.
    void Text(std::string_view text);
    uint64_t Value() const { return m_Hash; }

private:
    uint64_t m_Hash = 14695981039346656037ull;
};

// The state of the world a seeded, scripted run must replay exactly. Scenes in order (the loaded
// ones as SceneManager lists them, then the persistent set), each with its name and its objects
// in hierarchy order (depth-first, children in sibling order, inactive ones included); for each
// object its child count and world position, rotation and lossy scale; for an actor
// (Varkon::Entity) its health, for a player its stamina too; for a rigid body its velocity and
// angular velocity (its pose is the object's, which the physics step writes back). Nothing that
// depends on allocation (pointers, instance ids) goes in.
uint64_t HashWorldState();

// 16 lower-case hex digits.
std::string HashHex(uint64_t hash);
