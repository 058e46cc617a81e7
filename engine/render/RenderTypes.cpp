/*
 * Binds each render component type to the string name it is registered under, then hands over to
 * the effects' own registration. The names are separate literals, so renaming a class leaves its
 * registered name unchanged.
 */
#include "engine/render/RenderTypes.h"

#include "engine/content/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectTypes.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Terrain.h"

namespace engine {

void RegisterRenderTypes() {
    RegisterType<Camera>("Camera");
    RegisterType<Light>("Light");
    RegisterType<MeshFilter>("MeshFilter");
    RegisterType<MeshRenderer>("MeshRenderer");
    RegisterType<RenderSettings>("RenderSettings");
    RegisterType<Terrain>("Terrain");
    RegisterEffectTypes();
}

}  // namespace engine
