#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/Asset.h"
#include "engine/core/Color.h"

namespace engine {

// A material as content describes it until the renderer exists: a shader name, a main colour,
// named float properties and named texture paths (relative to the content root).
class Material final : public Asset {
public:
    struct FloatProperty {
        std::string m_Name;
        float m_Value = 0.0f;
        static void Reflect(Fields<FloatProperty>& f) {
            f.Field("m_Name", &FloatProperty::m_Name);
            f.Field("m_Value", &FloatProperty::m_Value);
        }
    };
    struct TextureProperty {
        std::string m_Name;
        std::string m_Texture;
        static void Reflect(Fields<TextureProperty>& f) {
            f.Field("m_Name", &TextureProperty::m_Name);
            f.Field("m_Texture", &TextureProperty::m_Texture);
        }
    };

    static void Reflect(Fields<Material>& f) {
        f.Field("m_Shader", &Material::m_Shader);
        f.Field("m_Color", &Material::m_Color);
        f.Field("m_Floats", &Material::m_Floats);
        f.Field("m_Textures", &Material::m_Textures);
    }

    const std::string& Shader() const { return m_Shader; }
    Color GetColor() const { return m_Color; }
    bool HasFloat(std::string_view name) const;
    // `fallback` when the material has no such property.
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetFloat(std::string_view name, float value);
    // "" when the material has no such texture.
    const std::string& GetTexture(std::string_view name) const;

private:
    std::string m_Shader = "Standard";
    Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<FloatProperty> m_Floats;
    std::vector<TextureProperty> m_Textures;
};

}  // namespace engine
