#pragma once

#include "framework/Spring.h"
#include "framework/SpringForce.h"
#include "framework/SpringSettings.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

// Designer fields of the spring value records, so records that hold them can be read from files:
// {"Force": [x, y, z], "Distribution": n}, {"Stiffness": [...], "Damping": [...]},
// {"Position": {...}, "Rotation": {...}}. Include this header wherever such a record is reflected.
void Reflect(engine::Fields<SpringForce>& f);
void Reflect(engine::Fields<Spring::Data>& f);
void Reflect(engine::Fields<SpringSettings>& f);

}  // namespace Varkon
