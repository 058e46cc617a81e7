#pragma once

#include <string>

#include "engine/canvas/Text.h"
#include "engine/core/Vec2.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Varkon::UserInterface {

// Factories for interface elements made from code.
class GUIUtils {
public:
    // A new object `name` under `parent` (local values kept) with an Image that pointers pass
    // through: centred pivot, placed at `offset` from the parent's centre, `size` big.
    // None (after an error line) without a parent.
    static engine::Image* CreateImageUnder(const std::string& name, engine::RectTransform* parent, engine::Vec2 offset,
                                           engine::Vec2 size);
    // The same for a Text aligned by `anchor`, sized like its parent.
    static engine::Text* CreateTextUnder(const std::string& name, engine::RectTransform* parent,
                                         engine::TextAnchor anchor, engine::Vec2 offset);
};

}  // namespace Varkon::UserInterface
