/*
 * Looks up and changes a material's named floats and textures by a linear search over small lists.
 * Setters overwrite the first entry of that name or append one, and getters read the first too, so
 * a value set is the value read back even if loaded data repeats a name.
 */
#include "engine/content/Material.h"

namespace engine {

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

const std::string& Material::GetTexture(std::string_view name) const {
    // Static so that the returned reference stays valid when nothing matches.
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
    // Appending can move the stored entries, so a reference obtained earlier from GetTexture must
    // not be kept across this call.
    m_Textures.push_back({std::string(name), std::move(path)});
}

}  // namespace engine
