/*
 * Writes a Vec2 as "(x, y)", each number formatted by ToText.
 */
#include "engine/core/Vec2.h"

#include "engine/core/Format.h"

namespace engine {

std::string Vec2::ToString() const { return "(" + ToText(x) + ", " + ToText(y) + ")"; }

}  // namespace engine
