/*
 * Turns a contact into a pooled effect: a raycast hit is resolved to a surface, the surface and
 * contact kind select a pool, and an object from that pool is placed and played. Creation prepares
 * this by copying the surface assets, mapping terrain colliders and building one pool per surface
 * and pooled kind. A surface id is an index into the list of copies, and the pool id table follows
 * the same order, so the list must not change without rebuilding the table. The static entry
 * points do nothing when no manager exists.
 */
#include "world/SurfaceManager.h"

#include <charconv>
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "framework/pools/PoolableObject.h"
#include "framework/pools/PoolingManager.h"
#include "world/SurfaceEffect.h"
#include "world/SurfaceIdentity.h"

namespace Varkon::Surfaces {

namespace {

// Each surface gets five pools of 25 and one of 50, so 175 objects; eight surfaces make 1400.
constexpr int kPoolSize = 25;
constexpr int kBulletHitPoolSize = 50;
// Seconds an effect stays out. With 50 bullet-hit objects, one surface can keep up about ten hits
// a second before the whole pool is out.
constexpr float kReleaseDelay = 5.0f;
// PoolId returns a reference, so its answer for "no pool" has to be an object that outlives the
// call.
const std::string kNoPoolId;

// Every surface pool holds exactly its size, made up front, and takes each effect back after the
// release delay.
Pooling::ObjectPoolSettings EffectPoolSettings(SurfaceEffects kind) {
    Pooling::ObjectPoolSettings settings;
    settings.minSize = kind == SurfaceEffects::BulletHit ? kBulletHitPoolSize : kPoolSize;
    settings.maxSize = settings.minSize;
    settings.autoShrink = true;
    settings.autoReleaseDelay = kReleaseDelay;
    return settings;
}

const std::string* MainTexture(const engine::Material* material) {
    if (!material) return nullptr;
    const std::string& texture = material->GetTexture("_MainTex");
    return texture.empty() ? nullptr : &texture;
}

// The sub-mesh holding whole-mesh triangle `t`, and t's position in it; false outside the mesh.
bool LocateTriangle(const engine::Mesh& mesh, int t, int& subMesh, int& local) {
    // Sub-meshes cover consecutive triangle ranges. If the first has 10 triangles from 0 and the
    // second 6 from 10, triangle 12 gives sub-mesh 1 and local position 2. The outputs stay
    // untouched when nothing matches.
    for (int s = 0; s < mesh.GetSubMeshCount(); ++s) {
        const int first = mesh.GetFirstTriangle(s);
        const int count = mesh.GetTriangleCount(s);
        if (t >= first && t < first + count) {
            subMesh = s;
            local = t - first;
            return true;
        }
    }
    return false;
}

}  // namespace

SurfaceManager::SurfaceManager() = default;

SurfaceManager::~SurfaceManager() = default;

void SurfaceManager::OnCreate() {
    // Surfaces come first because the pools and their id table are built from this list.
    LoadSurfaces();
    engine::SceneManager::SceneLoaded().Add(this, &SurfaceManager::CacheTerrains);
    m_Subscribed = true;
    // The current scene may have finished loading before the subscription, so it is scanned
    // directly.
    CacheTerrains(engine::SceneManager::GetActiveScene(), engine::LoadSceneMode::Single);
    CacheSurfaceEffects();
}

void SurfaceManager::OnDestroy() {
    // The event does not belong to this component, so a handler left on it would be called on a
    // destroyed manager.
    if (m_Subscribed) engine::SceneManager::SceneLoaded().Remove(this, &SurfaceManager::CacheTerrains);
    m_Subscribed = false;
}

void SurfaceManager::LoadSurfaces() {
    m_Surfaces.clear();
    for (const SurfaceInfo* asset : engine::Resources::LoadAll<SurfaceInfo>(m_SurfacesPath)) {
        // The manager owns copies, so their addresses differ from those of the loaded assets. That
        // is why assets are matched to surfaces by name further down.
        m_Surfaces.push_back(asset->CreateRuntimeCopy());
    }
    if (m_Surfaces.empty()) {
        engine::Log::Warning(this, "No surfaces found under '{0}': impacts will spawn no effects.", m_SurfacesPath);
    }
}

void SurfaceManager::CacheTerrains(engine::Scene*, engine::LoadSceneMode) {
    // The arguments are ignored and the map is rebuilt from the terrains found now, which also
    // drops entries for terrains that are gone.
    m_SceneTerrains.clear();
    std::vector<engine::Terrain*> terrains;
    engine::FindObjectsByType(terrains);
    size_t layers = 0;
    for (engine::Terrain* terrain : terrains) {
        auto* collider = terrain->GetComponent<engine::TerrainCollider>();
        // Lookups start from the collider that was hit, so a terrain without one could never be
        // found.
        if (!collider) continue;
        const auto it =
            m_SceneTerrains.insert_or_assign(engine::Ref<engine::Collider>(collider), TerrainInfo(terrain)).first;
        layers = std::max(layers, static_cast<size_t>(it->second.LayerCount()));
    }
    // Reserving for the terrain with the most layers keeps the resize in GetTerrainTextureMix from
    // allocating during hits on these terrains.
    m_TextureMix.reserve(layers);
}

void SurfaceManager::CacheSurfaceEffects() {
    m_PoolIds.assign(m_Surfaces.size(), {});
    if (!m_Surfaces.empty() && !Pools()) {
        engine::Log::Error(this, "The surface manager found no pool manager: impacts will spawn no effects.");
    }
    char digits[16];
    for (size_t s = 0; s < m_Surfaces.size(); ++s) {
        SurfaceInfo& surface = *m_Surfaces[s];
        const auto end = std::to_chars(digits, digits + sizeof digits, surface.GetInstanceID()).ptr;
        // The copy's instance id starts the pool id, so id 42 with BulletHit gives "42BulletHit".
        // Two surfaces sharing a name still get separate pools.
        const std::string id(digits, end);
        for (int k = 0; k < kPooledEffectCount; ++k) {
            const SurfaceEffects kind = kPooledEffects[k];
            const std::string kindName(SurfaceEffectName(kind));
            // The enumerator's value is the column. PoolId relies on the pooled kinds having the
            // values 0 to 5, below the pool count.
            m_PoolIds[s][static_cast<size_t>(kind)] = id + kindName;
            // The pair can be dereferenced unchecked because kPooledEffects leaves out Hit, the
            // one enumerator without a pair.
            CreatePoolForEffect(surface.GetName() + "_" + kindName, *surface.GetEffectPair(kind),
                                m_PoolIds[s][static_cast<size_t>(kind)], EffectPoolSettings(kind));
        }
        if (const SurfaceInfo* fallback = m_DefaultSurface.Get(); fallback && fallback->GetName() == surface.GetName()) {
            // The designer's reference points at the loaded asset. It is replaced by the matching
            // copy because GetSurfaceId compares addresses: with the asset it would return -1 and
            // the default effect would not spawn.
            m_DefaultSurface = &surface;
        }
    }
}

void SurfaceManager::CreatePoolForEffect(const std::string& name, const SurfaceInfo::EffectPair& effectPair,
                                         const std::string& poolId, const Pooling::ObjectPoolSettings& settings) {
    Pooling::PoolingManager* pools = Pools();
    if (!pools) return;
    // Built inactive, so the template's sound and particles never start on their own.
    engine::GameObject* temporary = engine::GameObject::Create(name);
    temporary->SetActive(false);
    auto* effect = temporary->AddComponent<SurfaceEffect>();
    // Init must run before CreatePool, since the pool's clones take over the finished set-up.
    effect->Init(effectPair.AudioEffect, effectPair.VisualEffect.Get(), m_SpatializeAudio, m_EffectsMixerGroup.Get());
    pools->CreatePool(temporary, poolId, settings);
    // The template has served its purpose once the pool exists, and is removed at once so it does
    // not stay in the scene.
    engine::Object::DestroyImmediate(temporary);
}

Pooling::PoolingManager* SurfaceManager::Pools() const {
    // A pool manager on this same object takes precedence over the shared instance.
    if (auto* own = GetComponent<Pooling::PoolingManager>()) return own;
    return Pooling::PoolingManager::Instance();
}

SurfaceInfo* SurfaceManager::GetSurfaceWithId(int surfaceId) const {
    // The negative test must precede the cast, which would turn -1 into a huge index.
    if (surfaceId < 0 || surfaceId >= SurfaceCount()) return nullptr;
    return m_Surfaces[static_cast<size_t>(surfaceId)].get();
}

int SurfaceManager::GetSurfaceId(const SurfaceInfo* surface) const {
    if (!surface) return -1;
    for (size_t i = 0; i < m_Surfaces.size(); ++i) {
        // Identity is by address, so a loaded asset yields -1 even when a copy with its name is
        // listed.
        if (m_Surfaces[i].get() == surface) return static_cast<int>(i);
    }
    return -1;
}

const std::string& SurfaceManager::PoolId(int surfaceId, SurfaceEffects effectType) const {
    const int kind = static_cast<int>(effectType);
    // Hit has the value 6, which equals the pool count, so it is refused here like any value
    // outside the enumeration.
    if (surfaceId < 0 || static_cast<size_t>(surfaceId) >= m_PoolIds.size() || kind < 0 || kind >= kPooledEffectCount) {
        return kNoPoolId;
    }
    return m_PoolIds[static_cast<size_t>(surfaceId)][static_cast<size_t>(kind)];
}

void SurfaceManager::SpawnEffect(const engine::RaycastHit& hitInfo, SurfaceEffects effectType, float audioVolume) {
    // The effect's forward axis is turned along the normal, so it faces out of the surface.
    SpawnEffect(hitInfo, effectType, audioVolume, hitInfo.point, engine::Quat::LookRotation(hitInfo.normal));
}

void SurfaceManager::SpawnEffect(const engine::RaycastHit& hitInfo, SurfaceEffects effectType, float audioVolume,
                                 engine::Vec3 position, engine::Quat rotation) {
    SurfaceManager* manager = Instance();
    if (!manager) return;
    // The given position only places the effect. The surface is still found from the hit's own
    // collider, point and triangle.
    SurfaceInfo* surface = manager->Internal_GetSurfaceInfo(hitInfo);
    if (!surface) return;
    manager->Spawn(manager->GetSurfaceId(surface), effectType, audioVolume, position, rotation);
}

void SurfaceManager::SpawnEffect(int surfaceId, SurfaceEffects effectType, float audioVolume, engine::Vec3 position,
                                 engine::Quat rotation) {
    if (SurfaceManager* manager = Instance()) manager->Spawn(surfaceId, effectType, audioVolume, position, rotation);
}

SurfaceInfo* SurfaceManager::GetSurfaceInfo(const engine::RaycastHit& hitInfo) {
    SurfaceManager* manager = Instance();
    return manager ? manager->Internal_GetSurfaceInfo(hitInfo) : nullptr;
}

void SurfaceManager::Spawn(int surfaceId, SurfaceEffects effectType, float audioVolume, engine::Vec3 position,
                           engine::Quat rotation) {
    const std::string& poolId = PoolId(surfaceId, effectType);
    if (poolId.empty()) return;
    Pooling::PoolingManager* pools = Pools();
    if (!pools) return;
    Pooling::PoolableObject* pooled = pools->GetObject(poolId, position, rotation);
    // When the pool hands out nothing, the effect is dropped without a message.
    if (!pooled) return;
    if (auto* effect = pooled->GetComponent<SurfaceEffect>()) effect->Play(audioVolume);
}

SurfaceInfo* SurfaceManager::Internal_GetSurfaceInfo(const engine::RaycastHit& hitInfo) {
    if (m_Surfaces.empty()) return nullptr;
    engine::Collider* collider = hitInfo.collider.Get();
    if (!collider) return nullptr;

    // A tag settles the matter before any texture is read. If it is empty, or names a surface that
    // is not loaded, the result is null and no effect follows.
    if (const auto* identity = collider->GetComponent<SurfaceIdentity>()) {
        const SurfaceInfo* tagged = identity->Surface();
        if (!tagged) return nullptr;
        for (const auto& surface : m_Surfaces) {
            // The tag may refer to the loaded asset, so names are compared and the manager's own
            // copy is returned.
            if (surface->GetName() == tagged->GetName()) return surface.get();
        }
        return nullptr;
    }

    const std::string* texture = nullptr;
    const auto terrain = m_SceneTerrains.empty() ? m_SceneTerrains.end()
                                                 : m_SceneTerrains.find(engine::Ref<engine::Collider>(collider));
    if (terrain != m_SceneTerrains.end()) {
        const TerrainInfo& info = terrain->second;
        // If the terrain's data is gone, the texture stays null and the default surface answers.
        if (const engine::TerrainData* data = info.Data.Get()) {
            const int layer = GetTerrainTextureIndex(GetTerrainTextureMix(hitInfo.point, *data, info.Position));
            texture = info.GetSplatmapPrototypeId(layer);
        }
    } else {
        // Whatever is not a known terrain is resolved through its renderer's materials.
        texture = GetMeshTextureId(collider, hitInfo.triangleIndex);
    }

    // Both an unknown texture and one that no surface registers end at the default, which may
    // itself be null.
    if (!texture) return m_DefaultSurface.Get();
    for (const auto& surface : m_Surfaces) {
        // List order decides when several surfaces register the same texture.
        if (surface->HasTexture(*texture)) return surface.get();
    }
    return m_DefaultSurface.Get();
}

std::span<const float> SurfaceManager::GetTerrainTextureMix(engine::Vec3 worldPos,
                                                            const engine::TerrainData& terrainData,
                                                            engine::Vec3 terrainPos) {
    const engine::Vec3 size = terrainData.GetSize();
    const int width = terrainData.AlphamapWidth();
    const int height = terrainData.AlphamapHeight();
    // The cell under the point, clamped to the map: a hit on (or past) the far edge reads the
    // edge cell, and a degenerate size or a non-finite point reads cell 0.
    const auto cell = [](float offset, float extent, int cells) {
        // On a terrain 100 wide with 512 cells, an offset of 25 gives 128. An offset of 100 gives
        // 512, which the test below brings back to 511.
        const float at = extent > 0.0f ? offset / extent * static_cast<float>(cells) : 0.0f;
        // The negated comparison is also true for NaN. Both bounds are checked before the
        // conversion, because converting a float outside the range of int is undefined.
        if (!(at > 0.0f)) return 0;
        if (at >= static_cast<float>(cells - 1)) return cells > 1 ? cells - 1 : 0;
        return static_cast<int>(at);
    };
    const int x = cell(worldPos.x - terrainPos.x, size.x, width);
    const int z = cell(worldPos.z - terrainPos.z, size.z, height);
    m_TextureMix.resize(static_cast<size_t>(std::max(terrainData.LayerCount(), 0)));
    const int written = terrainData.GetAlphamapWeights(x, z, m_TextureMix);
    // The span views the shared buffer, so it holds only until the next call. It covers just the
    // weights reported as written.
    return std::span<const float>(m_TextureMix.data(), static_cast<size_t>(std::max(written, 0)));
}

int SurfaceManager::GetTerrainTextureIndex(std::span<const float> textureMix) {
    int index = 0;
    float heaviest = 0.0f;
    for (size_t i = 0; i < textureMix.size(); ++i) {
        // The strict comparison keeps the earlier layer on a tie: weights 0.2, 0.5, 0.3 give 1,
        // while 0.5, 0.5 give 0. An empty mix or one without positive weights also gives 0.
        if (textureMix[i] > heaviest) {
            heaviest = textureMix[i];
            index = static_cast<int>(i);
        }
    }
    return index;
}

const std::string* SurfaceManager::GetMeshTextureId(const engine::Collider* collider, int triangleIndex) {
    if (!collider) return nullptr;
    const auto* renderer = collider->GetComponent<engine::Renderer>();
    if (!renderer) return nullptr;
    const std::string* mainTexture = MainTexture(renderer->GetSharedMaterial());
    // This comes before the sub-mesh search, so a renderer whose main material has no texture
    // yields null even if another of its materials has one.
    if (!mainTexture) return nullptr;

    const auto* meshCollider = dynamic_cast<const engine::MeshCollider*>(collider);
    // Only a non-convex mesh collider reports hits by the mesh's own triangles; other shapes use
    // the main texture for the whole object.
    if (!meshCollider || meshCollider->IsConvex()) return mainTexture;

    const engine::Mesh* mesh = meshCollider->GetSharedMesh();
    int hitSubMesh = 0;
    int local = 0;
    if (!mesh || triangleIndex < 0 || !LocateTriangle(*mesh, triangleIndex, hitSubMesh, local)) return nullptr;
    const auto& hitList = mesh->GetTriangles(hitSubMesh);
    // Three indices make a triangle, so local triangle 2 starts at index 6.
    const size_t at = static_cast<size_t>(local) * 3;
    // The corners are compared again from sub-mesh 0 because the material comes from the first
    // match. If sub-meshes 0 and 2 both list 4, 5, 6, a hit in sub-mesh 2 takes material 0. The
    // scan may walk the whole mesh on each call.
    const uint32_t a = hitList[at], b = hitList[at + 1], c = hitList[at + 2];

    // The first sub-mesh holding a triangle with these three corners, in this order.
    for (int s = 0; s < mesh->GetSubMeshCount(); ++s) {
        const auto& list = mesh->GetTriangles(s);
        // The bound skips an incomplete last triangle: with 7 indices, only those starting at 0
        // and 3 are read.
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            if (list[i] != a || list[i + 1] != b || list[i + 2] != c) continue;
            const auto& materials = renderer->GetSharedMaterials();
            // A mesh may have more sub-meshes than the renderer has materials; the extra ones
            // yield no texture.
            if (static_cast<size_t>(s) >= materials.size()) return nullptr;
            return MainTexture(materials[static_cast<size_t>(s)].Get());
        }
    }
    return nullptr;
}

void SurfaceManager::Reflect(engine::Fields<SurfaceManager>& f) {
    // Only settings are registered; the surface copies, terrain map and pool ids are rebuilt in
    // OnCreate.
    f.Field("m_SpatializeAudio", &SurfaceManager::m_SpatializeAudio)
        .Field("m_DefaultSurface", &SurfaceManager::m_DefaultSurface)
        .Path("m_SurfacesPath", &SurfaceManager::m_SurfacesPath)
        .Field("m_EffectsMixerGroup", &SurfaceManager::m_EffectsMixerGroup);
}

}  // namespace Varkon::Surfaces
