#pragma once

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Asset.h"

namespace engine {

// Post effects a camera applies through a volume: depth of field and colour grading.
// A data asset ({"kind": "asset", "type": "PostProcessProfile"}); volumes may hold a private copy.
class PostProcessProfile final : public Asset {
public:
    struct DepthOfField {
        bool m_Enabled = false;
        float m_FocusDistance = 10.0f;  // metres
        float m_Aperture = 5.6f;        // f-stop: lower blurs more
        float m_FocalLength = 50.0f;    // millimetres: longer blurs more
        static void Reflect(Fields<DepthOfField>& f);
    };
    struct ColorGrading {
        bool m_Enabled = true;
        float m_Saturation = 0.0f;  // -100 (grey) ... 100 (twice as saturated)
        float m_PostExposure = 0.0f;  // EV stops
        float m_Contrast = 0.0f;      // -100 ... 100
        static void Reflect(Fields<ColorGrading>& f);

        static constexpr float MinSaturation = -100.0f;
        static constexpr float MaxSaturation = 100.0f;
        float GetSaturation() const { return m_Saturation; }
        // Clamped to -100 ... 100; a non-finite value is ignored.
        void SetSaturation(float saturation);
    };

    explicit PostProcessProfile(std::string name = {}) : Asset(std::move(name)) {}
    static void Reflect(Fields<PostProcessProfile>& f);

    // Copies the settings of `other` (not its name or identity).
    void CopySettingsFrom(const PostProcessProfile& other);

    DepthOfField m_DepthOfField;
    ColorGrading m_ColorGrading;

private:
    void OnLoaded();
};

}  // namespace engine
