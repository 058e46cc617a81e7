#pragma once

namespace engine {

// What a move touched, as a bit mask: test with `flags & CollisionFlags::Below`.
struct CollisionFlags {
    enum Bits : int { None = 0, Sides = 1, Above = 2, Below = 4 };

    int value = None;

    constexpr CollisionFlags() = default;
    constexpr CollisionFlags(int bits) : value(bits) {}
    constexpr operator int() const { return value; }
    constexpr bool Has(Bits bit) const { return (value & bit) != 0; }
    CollisionFlags& operator|=(int bits) {
        value |= bits;
        return *this;
    }
};

}  // namespace engine
