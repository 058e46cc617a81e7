/*
 * Registers the surface tag as a field; the tag may be left empty.
 */
#include "world/SurfaceIdentity.h"

#include "engine/content/Reflection.h"

namespace Varkon::Surfaces {

void SurfaceIdentity::Reflect(engine::Fields<SurfaceIdentity>& f) { f.Field("m_Surface", &SurfaceIdentity::m_Surface); }

}  // namespace Varkon::Surfaces
