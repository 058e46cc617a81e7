#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "engine/physics/RaycastHit.h"
#include "framework/singletons/Singleton.h"
#include "world/SurfaceEffects.h"
#include "world/SurfaceInfo.h"
#include "world/TerrainInfo.h"

namespace engine {
class AudioMixerGroup;
class Collider;
class Scene;
class TerrainData;
enum class LoadSceneMode;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon::Pooling {
class PoolingManager;
struct ObjectPoolSettings;
}

namespace Varkon::Surfaces {

// The scene's surface lookup and impact effects. When created it loads every SurfaceInfo under
// m_SurfacesPath (as run-time copies, in load order: a surface's position is its id), caches the
// scene's terrains (again at every scene load) and fills one pool per surface and kind of
// contact: 25 effects each, 50 for bullet hits, taken back 5 s after each hand-out. The pools
// live in the PoolingManager on this object, or the scene's one.
//
// The surface of a hit: the hit object's SurfaceIdentity (never falling back), else the heaviest
// layer of a cached terrain at the hit point, else the main texture of the material drawing the
// triangle hit (the renderer's first material for convex and non-mesh colliders). A texture no
// surface lists, or none at all, gives m_DefaultSurface.
class SurfaceManager final : public Singleton<SurfaceManager> {
public:
    static void Reflect(engine::Fields<SurfaceManager>& f);

    SurfaceManager();
    ~SurfaceManager() override;

    // At the hit point, forward along the hit normal. Nothing without a manager, for a hit that
    // names no collider, a surface without a pool for the kind (Hit) or without a pool manager.
    static void SpawnEffect(const engine::RaycastHit& hitInfo, SurfaceEffects effectType, float audioVolume);
    static void SpawnEffect(const engine::RaycastHit& hitInfo, SurfaceEffects effectType, float audioVolume,
                            engine::Vec3 position, engine::Quat rotation);
    // For surface `surfaceId` of the loaded ones; nothing for an id outside them.
    static void SpawnEffect(int surfaceId, SurfaceEffects effectType, float audioVolume, engine::Vec3 position,
                            engine::Quat rotation);
    // The surface of a hit, or nullptr (no manager, no surfaces, an unknown tag, no default).
    static SurfaceInfo* GetSurfaceInfo(const engine::RaycastHit& hitInfo);

    // The loaded surfaces, in id order.
    int SurfaceCount() const { return static_cast<int>(m_Surfaces.size()); }
    SurfaceInfo* GetSurfaceWithId(int surfaceId) const;
    // The id of a loaded surface, or -1.
    int GetSurfaceId(const SurfaceInfo* surface) const;
    SurfaceInfo* DefaultSurface() const { return m_DefaultSurface.Get(); }
    void SetDefaultSurface(SurfaceInfo* surface) { m_DefaultSurface = surface; }
    // The pool id of a surface and kind: the decimal instance id of its run-time copy, then the
    // kind's name ("" for Hit or an id outside the surfaces).
    const std::string& PoolId(int surfaceId, SurfaceEffects effectType) const;
    const std::unordered_map<engine::Ref<engine::Collider>, TerrainInfo>& SceneTerrains() const {
        return m_SceneTerrains;
    }

    // The splat cell under `worldPos` (clamped to the map) and its weights, one per layer.
    std::span<const float> GetTerrainTextureMix(engine::Vec3 worldPos, const engine::TerrainData& terrainData,
                                                engine::Vec3 terrainPos);
    // The index of the largest weight; ties (and an all-zero or empty mix) go to the lower index.
    static int GetTerrainTextureIndex(std::span<const float> textureMix);
    // The main texture of the material drawing `triangleIndex` of `collider` (see the class
    // comment), or nullptr.
    static const std::string* GetMeshTextureId(const engine::Collider* collider, int triangleIndex);

    bool m_SpatializeAudio = false;
    engine::Ref<SurfaceInfo> m_DefaultSurface;
    // A resource folder (case-sensitive); the shipped prefab names its own ("surfaces/").
    std::string m_SurfacesPath = "Surfaces/";
    // Effect sources play through this group until the sound options install theirs.
    engine::Ref<engine::AudioMixerGroup> m_EffectsMixerGroup;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    SurfaceInfo* Internal_GetSurfaceInfo(const engine::RaycastHit& hitInfo);
    void Spawn(int surfaceId, SurfaceEffects effectType, float audioVolume, engine::Vec3 position,
               engine::Quat rotation);
    void LoadSurfaces();
    void CacheTerrains(engine::Scene* scene, engine::LoadSceneMode loadSceneMode);
    void CacheSurfaceEffects();
    void CreatePoolForEffect(const std::string& name, const SurfaceInfo::EffectPair& effectPair,
                             const std::string& poolId, const Pooling::ObjectPoolSettings& settings);
    Pooling::PoolingManager* Pools() const;

    std::vector<std::unique_ptr<SurfaceInfo>> m_Surfaces;
    std::unordered_map<engine::Ref<engine::Collider>, TerrainInfo> m_SceneTerrains;
    // Per surface, the pool id of each pooled kind, in enumeration order.
    std::vector<std::array<std::string, kPooledEffectCount>> m_PoolIds;
    std::vector<float> m_TextureMix;
    bool m_Subscribed = false;
};

}  // namespace Varkon::Surfaces
