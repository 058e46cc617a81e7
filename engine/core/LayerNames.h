#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/LayerMask.h"

namespace engine {

// The names of the 32 object layers, as the project settings give them. Unnamed layers have the
// name "". Layer 0 is "Default" and layer 2 (LayerMask::IgnoreQueriesLayer) "IgnoreQueries" until
// the settings say otherwise.
class LayerNames {
public:
    // Refused (with a warning) for a layer outside 0..31.
    static void Set(int layer, std::string name);
    static const std::string& Name(int layer);
    // The layer with this name, or -1 when none has it.
    static int Layer(std::string_view name);
    // The layers with these names; unknown names add nothing.
    static LayerMask Mask(std::initializer_list<std::string_view> names);
    // Back to the built-in names.
    static void Reset();
};

}  // namespace engine
