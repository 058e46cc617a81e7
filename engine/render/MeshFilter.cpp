/*
 * Exposes the mesh reference to reflection under the key m_Mesh.
 */
#include "engine/render/MeshFilter.h"

#include "engine/content/Reflection.h"

namespace engine {

void MeshFilter::Reflect(Fields<MeshFilter>& f) { f.Field("m_Mesh", &MeshFilter::m_Mesh); }

}  // namespace engine
