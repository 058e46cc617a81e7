#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "framework/effects/SoundPlayer.h"
#include "world/SurfaceEffects.h"

namespace engine {
class GameObject;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon::Surfaces {

// A surface of the world (concrete, metal, wood, ...): the textures that identify it and one
// effect pair per kind of contact. Textures are named by their content path, which is how
// materials name their main texture; membership is one hash-set lookup.
class SurfaceInfo final : public engine::Asset {
public:
    // What plays on one kind of contact: a sound and a template holding particle systems (and
    // decals). Either may be absent (no clips, no template).
    struct EffectPair {
        SoundPlayer AudioEffect;
        engine::Ref<engine::GameObject> VisualEffect;
        static void Reflect(engine::Fields<EffectPair>& f);
    };

    static void Reflect(engine::Fields<SurfaceInfo>& f);

    explicit SurfaceInfo(std::string name = {}) : Asset(std::move(name)) {}

    // A run-time copy of this asset: same name and fields, its own instance id, textures cached.
    std::unique_ptr<SurfaceInfo> CreateRuntimeCopy() const;

    // Rebuilds the texture set from RegisteredTextures.
    void CacheTextures();
    bool HasTexture(std::string_view texture) const;

    // The pair for `effect`; nullptr for Hit (which has none) or a value outside the enumeration.
    const EffectPair* GetEffectPair(SurfaceEffects effect) const;

    std::vector<std::string> RegisteredTextures;
    EffectPair SoftFootstepEffect;
    EffectPair HardFootstepEffect;
    EffectPair FallImpactEffect;
    EffectPair BulletHitEffect;
    EffectPair SlashEffect;
    EffectPair StabEffect;

private:
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::unordered_set<std::string, TextHash, std::equal_to<>> m_CachedTextures;
};

}  // namespace Varkon::Surfaces
