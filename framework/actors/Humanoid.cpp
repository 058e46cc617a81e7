/*
 * Humanoid adds no designer fields; files can set only Entity's.
 */
#include "framework/actors/Humanoid.h"

#include "engine/content/Reflection.h"

namespace Varkon {

void Humanoid::Reflect(engine::Fields<Humanoid>& f) { f.Base<Entity>(); }

}  // namespace Varkon
