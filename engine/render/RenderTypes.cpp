#include "engine/render/RenderTypes.h"

#include "engine/content/Content.h"
#include "engine/content/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectTypes.h"
#include "engine/render/ImageFile.h"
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
    // Textures and sprites are PNG files the renderer decodes when first drawn; validation
    // decodes each once.
    Content::RegisterFileCheck(".png", &ImageFile::Check);
}

}  // namespace engine
