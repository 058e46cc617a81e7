/*
 * Looks up and changes a material's named floats and texture paths, and lists its members for
 * reflection. Properties sit in plain lists searched from the front, so the first match wins. The
 * setters overwrite that match or append a new entry, and so never add a second one of the same
 * name.
 */
#include "engine/content/Material.h"

#include "engine/content/Reflection.h"

namespace engine {

void Material::FloatProperty::Reflect(Fields<FloatProperty>& f) {
    f.Field("m_Name", &FloatProperty::m_Name);
    f.Field("m_Value", &FloatProperty::m_Value);
}

void Material::TextureProperty::Reflect(Fields<TextureProperty>& f) {
    f.Field("m_Name", &TextureProperty::m_Name);
    f.Path("m_Texture", &TextureProperty::m_Texture);
}

void Material::Reflect(Fields<Material>& f) {
    f.Field("m_Shader", &Material::m_Shader);
    f.Field("m_Color", &Material::m_Color);
    f.Field("m_Floats", &Material::m_Floats);
    f.Field("m_Textures", &Material::m_Textures);
}

bool Material::HasFloat(std::string_view name) const {
    for (const FloatProperty& p : m_Floats) {
        if (p.m_Name == name) return true;
    }
    return false;
}

float Material::GetFloat(std::string_view name, float fallback) const {
    for (const FloatProperty& p : m_Floats) {
        if (p.m_Name == name) return p.m_Value;
    }
    return fallback;
}

void Material::SetFloat(std::string_view name, float value) {
    for (FloatProperty& p : m_Floats) {
        if (p.m_Name == name) {
            p.m_Value = value;
            return;
        }
    }
    m_Floats.push_back({std::string(name), value});
}

// Returns a reference into the list, so a later SetTexture may change the text or, by growing the
// list, leave the reference dangling.
const std::string& Material::GetTexture(std::string_view name) const {
    // Static so that the returned reference stays valid after the call.
    static const std::string none;
    for (const TextureProperty& p : m_Textures) {
        if (p.m_Name == name) return p.m_Texture;
    }
    return none;
}

void Material::SetTexture(std::string_view name, std::string path) {
    for (TextureProperty& p : m_Textures) {
        if (p.m_Name == name) {
            p.m_Texture = std::move(path);
            return;
        }
    }
    m_Textures.push_back({std::string(name), std::move(path)});
}

}  // namespace engine
