#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Mat4.h"
#include "engine/core/Vec3.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace engine {
class Material;
class Mesh;
class Light;
class PostProcessProfile;
}

namespace engine::detail {

// The most lights one camera lights its world with (the shaders' uniform arrays hold this many).
inline constexpr int kMaxLights = 16;
// Texels along each side of the sun's shadow map.
inline constexpr int kShadowMapSize = 1024;

struct LightData {
    int type = 2;  // LightType
    Vec3 position;
    Vec3 direction;  // where the light shines to
    Color color;     // colour times intensity
    float range = 10.0f;
    float spotCosine = 0.0f;  // cosine of half the cone
    const Light* source = nullptr;
};

// The lamps (point and spot lights) that reach a group of instances: indices into the camera's
// light list, four bits each, the spot lights first, each kind in list order. The shader loops
// over these lamps only instead of every light of the camera, and works out cones for the first
// `spots` only.
struct LampList {
    uint32_t count = 0;
    uint32_t low = 0;    // lamps 0-7
    uint32_t high = 0;   // lamps 8-15
    uint32_t spots = 0;  // how many of the first are spot lights

    // Spot lights must be added before any point light.
    void Add(int lightIndex, bool spot = false);
    int Index(int k) const { return static_cast<int>(((k < 8 ? low : high) >> (4 * (k & 7))) & 15u); }
    bool operator==(const LampList&) const = default;
};

// The point and spot lights of `lights` whose range sphere meets `box`. Directional lights are
// left out: they light every surface.
LampList SelectLamps(const std::vector<LightData>& lights, const Bounds& box);

// One draw call: `count` instances of a mesh's sub-mesh with one material, whose model matrices
// lie at `first` in the plan's instance list, all reached by the same lamps.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    uint32_t first = 0;
    uint32_t count = 0;
    bool receiveShadows = true;
    float depth = 0.0f;  // of the nearest instance, along the camera's forward axis
    LampList lamps;
    Bounds bounds;  // the world box of the first instance
    // A large surface is drawn in screen pieces, each with the lamps that can reach it there:
    // the pixel rectangle (left, bottom, width, height) this draw is cut to; width 0 for none.
    int scissor[4] = {0, 0, 0, 0};
    bool morePiece = false;  // a further piece of the surface before it, whose instances it repeats
};

struct ParticleInstance {
    Vec3 position;
    float size = 1.0f;
    Color color;
    float rotation = 0.0f;  // degrees
    float depth = 0.0f;     // along the camera's forward axis
    const Material* material = nullptr;
};

struct ParticleRun {
    const Material* material = nullptr;
    uint32_t first = 0;
    uint32_t count = 0;
};

// The sun's shadow map for this frame: an orthographic box around the main camera.
struct ShadowPlan {
    bool enabled = false;
    Mat4 viewProjection;
    float strength = 1.0f;  // 1 for hard and soft shadows
    bool soft = false;
    const Light* light = nullptr;
    std::vector<DrawBatch> batches;
    std::vector<Mat4> instances;
};

struct CameraPlan {
    const Camera* camera = nullptr;
    Mat4 view;
    Mat4 projection;
    Mat4 viewProjection;
    Vec3 position;
    Vec3 forward;
    Vec3 right;
    Vec3 up;
    float nearPlane = 0.1f;
    float farPlane = 1000.0f;
    float fieldOfView = 60.0f;
    float aspect = 1.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background;
    std::vector<DrawBatch> opaque;
    int largeSurfaces = 0;  // the first opaque batches: single surfaces that cover much of the screen
    // The same opaque instances for the depth pre-pass, which needs neither materials nor lamps:
    // grouped by mesh alone, near to far.
    std::vector<DrawBatch> depthOnly;
    std::vector<DrawBatch> transparent;  // back to front
    std::vector<Mat4> instances;
    std::vector<LightData> lights;               // directional ones first
    int directionalLights = 0;                   // how many of `lights` are directional
    std::vector<ParticleInstance> particles;  // back to front
    std::vector<ParticleRun> particleRuns;
    const PostProcessProfile* post = nullptr;  // nullptr: no post pass
    int triangles = 0;
};

struct FramePlan {
    int width = 0;
    int height = 0;
    RenderEnvironment environment;
    ShadowPlan shadow;
    std::vector<CameraPlan> cameras;  // the first cameraCount are this frame's, in depth order
    int cameraCount = 0;
};

// Culls and batches the scene for each camera: the CPU half of a frame, shared by every backend.
// Reuses its lists from frame to frame, so a steady scene plans without allocating.
class FramePlanner {
public:
    explicit FramePlanner(const Material* defaultMaterial, const Material* defaultParticleMaterial);

    void Plan(FramePlan& plan, int width, int height);

    void SetInstancing(bool enabled) { m_Instancing = enabled; }
    bool Instancing() const { return m_Instancing; }

    // Whether a material draws blended (after opaque geometry, back to front, no depth writes).
    static bool IsBlended(const Material* material);

private:
    struct Item {
        const Mesh* mesh;
        int subMesh;
        const Material* material;
        int meshId;
        int materialId;
        bool receiveShadows;
        float depth;
        Mat4 model;
        LampList lamps;
        Bounds bounds;
    };

    static bool SameBatch(const DrawBatch& batch, const Item& item);
    void PlanCamera(CameraPlan& out, const Camera& camera, int width, int height);
    void CollectItems(const CameraPlan& camera, LayerMask mask, int height);
    void BuildBatches(std::vector<Item>& items, std::vector<DrawBatch>& batches, std::vector<Mat4>& instances,
                      bool byDepth, std::vector<DrawBatch>* byMesh = nullptr);
    void SelectLights(CameraPlan& out);
    void SplitLargeSurfaces(CameraPlan& out, int width, int height);
    void BringLargeSurfacesForward(CameraPlan& out, int width, int height);
    void CollectParticles(CameraPlan& out, LayerMask mask);
    void PlanShadow(FramePlan& plan);

    const Material* m_DefaultMaterial;
    const Material* m_DefaultParticleMaterial;
    bool m_Instancing = true;
    std::vector<const Camera*> m_Cameras;
    std::vector<Item> m_Opaque;
    std::vector<Item> m_Blended;
    std::vector<DrawBatch> m_Batches;  // scratch for SplitLargeSurfaces and BringLargeSurfacesForward
    struct LightCandidate {
        const Light* light;
        float score;
    };
    std::vector<LightCandidate> m_LightCandidates;
};

}  // namespace engine::detail
