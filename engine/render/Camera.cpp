/*
 * Keeps a camera's lens settings within usable limits and converts between world, camera, clip and
 * screen space. The setters guard the values that the projection divides by, and loading passes
 * the stored fields through the same setters. Matrices and screen conversions are computed on each
 * call from the transform, the lens and the current screen size, so nothing needs refreshing after
 * a change. Enabled cameras are held in a list belonging to the current Context, which GetMain and
 * All read.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {

// One per engine::Context.
struct CameraList {
    detail::RenderRegistry<Camera> items;
};

detail::RenderRegistry<Camera>& Cameras() { return Context::Current().Get<CameraList>().items; }

// Both ends keep the half-angle tangent usable: at 0 degrees it would be zero and the projection
// would divide by it, and towards 180 it grows without bound.
constexpr float kMinFieldOfView = 1e-3f;
constexpr float kMaxFieldOfView = 179.0f;

float TanHalf(float degrees) { return std::tan(degrees * 0.5f * Mathf::Deg2Rad); }

}  // namespace

void Camera::Reflect(Fields<Camera>& f) {
    f.Field("m_FieldOfView", &Camera::m_FieldOfView).Positive("degrees").Max(180)
        .Field("m_NearClipPlane", &Camera::m_NearClipPlane).Positive()
        .Field("m_FarClipPlane", &Camera::m_FarClipPlane).Positive()
        .Field("m_Depth", &Camera::m_Depth)
        .Field("m_CullingMask", &Camera::m_CullingMask)
        .Field("m_ClearFlags", &Camera::m_ClearFlags)
        .Field("m_BackgroundColor", &Camera::m_BackgroundColor)
        .Field("m_VolumeMask", &Camera::m_VolumeMask)
        .AfterLoad(&Camera::OnLoaded);
}

// The near plane goes first because the far plane is judged against it. Loaded planes of near 5
// and far 3 become 5 and 10: the near setter doubles 5 for the far plane, and the far setter then
// accepts 10.
void Camera::OnLoaded() {
    SetFieldOfView(m_FieldOfView);
    SetNearClipPlane(m_NearClipPlane);
    SetFarClipPlane(m_FarClipPlane);
    const int flags = static_cast<int>(m_ClearFlags);
    if (flags < 1 || flags > 4) {
        Log::Warning(this, "Camera clear flags {0} are unknown; the camera clears to the sky.", flags);
        m_ClearFlags = CameraClearFlags::Skybox;
    }
}

void Camera::SetFieldOfView(float degrees) {
    if (!std::isfinite(degrees)) {
        Log::Warning(this, "Camera field of view {0} is not a number; it stays {1}.", degrees, m_FieldOfView);
        return;
    }
    m_FieldOfView = Mathf::Clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
}

void Camera::SetNearClipPlane(float distance) {
    // The negated comparison also rejects NaN; infinity needs the second test.
    if (!(distance > 0.0f) || !std::isfinite(distance)) {
        Log::Warning(this, "Camera near plane {0} must be positive; it becomes 0.01.", distance);
        distance = 0.01f;
    }
    m_NearClipPlane = distance;
    // Far must stay strictly beyond near, since the projection divides by their difference. Moving
    // near to 50 with far at 20 puts far at 100.
    if (m_FarClipPlane <= m_NearClipPlane) m_FarClipPlane = m_NearClipPlane * 2.0f;
}

void Camera::SetFarClipPlane(float distance) {
    if (!(distance > m_NearClipPlane) || !std::isfinite(distance)) {
        Log::Warning(this, "Camera far plane {0} must lie beyond the near plane {1}.", distance, m_NearClipPlane);
        // The fallback is beyond near for any near distance: 0.1 gives 1000, 600 gives 1200.
        distance = std::max(m_NearClipPlane * 2.0f, 1000.0f);
    }
    m_FarClipPlane = distance;
}

float Camera::GetAspect() const {
    const int h = Screen::height();
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

float Camera::HorizontalToVerticalFieldOfView(float horizontalDegrees, float aspect) {
    if (!(aspect > 0.0f)) return horizontalDegrees;
    return 2.0f * std::atan(TanHalf(horizontalDegrees) / aspect) * Mathf::Rad2Deg;
}

float Camera::VerticalToHorizontalFieldOfView(float verticalDegrees, float aspect) {
    if (!(aspect > 0.0f)) return verticalDegrees;
    return 2.0f * std::atan(TanHalf(verticalDegrees) * aspect) * Mathf::Rad2Deg;
}

// Scale is fixed at one so that a scaled object does not stretch the view.
Mat4 Camera::GetWorldToCameraMatrix() const {
    const Transform* t = GetTransform();
    return Mat4::TRS(t->GetPosition(), t->GetRotation(), Vec3::One()).InverseAffine();
}

// The 1 in m[2][3] copies camera-space z into w, which produces the perspective divide. With near
// 1 and far 3 the depth terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
Mat4 Camera::Perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane) {
    const float f = 1.0f / TanHalf(verticalDegrees);
    Mat4 p;
    p.m[0][0] = f / (aspect > 0.0f ? aspect : 1.0f);
    p.m[1][1] = f;
    p.m[2][2] = (farPlane + nearPlane) / (farPlane - nearPlane);
    p.m[2][3] = 1.0f;
    p.m[3][2] = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    p.m[3][3] = 0.0f;
    return p;
}

Mat4 Camera::GetProjectionMatrix() const {
    return Perspective(m_FieldOfView, GetAspect(), m_NearClipPlane, m_FarClipPlane);
}

Ray Camera::ScreenPointToRay(Vec2 pixels) const {
    const float w = static_cast<float>(std::max(Screen::width(), 1));
    const float h = static_cast<float>(std::max(Screen::height(), 1));
    const float tanHalf = TanHalf(m_FieldOfView);
    const Vec3 local{(2.0f * pixels.x / w - 1.0f) * tanHalf * GetAspect(), (2.0f * pixels.y / h - 1.0f) * tanHalf, 1.0f};
    const Transform* t = GetTransform();
    const Vec3 direction = t->GetRotation() * local;
    // `local` has z = 1, so scaling the direction by the near distance lands exactly on the near
    // plane, also towards the corners of the screen.
    return Ray(t->GetPosition() + direction * m_NearClipPlane, direction);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 local = GetWorldToCameraMatrix().MultiplyPoint(world);
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // A point level with the camera has no projection; the screen centre stands in for a division
    // by almost zero.
    if (std::fabs(local.z) < 1e-6f) return {w * 0.5f, h * 0.5f, local.z};
    const float tanHalf = TanHalf(m_FieldOfView);
    const float ndcX = local.x / (local.z * tanHalf * GetAspect());
    const float ndcY = local.y / (local.z * tanHalf);
    // Maps -1..1 to pixels: 0.5 across a width of 1920 gives 1440. Behind the camera the negative
    // z mirrors x and y, so callers should look at z before using them.
    return {(ndcX + 1.0f) * 0.5f * w, (ndcY + 1.0f) * 0.5f * h, local.z};
}

Camera* Camera::GetMain() {
    Camera* best = nullptr;
    for (Camera* camera : Cameras().Items()) {
        // The strict comparison lets the earlier camera in the list win when depths are equal.
        if (!best || camera->m_Depth < best->m_Depth) best = camera;
    }
    return best;
}

std::span<Camera* const> Camera::All() { return Cameras().Items(); }

void Camera::OnEnable() { Cameras().Add(this); }
void Camera::OnDisable() { Cameras().Remove(this); }

}  // namespace engine
