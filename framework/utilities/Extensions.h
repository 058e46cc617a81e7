#pragma once

#include <iterator>
#include <string_view>
#include <vector>

namespace engine {
class Transform;
}

namespace Varkon {

// Helpers on transforms and lists.
class Extensions {
public:
    // The engine's direct lookup under `parent` first, then the same search in each child in
    // order, depth first: the first child subtree that holds the name wins, however deep.
    static engine::Transform* FindDeepChild(const engine::Transform* parent, std::string_view childName);

    // Optionally detaches from the parent, then local position zero, rotation identity, scale one.
    static void ResetLocal(engine::Transform& transform, bool clearParent);
    // The same with world position zero and world rotation identity (local scale one).
    static void ResetWorld(engine::Transform& transform, bool clearParent);

    // Strictly between the limits.
    static bool IsInRangeLimits(float f, float l1, float l2) { return l1 < f && f < l2; }

    template <class List>
    static bool IndexIsValid(const List& list, int index) {
        return index >= 0 && static_cast<size_t>(index) < std::size(list);
    }

    // A copy of `toCopy`, or an empty list (none) when it is missing or empty. The first argument
    // names the list the copy is for; only its type matters.
    template <class T>
    static std::vector<T> CopyOther(const std::vector<T>& /*list*/, const std::vector<T>* toCopy) {
        if (!toCopy || toCopy->empty()) return {};
        return *toCopy;
    }
};

}  // namespace Varkon
