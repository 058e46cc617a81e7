#pragma once

#include <array>
#include <concepts>
#include <initializer_list>
#include <ranges>
#include <type_traits>
#include <vector>

// Marks an enumeration as a set of flags and lists its declared members, in declaration order,
// for EnumExtensions::GetFlags:
//
//     template <> struct EnableFlags<FireMode>
//         : FlagMembers<FireMode::None, FireMode::Safety, FireMode::SemiAuto, FireMode::All> {};
template <class T>
struct EnableFlags {
    static constexpr bool value = false;
};

template <auto First, auto... Rest>
struct FlagMembers {
    static constexpr bool value = true;
    static constexpr std::array<decltype(First), 1 + sizeof...(Rest)> Members{First, Rest...};
};

// Bit operations on flag enumerations. Only enumerations are accepted (a constraint, so any
// other type does not compile), and only those marked with EnableFlags (a static assertion).
class EnumExtensions {
public:
    template <class T>
    static constexpr bool IsFlags = std::is_enum_v<T> && EnableFlags<T>::value;

    // True when the two share at least one bit.
    template <class T>
        requires std::is_enum_v<T>
    static constexpr bool HasFlag(T value, T flag) {
        CheckFlags<T>();
        return (Bits(value) & Bits(flag)) != 0;
    }

    template <class T>
        requires std::is_enum_v<T>
    static constexpr T SetFlags(T value, T flags, bool on) {
        CheckFlags<T>();
        return static_cast<T>(on ? (Bits(value) | Bits(flags)) : (Bits(value) & ~Bits(flags)));
    }

    template <class T>
        requires std::is_enum_v<T>
    static constexpr T SetFlags(T value, T flags) {
        return SetFlags(value, flags, true);
    }

    template <class T>
        requires std::is_enum_v<T>
    static constexpr T ClearFlags(T value, T flags) {
        return SetFlags(value, flags, false);
    }

    // The bitwise union of a sequence of flags.
    template <std::ranges::input_range R, class T = std::ranges::range_value_t<R>>
        requires std::is_enum_v<T>
    static constexpr T CombineFlags(const R& flags) {
        CheckFlags<T>();
        std::underlying_type_t<T> bits{};
        for (T flag : flags) bits |= Bits(flag);
        return static_cast<T>(bits);
    }

    template <class T>
        requires std::is_enum_v<T>
    static constexpr T CombineFlags(std::initializer_list<T> flags) {
        return CombineFlags<std::initializer_list<T>, T>(flags);
    }

    // Every declared member that shares a bit with `value`, in declaration order. A member of
    // value 0 is never listed; an all-bits member is listed whenever `value` is not 0.
    template <class T>
        requires std::is_enum_v<T>
    static std::vector<T> GetFlags(T value) {
        CheckFlags<T>();
        std::vector<T> flags;
        for (T member : EnableFlags<T>::Members) {
            if (HasFlag(value, member)) flags.push_back(member);
        }
        return flags;
    }

private:
    template <class T>
    static constexpr void CheckFlags() {
        static_assert(EnableFlags<T>::value, "Type '{0}' doesn't have the 'Flags' attribute");
    }

    template <class T>
    static constexpr std::underlying_type_t<T> Bits(T value) {
        return static_cast<std::underlying_type_t<T>>(value);
    }
};
