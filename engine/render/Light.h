#pragma once

#include <span>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/EnumValues.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
template <>
struct EnumValues<LightType> : EnumList<LightType::Spot, LightType::Directional, LightType::Point> {};

enum class LightShadows { None = 0, Hard = 1, Soft = 2 };
template <>
struct EnumValues<LightShadows> : EnumList<LightShadows::None, LightShadows::Hard, LightShadows::Soft> {};


// A dynamic light. Directional lights shine along the object's forward axis everywhere; point and
// spot lights fade to nothing at their range; a spot light's cone is its full angle in degrees.
// Only directional lights cast shadows (the renderer's one shadow map follows the camera).
class Light : public Behaviour {
public:
    static void Reflect(Fields<Light>& f);

    LightType GetType() const { return m_Type; }
    void SetType(LightType type) { m_Type = type; }
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    float GetIntensity() const { return m_Intensity; }
    // Negative intensities count as 0.
    void SetIntensity(float intensity);
    float GetRange() const { return m_Range; }
    // Ranges below 0.01 count as 0.01.
    void SetRange(float range);
    float GetSpotAngle() const { return m_SpotAngle; }
    // Kept within [1, 179] degrees.
    void SetSpotAngle(float degrees);
    LightShadows GetShadows() const { return m_Shadows; }
    void SetShadows(LightShadows shadows) { m_Shadows = shadows; }

    // Every enabled light on an active object, in the order they were enabled.
    static std::span<Light* const> All();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLoaded();

    LightType m_Type = LightType::Point;
    Color m_Color = Color::White();
    float m_Intensity = 1.0f;
    float m_Range = 10.0f;
    float m_SpotAngle = 30.0f;
    LightShadows m_Shadows = LightShadows::None;
};

}  // namespace engine
