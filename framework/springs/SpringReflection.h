#pragma once

#include "engine/content/ReflectionFwd.h"
#include "framework/springs/RecoilForce.h"
#include "framework/springs/Spring.h"
#include "framework/springs/SpringControlInfo.h"
#include "framework/springs/SpringForce.h"
#include "framework/springs/SpringSettings.h"


namespace Varkon {

// Designer fields of the spring value records, so records that hold them can be read from files:
// {"Force": [x, y, z], "Distribution": n}, {"Stiffness": [...], "Damping": [...]},
// {"Position": {...}, "Rotation": {...}}, and the camera's {"SpringLerpSpeed", ...} and
// {"PosForce", "RotForce", "Distribution"}, and the recoil kick. Include this header wherever such a record is
// reflected. Spring::Data's are defined in Spring.cpp, the others in SpringReflection.cpp.
void Reflect(engine::Fields<SpringForce>& f);
void Reflect(engine::Fields<Spring::Data>& f);
void Reflect(engine::Fields<SpringSettings>& f);
void Reflect(engine::Fields<SpringControlInfo>& f);
void Reflect(engine::Fields<SimpleSpringForce>& f);
// {"m_RotForce", "m_PosForce", "Distribution", "JitterForce": {"xJitter", "yJitter", "zJitter"}}.
void Reflect(engine::Fields<RecoilForce>& f);
void Reflect(engine::Fields<RecoilForce::ForceJitter>& f);

}  // namespace Varkon
