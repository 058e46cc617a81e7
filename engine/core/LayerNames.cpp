/*
 * Keeps the 32 layer names in a table of the current core context and looks them up by number or
 * by scanning for the text, so a change shows in the next lookup.
 */
#include "engine/core/LayerNames.h"

#include <array>

#include "engine/core/CoreStates.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::array<std::string, 32> BuiltIn() {
    std::array<std::string, 32> names;
    names[0] = "Default";
    names[LayerMask::IgnoreQueriesLayer] = "IgnoreQueries";
    return names;
}

std::array<std::string, 32>& Names() { return Context::CurrentCore().layers.names; }

}  // namespace

detail::LayerNamesState::LayerNamesState() : names(BuiltIn()) {}

void LayerNames::Set(int layer, std::string name) {
    if (!LayerMask::IsValidLayer(layer)) {
        Log::Warning("Layer {0} does not exist (layers are 0 to 31); it cannot be named '{1}'.", layer, name);
        return;
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

const std::string& LayerNames::Name(int layer) {
    // Static, so the reference returned for an invalid layer outlives the call.
    static const std::string none;
    return LayerMask::IsValidLayer(layer) ? Names()[static_cast<size_t>(layer)] : none;
}

int LayerNames::Layer(std::string_view name) {
    // Unnamed layers hold empty strings; without this check an empty name would match the first of
    // them, layer 1 in the built-in table.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i) {
        // If layers share a name, the lowest number wins.
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

LayerMask LayerNames::Mask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = Layer(name);
        // An unknown name gives -1, which is no valid shift count. Layers 0 and 2 give 1 | 4 = 5.
        if (layer >= 0) mask.value |= 1u << layer;
    }
    return mask;
}

void LayerNames::Reset() { Names() = BuiltIn(); }

}  // namespace engine
