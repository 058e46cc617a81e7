#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Asset.h"
#include "engine/core/Color.h"

namespace engine {

// How a surface draws: a shader name (content/shaders/<Name>.vert and .frag), a main colour, named
// float properties (passed to the shader as uniforms of the same name when it declares them) and
// named texture paths relative to the content root ("_MainTex" is the main texture). Renderers
// share a material: a change shows on every user. Copy one and rename the copy for a variant.
class Material final : public Asset {
public:
    struct FloatProperty {
        std::string m_Name;
        float m_Value = 0.0f;
        static void Reflect(Fields<FloatProperty>& f);
    };
    struct TextureProperty {
        std::string m_Name;
        std::string m_Texture;
        static void Reflect(Fields<TextureProperty>& f);
    };

    static void Reflect(Fields<Material>& f);

    explicit Material(std::string name = {}) : Asset(std::move(name)) {}
    // A new asset with the same shader, colour and properties (and the same name until renamed).
    Material(const Material& other)
        : Asset(other.GetName()),
          m_Shader(other.m_Shader),
          m_Color(other.m_Color),
          m_Floats(other.m_Floats),
          m_Textures(other.m_Textures) {}
    Material& operator=(const Material&) = delete;

    const std::string& Shader() const { return m_Shader; }
    void SetShader(std::string shader) { m_Shader = std::move(shader); }
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    bool HasFloat(std::string_view name) const;
    // `fallback` when the material has no such property.
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetFloat(std::string_view name, float value);
    // "" when the material has no such texture.
    const std::string& GetTexture(std::string_view name) const;
    // Sets or adds a texture path ("" for none).
    void SetTexture(std::string_view name, std::string path);
    const std::vector<FloatProperty>& GetFloats() const { return m_Floats; }

private:
    std::string m_Shader = "Standard";
    Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<FloatProperty> m_Floats;
    std::vector<TextureProperty> m_Textures;
};

}  // namespace engine
