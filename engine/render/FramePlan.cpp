#include "engine/render/FramePlan.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/content/Material.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Renderer.h"

namespace engine::detail {

namespace {

struct Plane {
    Vec3 normal;
    float d;
};

// The six planes of a view-projection matrix, pointing inwards (depth from -w to w).
void FrustumPlanes(const Mat4& m, Plane (&planes)[6]) {
    const auto row = [&](int r) { return std::array<float, 4>{m.m[0][r], m.m[1][r], m.m[2][r], m.m[3][r]}; };
    const auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const auto make = [](const std::array<float, 4>& a, const std::array<float, 4>& b, float sign) {
        Plane p{{a[0] + sign * b[0], a[1] + sign * b[1], a[2] + sign * b[2]}, a[3] + sign * b[3]};
        const float length = p.normal.Magnitude();
        if (length > 0.0f) {
            p.normal /= length;
            p.d /= length;
        }
        return p;
    };
    planes[0] = make(r3, r0, 1.0f);
    planes[1] = make(r3, r0, -1.0f);
    planes[2] = make(r3, r1, 1.0f);
    planes[3] = make(r3, r1, -1.0f);
    planes[4] = make(r3, r2, 1.0f);
    planes[5] = make(r3, r2, -1.0f);
}

bool BoxInFrustum(const Plane (&planes)[6], const Bounds& box) {
    for (const Plane& p : planes) {
        const float reach = std::fabs(p.normal.x) * box.extents.x + std::fabs(p.normal.y) * box.extents.y +
                            std::fabs(p.normal.z) * box.extents.z;
        if (Vec3::Dot(p.normal, box.center) + p.d < -reach) return false;
    }
    return true;
}

bool SphereInFrustum(const Plane (&planes)[6], Vec3 center, float radius) {
    for (const Plane& p : planes) {
        if (Vec3::Dot(p.normal, center) + p.d < -radius) return false;
    }
    return true;
}

Mat4 Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane) {
    Mat4 p;
    p.m[0][0] = 1.0f / halfWidth;
    p.m[1][1] = 1.0f / halfHeight;
    p.m[2][2] = 2.0f / (farPlane - nearPlane);
    p.m[3][2] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return p;
}

bool ObjectOnMask(const Component& component, LayerMask mask) {
    return mask.Contains(component.GetGameObject()->GetLayer());
}

constexpr float kShadowRadius = 30.0f;
constexpr float kShadowSnapSteps = 8.0f;  // steps per reach; a power of two keeps whole texels

// The pixel rectangle [x0, x1) x [y0, y1) a world box covers on screen (bottom row 0), clamped to
// the target; the whole target when part of the box lies behind the camera.
void ScreenRect(const Mat4& viewProjection, const Bounds& box, int width, int height, int (&rect)[4]) {
    float lo[2] = {1.0f, 1.0f};
    float hi[2] = {-1.0f, -1.0f};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p = box.center + Vec3((corner & 1) ? box.extents.x : -box.extents.x,
                                         (corner & 2) ? box.extents.y : -box.extents.y,
                                         (corner & 4) ? box.extents.z : -box.extents.z);
        const Vec3 clip = viewProjection.MultiplyPoint(p);
        const float w = viewProjection.m[0][3] * p.x + viewProjection.m[1][3] * p.y + viewProjection.m[2][3] * p.z +
                        viewProjection.m[3][3];
        if (w <= 1e-4f) {
            rect[0] = 0;
            rect[1] = 0;
            rect[2] = width;
            rect[3] = height;
            return;
        }
        for (int a = 0; a < 2; ++a) {
            const float ndc = (a == 0 ? clip.x : clip.y) / w;
            lo[a] = std::min(lo[a], ndc);
            hi[a] = std::max(hi[a], ndc);
        }
    }
    const auto toPixel = [](float ndc, int size, bool up) {
        const float x = (std::clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * static_cast<float>(size);
        return up ? static_cast<int>(std::ceil(x)) + 1 : static_cast<int>(std::floor(x)) - 1;
    };
    rect[0] = std::max(toPixel(lo[0], width, false), 0);
    rect[1] = std::max(toPixel(lo[1], height, false), 0);
    rect[2] = std::min(toPixel(hi[0], width, true), width);
    rect[3] = std::min(toPixel(hi[1], height, true), height);
}

// Surfaces with at least this many lamps and a screen box over this share of the picture are cut
// into a grid of pieces, unless each piece would cost much vertex work of its own (every piece
// processes the whole mesh).
constexpr int kSplitLamps = 3;
constexpr float kSplitShare = 0.25f;
constexpr int kSplitGrid = 4;
constexpr int kSplitMaxTriangles = 2048;
// A single surface covering this share of the screen is shaded ahead of the rest.
constexpr float kLargeShare = 0.1f;

// A coarser level of detail is drawn while its stray from the true surface stays within this
// share of a pixel (or of a shadow-map texel).
constexpr float kDetailTolerance = 0.5f;

// The largest factor by which a model matrix stretches a length.
float LargestScale(const Mat4& model) {
    float largest = 0.0f;
    for (int c = 0; c < 3; ++c) {
        const Vec3 axis(model.m[c][0], model.m[c][1], model.m[c][2]);
        largest = std::max(largest, axis.SqrMagnitude());
    }
    return std::sqrt(largest);
}

// The coarsest level of `mesh` whose stray, stretched by the instance's scale, stays within
// `tolerance` world units; the mesh itself when none does.
const Mesh* PickLevelOfDetail(const Mesh* mesh, const Mat4& model, float tolerance) {
    const auto& levels = mesh->GetLevelsOfDetail();
    if (levels.empty()) return mesh;
    const float scale = LargestScale(model);
    const Mesh* picked = mesh;
    for (const Mesh::LevelOfDetail& level : levels) {
        if (level.error * scale > tolerance) break;
        const Mesh* coarser = level.mesh.Get();
        if (coarser && coarser->GetSubMeshCount() == mesh->GetSubMeshCount() && !coarser->GetVertices().empty()) {
            picked = coarser;
        }
    }
    return picked;
}

// The point of `box` nearest to `p` (p itself when inside).
Vec3 NearestInBox(Vec3 p, const Bounds& box) { return Vec3::Min(Vec3::Max(p, box.Min()), box.Max()); }

bool SphereMeetsBox(Vec3 center, float radius, const Bounds& box) {
    return (NearestInBox(center, box) - center).SqrMagnitude() <= radius * radius;
}

}  // namespace

void LampList::Add(int lightIndex, bool spot) {
    if (count >= static_cast<uint32_t>(kMaxLights)) return;
    const uint32_t bits = (static_cast<uint32_t>(lightIndex) & 15u) << (4 * (count & 7));
    (count < 8 ? low : high) |= bits;
    if (spot && spots == count) ++spots;
    ++count;
}

LampList SelectLamps(const std::vector<LightData>& lights, const Bounds& box) {
    LampList selected;
    const int n = std::min(static_cast<int>(lights.size()), kMaxLights);
    for (const LightType kind : {LightType::Spot, LightType::Point}) {
        for (int i = 0; i < n; ++i) {
            const LightData& light = lights[static_cast<size_t>(i)];
            if (light.type != static_cast<int>(kind)) continue;
            if (SphereMeetsBox(light.position, light.range, box)) selected.Add(i, kind == LightType::Spot);
        }
    }
    return selected;
}

FramePlanner::FramePlanner(const Material* defaultMaterial, const Material* defaultParticleMaterial)
    : m_DefaultMaterial(defaultMaterial), m_DefaultParticleMaterial(defaultParticleMaterial) {
    m_Cameras.reserve(8);
    m_Opaque.reserve(1024);
    m_Blended.reserve(64);
    m_Batches.reserve(256);
    m_LightCandidates.reserve(64);
}

bool FramePlanner::IsBlended(const Material* material) {
    if (!material) return false;
    return material->GetColor().a < 0.999f || material->GetFloat("_Blend", 0.0f) > 0.0f ||
           material->Shader() == "Particle";
}

void FramePlanner::Plan(FramePlan& plan, int width, int height) {
    plan.width = width;
    plan.height = height;
    plan.environment = RenderSettings::Current();
    m_Cameras.clear();
    for (const Camera* camera : Camera::All()) m_Cameras.push_back(camera);
    // Depth order; equal depths keep the order they were enabled in (an insertion sort: stable,
    // allocation-free, and there are only a few cameras).
    for (size_t i = 1; i < m_Cameras.size(); ++i) {
        for (size_t j = i; j > 0 && m_Cameras[j]->GetDepth() < m_Cameras[j - 1]->GetDepth(); --j) {
            std::swap(m_Cameras[j], m_Cameras[j - 1]);
        }
    }
    if (plan.cameras.size() < m_Cameras.size()) plan.cameras.resize(m_Cameras.size());
    plan.cameraCount = static_cast<int>(m_Cameras.size());
    for (size_t i = 0; i < m_Cameras.size(); ++i) PlanCamera(plan.cameras[i], *m_Cameras[i], width, height);
    PlanShadow(plan);
}

bool FramePlanner::SameBatch(const DrawBatch& batch, const Item& item) {
    return batch.mesh == item.mesh && batch.subMesh == item.subMesh && batch.material == item.material &&
           batch.receiveShadows == item.receiveShadows && batch.lamps == item.lamps;
}

void FramePlanner::PlanCamera(CameraPlan& out, const Camera& camera, int width, int height) {
    const Transform* t = camera.GetTransform();
    out.camera = &camera;
    out.aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    out.fieldOfView = camera.GetFieldOfView();
    out.nearPlane = camera.GetNearClipPlane();
    out.farPlane = camera.GetFarClipPlane();
    out.position = t->GetPosition();
    const Quat rotation = t->GetRotation();
    out.forward = rotation * Vec3::Forward();
    out.right = rotation * Vec3::Right();
    out.up = rotation * Vec3::Up();
    out.view = camera.GetWorldToCameraMatrix();
    out.projection = Camera::Perspective(out.fieldOfView, out.aspect, out.nearPlane, out.farPlane);
    out.viewProjection = out.projection * out.view;
    out.clearFlags = camera.GetClearFlags();
    out.background = camera.GetBackgroundColor();
    out.post = nullptr;
    if (const PostProcessProfile* profile = PostProcessVolume::Resolve(camera.GetVolumeMask())) {
        const auto& dof = profile->m_DepthOfField;
        const auto& grading = profile->m_ColorGrading;
        const bool grades = grading.m_Enabled && (grading.m_Saturation != 0.0f || grading.m_PostExposure != 0.0f ||
                                                  grading.m_Contrast != 0.0f);
        if (dof.m_Enabled || grades) out.post = profile;
    }

    // Lights first: each item is grouped with the others its lamps reach.
    SelectLights(out);
    CollectItems(out, camera.GetCullingMask(), height);
    BuildBatches(m_Opaque, out.opaque, out.instances, false, &out.depthOnly);
    SplitLargeSurfaces(out, width, height);
    BringLargeSurfacesForward(out, width, height);
    out.transparent.clear();
    if (!m_Blended.empty()) {
        // Blended batches follow the opaque ones in the same instance list.
        std::vector<Mat4>& instances = out.instances;
        std::sort(m_Blended.begin(), m_Blended.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
        for (const Item& item : m_Blended) {
            DrawBatch* last = out.transparent.empty() ? nullptr : &out.transparent.back();
            if (m_Instancing && last && SameBatch(*last, item)) {
                ++last->count;
            } else {
                out.transparent.push_back({item.mesh, item.subMesh, item.material,
                                           static_cast<uint32_t>(instances.size()), 1, item.receiveShadows,
                                           item.depth, item.lamps, item.bounds});
            }
            instances.push_back(item.model);
        }
    }
    out.triangles = 0;
    for (const DrawBatch& b : out.opaque) {
        if (!b.morePiece) out.triangles += b.mesh->GetTriangleCount(b.subMesh) * static_cast<int>(b.count);
    }
    for (const DrawBatch& b : out.transparent)
        out.triangles += b.mesh->GetTriangleCount(b.subMesh) * static_cast<int>(b.count);
    CollectParticles(out, camera.GetCullingMask());
}

void FramePlanner::CollectItems(const CameraPlan& camera, LayerMask mask, int height) {
    m_Opaque.clear();
    m_Blended.clear();
    Plane planes[6];
    FrustumPlanes(camera.viewProjection, planes);
    // World units per pixel at one unit from the camera, for choosing levels of detail.
    const float unitsPerPixel = 2.0f * std::tan(0.5f * camera.fieldOfView * Mathf::Deg2Rad) /
                                static_cast<float>(std::max(height, 1));
    for (const Renderer* renderer : Renderer::All()) {
        if (!ObjectOnMask(*renderer, mask)) continue;
        const Mesh* mesh = renderer->GetDrawnMesh();
        if (!mesh || mesh->GetVertices().empty()) continue;
        const Bounds bounds = renderer->GetBounds();
        if (!BoxInFrustum(planes, bounds)) continue;
        const Mat4& model = renderer->GetTransform()->LocalToWorldMatrix();
        const float depth = Vec3::Dot(bounds.center - camera.position, camera.forward);
        if (!mesh->GetLevelsOfDetail().empty()) {
            // Judged at the nearest point of the box, so no part of the surface is coarser than that.
            const float distance = (NearestInBox(camera.position, bounds) - camera.position).Magnitude();
            mesh = PickLevelOfDetail(mesh, model, kDetailTolerance * unitsPerPixel * distance);
        }
        const int subMeshes = mesh->GetSubMeshCount();
        for (int s = 0; s < subMeshes; ++s) {
            if (mesh->GetTriangleCount(s) == 0) continue;
            const Material* material = renderer->GetMaterialForSubMesh(s);
            if (!material) material = m_DefaultMaterial;
            Item item{mesh, s, material, mesh->GetInstanceID(), material->GetInstanceID(),
                      renderer->GetReceiveShadows(), depth, model, SelectLamps(camera.lights, bounds), bounds};
            (IsBlended(material) ? m_Blended : m_Opaque).push_back(item);
        }
    }
}

void FramePlanner::BuildBatches(std::vector<Item>& items, std::vector<DrawBatch>& batches,
                                std::vector<Mat4>& instances, bool byDepth, std::vector<DrawBatch>* byMesh) {
    batches.clear();
    instances.clear();
    if (byMesh) byMesh->clear();
    if (byDepth) {
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    } else {
        // Like draws next to each other: material first (fewest state changes), then mesh, then the
        // lamps that reach them; near to far within a group so early depth rejection helps.
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.materialId != b.materialId) return a.materialId < b.materialId;
            if (a.meshId != b.meshId) return a.meshId < b.meshId;
            if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
            if (a.receiveShadows != b.receiveShadows) return a.receiveShadows < b.receiveShadows;
            if (a.lamps.count != b.lamps.count) return a.lamps.count < b.lamps.count;
            if (a.lamps.low != b.lamps.low) return a.lamps.low < b.lamps.low;
            if (a.lamps.high != b.lamps.high) return a.lamps.high < b.lamps.high;
            return a.depth < b.depth;
        });
    }
    for (const Item& item : items) {
        DrawBatch* last = batches.empty() ? nullptr : &batches.back();
        if (m_Instancing && last && SameBatch(*last, item)) {
            ++last->count;
        } else {
            batches.push_back({item.mesh, item.subMesh, item.material, static_cast<uint32_t>(instances.size()), 1,
                               item.receiveShadows, item.depth, item.lamps, item.bounds});
        }
        if (byMesh) {
            DrawBatch* run = byMesh->empty() ? nullptr : &byMesh->back();
            if (m_Instancing && run && run->mesh == item.mesh && run->subMesh == item.subMesh) {
                ++run->count;
                run->depth = std::min(run->depth, item.depth);
            } else {
                byMesh->push_back({item.mesh, item.subMesh, item.material, static_cast<uint32_t>(instances.size()), 1,
                                   item.receiveShadows, item.depth, {}, item.bounds});
            }
        }
        instances.push_back(item.model);
    }
    // Groups whose nearest instance is nearer go first, so the depth test spares the shading of
    // what they hide (the ground under the props).
    if (!byDepth) {
        const auto nearer = [](const DrawBatch& a, const DrawBatch& b) { return a.depth < b.depth; };
        std::sort(batches.begin(), batches.end(), nearer);
        if (byMesh) std::sort(byMesh->begin(), byMesh->end(), nearer);
    }
}

// A large surface (the ground) meets every lamp, but each lamp lights only a patch of it. Drawing it
// in screen pieces, each looping over only the lamps whose patch (range box within the surface's
// box) covers that piece, gives every pixel the same light for far fewer loop turns. The pieces
// cut the surface, they do not add to it: each pixel is still drawn once.
void FramePlanner::SplitLargeSurfaces(CameraPlan& out, int width, int height) {
    if (width <= 0 || height <= 0) return;
    m_Batches.clear();
    bool split = false;
    for (const DrawBatch& batch : out.opaque) {
        int rect[4];
        if (batch.count == 1 && static_cast<int>(batch.lamps.count) >= kSplitLamps &&
            batch.mesh->GetTriangleCount(batch.subMesh) <= kSplitMaxTriangles) {
            ScreenRect(out.viewProjection, batch.bounds, width, height, rect);
        } else {
            rect[0] = rect[1] = rect[2] = rect[3] = 0;
        }
        const float area = static_cast<float>(std::max(rect[2] - rect[0], 0) * std::max(rect[3] - rect[1], 0));
        if (area < kSplitShare * static_cast<float>(width) * static_cast<float>(height)) {
            m_Batches.push_back(batch);
            continue;
        }
        split = true;
        // Where each lamp can light the surface on screen.
        int lampRects[kMaxLights][4];
        for (int k = 0; k < static_cast<int>(batch.lamps.count); ++k) {
            const LightData& light = out.lights[static_cast<size_t>(batch.lamps.Index(k))];
            const Vec3 reach = Vec3::One() * light.range;
            const Vec3 lo = Vec3::Max(light.position - reach, batch.bounds.Min());
            const Vec3 hi = Vec3::Min(light.position + reach, batch.bounds.Max());
            ScreenRect(out.viewProjection, Bounds::FromMinMax(lo, hi), width, height, lampRects[k]);
        }
        const size_t firstPiece = m_Batches.size();
        for (int ty = 0; ty < kSplitGrid; ++ty) {
            const int y0 = std::max(rect[1], height * ty / kSplitGrid);
            const int y1 = std::min(rect[3], height * (ty + 1) / kSplitGrid);
            if (y1 <= y0) continue;
            for (int tx = 0; tx < kSplitGrid; ++tx) {
                const int x0 = std::max(rect[0], width * tx / kSplitGrid);
                const int x1 = std::min(rect[2], width * (tx + 1) / kSplitGrid);
                if (x1 <= x0) continue;
                DrawBatch piece = batch;
                piece.lamps = {};
                for (int k = 0; k < static_cast<int>(batch.lamps.count); ++k) {
                    const int(&r)[4] = lampRects[k];
                    if (r[0] < x1 && x0 < r[2] && r[1] < y1 && y0 < r[3]) piece.lamps.Add(batch.lamps.Index(k), static_cast<uint32_t>(k) < batch.lamps.spots);
                }
                // A piece next to one with the same lamps widens that one instead.
                if (m_Batches.size() > firstPiece) {
                    DrawBatch& last = m_Batches.back();
                    if (last.lamps == piece.lamps && last.scissor[1] == y0 && last.scissor[0] + last.scissor[2] == x0) {
                        last.scissor[2] += x1 - x0;
                        continue;
                    }
                }
                piece.morePiece = m_Batches.size() > firstPiece;
                piece.scissor[0] = x0;
                piece.scissor[1] = y0;
                piece.scissor[2] = x1 - x0;
                piece.scissor[3] = y1 - y0;
                m_Batches.push_back(piece);
            }
        }
    }
    if (split) out.opaque.swap(m_Batches);
}

// With the depth pass drawn first, the order of the shaded opaque batches no longer changes which
// pixels are shaded, so the large surfaces go first: a few triangles that are quick to set up and
// slow to shade. The backend hands them to the rasteriser on their own, and it shades them while
// the many small props behind them are being set up.
void FramePlanner::BringLargeSurfacesForward(CameraPlan& out, int width, int height) {
    out.largeSurfaces = 0;
    if (width <= 0 || height <= 0) return;
    const float screen = static_cast<float>(width) * static_cast<float>(height);
    const auto large = [&](const DrawBatch& batch) {
        if (batch.scissor[2] > 0) return true;
        if (batch.count != 1 || batch.mesh->GetTriangleCount(batch.subMesh) > kSplitMaxTriangles) return false;
        int rect[4];
        ScreenRect(out.viewProjection, batch.bounds, width, height, rect);
        const float area = static_cast<float>(std::max(rect[2] - rect[0], 0) * std::max(rect[3] - rect[1], 0));
        return area >= kLargeShare * screen;
    };
    // One look at each batch: the large ones close up at the front in their order, the rest wait
    // in the scratch list and follow them in theirs.
    m_Batches.clear();
    size_t front = 0;
    for (size_t i = 0; i < out.opaque.size(); ++i) {
        if (large(out.opaque[i])) {
            out.opaque[front++] = out.opaque[i];
        } else {
            m_Batches.push_back(out.opaque[i]);
        }
    }
    out.largeSurfaces = static_cast<int>(front);
    std::copy(m_Batches.begin(), m_Batches.end(), out.opaque.begin() + static_cast<std::ptrdiff_t>(front));
}

void FramePlanner::SelectLights(CameraPlan& out) {
    out.lights.clear();
    out.directionalLights = 0;
    m_LightCandidates.clear();
    Plane planes[6];
    FrustumPlanes(out.viewProjection, planes);
    const LayerMask mask = out.camera->GetCullingMask();
    for (const Light* light : Light::All()) {
        if (!ObjectOnMask(*light, mask) || light->GetIntensity() <= 0.0f) continue;
        const Vec3 position = light->GetTransform()->GetPosition();
        float score = -1e30f;  // directional lights first
        if (light->GetType() != LightType::Directional) {
            if (!SphereInFrustum(planes, position, light->GetRange())) continue;
            score = Vec3::Distance(position, out.position) - light->GetRange();
        } else {
            score -= light->GetIntensity();
        }
        m_LightCandidates.push_back({light, score});
    }
    std::sort(m_LightCandidates.begin(), m_LightCandidates.end(),
              [](const LightCandidate& a, const LightCandidate& b) { return a.score < b.score; });
    for (const LightCandidate& c : m_LightCandidates) {
        if (static_cast<int>(out.lights.size()) == kMaxLights) break;
        const Light* light = c.light;
        const Transform* t = light->GetTransform();
        LightData data;
        data.type = static_cast<int>(light->GetType());
        data.position = t->GetPosition();
        data.direction = t->Forward();
        data.color = light->GetColor() * light->GetIntensity();
        data.range = light->GetRange();
        data.spotCosine = std::cos(light->GetSpotAngle() * 0.5f * Mathf::Deg2Rad);
        data.source = light;
        out.lights.push_back(data);
        if (light->GetType() == LightType::Directional) ++out.directionalLights;
    }
}

void FramePlanner::CollectParticles(CameraPlan& out, LayerMask mask) {
    out.particles.clear();
    out.particleRuns.clear();
    for (const ParticleSystem* system : ParticleSystem::Active()) {
        if (!ObjectOnMask(*system, mask)) continue;
        const Material* material = system->GetMaterial();
        if (!material) material = m_DefaultParticleMaterial;
        for (const Particle& p : system->GetParticles()) {
            const float depth = Vec3::Dot(p.position - out.position, out.forward);
            if (depth < out.nearPlane - p.size || depth > out.farPlane) continue;
            out.particles.push_back({p.position, p.size, p.color, p.rotation, depth, material});
        }
    }
    std::sort(out.particles.begin(), out.particles.end(), [](const ParticleInstance& a, const ParticleInstance& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.material < b.material;
    });
    for (uint32_t i = 0; i < out.particles.size(); ++i) {
        const Material* material = out.particles[i].material;
        if (!out.particleRuns.empty() && out.particleRuns.back().material == material) {
            ++out.particleRuns.back().count;
        } else {
            out.particleRuns.push_back({material, i, 1});
        }
    }
}

void FramePlanner::PlanShadow(FramePlan& plan) {
    ShadowPlan& shadow = plan.shadow;
    shadow.enabled = false;
    shadow.light = nullptr;
    shadow.batches.clear();
    shadow.instances.clear();
    const Light* sun = nullptr;
    for (const Light* light : Light::All()) {
        if (light->GetType() != LightType::Directional || light->GetShadows() == LightShadows::None) continue;
        if (light->GetIntensity() <= 0.0f) continue;
        if (!sun || light->GetIntensity() > sun->GetIntensity()) sun = light;
    }
    // The shadow map follows the first camera that draws the world (the lowest depth).
    if (!sun || plan.cameraCount == 0) return;
    const CameraPlan& camera = plan.cameras[0];
    const float reach = std::min(kShadowRadius, camera.farPlane);
    const Vec3 direction = sun->GetTransform()->Forward();
    const Quat rotation = Quat::LookRotation(direction, std::fabs(direction.y) > 0.99f ? Vec3::Forward() : Vec3::Up());
    // Centre on the part of the view nearest the camera, snapped in light space to steps of an
    // eighth of the reach (whole texels), with the box grown by one step so the view stays
    // covered. The map then stays put while the view moves within a step: its edges do not
    // crawl, and the map drawn for an earlier frame can be kept.
    const float step = reach / kShadowSnapSteps;
    const float radius = reach + step;
    Vec3 center = camera.position + camera.forward * (reach * 0.6f);
    const Mat4 lightRotation = Mat4::Rotation(rotation);
    const Mat4 toLight = lightRotation.InverseAffine();
    Vec3 local = toLight.MultiplyPoint(center);
    local.x = std::floor(local.x / step) * step;
    local.y = std::floor(local.y / step) * step;
    local.z = std::floor(local.z / step) * step;
    center = lightRotation.MultiplyPoint(local);
    const float depthReach = radius * 3.0f;
    const Vec3 eye = center - direction * depthReach;
    const Mat4 view = Mat4::TRS(eye, rotation, Vec3::One()).InverseAffine();
    shadow.viewProjection = Orthographic(radius, radius, 0.0f, depthReach * 2.0f) * view;
    shadow.soft = sun->GetShadows() == LightShadows::Soft;
    shadow.strength = 1.0f;
    shadow.light = sun;
    shadow.enabled = true;

    Plane planes[6];
    FrustumPlanes(shadow.viewProjection, planes);
    m_Opaque.clear();
    // The map sees every caster at the same scale, so a caster's level of detail depends on its
    // size alone and the map drawn for an earlier frame stays valid.
    const float texel = 2.0f * radius / static_cast<float>(kShadowMapSize);
    for (const Renderer* renderer : Renderer::All()) {
        if (!renderer->GetCastShadows()) continue;
        const Mesh* mesh = renderer->GetDrawnMesh();
        if (!mesh || mesh->GetVertices().empty()) continue;
        const Bounds bounds = renderer->GetBounds();
        if (!BoxInFrustum(planes, bounds)) continue;
        const Mat4& model = renderer->GetTransform()->LocalToWorldMatrix();
        mesh = PickLevelOfDetail(mesh, model, kDetailTolerance * texel);
        for (int s = 0; s < mesh->GetSubMeshCount(); ++s) {
            if (mesh->GetTriangleCount(s) == 0) continue;
            const Material* material = renderer->GetMaterialForSubMesh(s);
            if (!material) material = m_DefaultMaterial;
            if (IsBlended(material)) continue;
            // Every caster draws with the same depth-only program: group by geometry alone.
            m_Opaque.push_back({mesh, s, m_DefaultMaterial, mesh->GetInstanceID(), 0, true, 0.0f, model, {}, bounds});
        }
    }
    BuildBatches(m_Opaque, shadow.batches, shadow.instances, false);
}

}  // namespace engine::detail
