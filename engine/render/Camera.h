#pragma once

#include <span>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/EnumValues.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Mat4.h"
#include "engine/core/Ray.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

// What a camera does to its target before drawing.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
template <>
struct EnumValues<CameraClearFlags>
    : EnumList<CameraClearFlags::Skybox, CameraClearFlags::SolidColor, CameraClearFlags::Depth,
               CameraClearFlags::Nothing> {};


// A view onto the world. Cameras draw in depth order (lower first) into the whole target; a camera
// that clears depth only draws over the ones before it (a first-person view of the hands and gun
// over the world). Sizes and screen points are in pixels from the bottom-left corner of the screen.
class Camera : public Behaviour {
public:
    static void Reflect(Fields<Camera>& f);

    // Vertical field of view in degrees, kept within (0, 179].
    float GetFieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees);
    // Target width over height (the screen's).
    float GetAspect() const;
    float GetNearClipPlane() const { return m_NearClipPlane; }
    void SetNearClipPlane(float distance);
    float GetFarClipPlane() const { return m_FarClipPlane; }
    void SetFarClipPlane(float distance);
    float GetDepth() const { return m_Depth; }
    void SetDepth(float depth) { m_Depth = depth; }
    LayerMask GetCullingMask() const { return m_CullingMask; }
    void SetCullingMask(LayerMask mask) { m_CullingMask = mask; }
    CameraClearFlags GetClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_ClearFlags = flags; }
    Color GetBackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(Color color) { m_BackgroundColor = color; }
    LayerMask GetVolumeMask() const { return m_VolumeMask; }
    void SetVolumeMask(LayerMask mask) { m_VolumeMask = mask; }

    // Degrees, both ways: vertical = 2 atan(tan(horizontal / 2) / aspect).
    static float HorizontalToVerticalFieldOfView(float horizontalDegrees, float aspect);
    static float VerticalToHorizontalFieldOfView(float verticalDegrees, float aspect);

    // World to camera (the camera's own left-handed frame: looking along +Z, Y up), without scale.
    Mat4 GetWorldToCameraMatrix() const;
    // Camera space to clip space, left-handed: depth -1 at the near plane, +1 at the far plane.
    Mat4 GetProjectionMatrix() const;
    static Mat4 Perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane);

    // A ray from the near plane through a screen point (pixels from the bottom-left corner).
    Ray ScreenPointToRay(Vec2 pixels) const;
    // Pixels from the bottom-left corner in x and y; z is the distance in front of the camera along
    // its forward axis (negative behind).
    Vec3 WorldToScreenPoint(Vec3 world) const;

    // The enabled camera (on an active object) with the lowest depth; nullptr when there is none.
    static Camera* GetMain();
    // Every enabled camera on an active object, in the order they were enabled.
    static std::span<Camera* const> All();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLoaded();

    float m_FieldOfView = 60.0f;
    float m_NearClipPlane = 0.1f;
    float m_FarClipPlane = 1000.0f;
    float m_Depth = 0.0f;
    LayerMask m_CullingMask = LayerMask::All();
    CameraClearFlags m_ClearFlags = CameraClearFlags::Skybox;
    Color m_BackgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    LayerMask m_VolumeMask = LayerMask::All();
};

}  // namespace engine
