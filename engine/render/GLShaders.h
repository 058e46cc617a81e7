#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::detail {

// Texture units the programs read their samplers from.
inline constexpr int kMainTextureUnit = 0;
inline constexpr int kShadowMapUnit = 1;
inline constexpr int kPostColorUnit = 0;
inline constexpr int kPostDepthUnit = 1;

// Vertex attribute slots shared by every mesh program. 3 is kept for vertex colours and 8-9 for
// skinning (bone indices and weights), which later meshes add without moving the others.
enum VertexSlot : GLuint {
    kPositionSlot = 0,
    kNormalSlot = 1,
    kUVSlot = 2,
    kModelSlot = 4,  // a mat4: slots 4-7, one per instance
};

// A linked program and the locations of its active uniforms, read once at link time.
class ShaderProgram {
public:
    GLuint Id() const { return m_Id; }
    const std::string& Name() const { return m_Name; }
    // -1 when the program does not declare (or use) the uniform.
    GLint Find(std::string_view uniform) const;

    // The engine's own uniforms, looked up once.
    GLint viewProjection = -1;
    GLint shadowMatrix = -1;
    GLint cameraPosition = -1;
    GLint cameraRight = -1;
    GLint cameraUp = -1;
    GLint cameraForward = -1;
    GLint ambient = -1;
    GLint directionalCount = -1;
    GLint lamps = -1;
    GLint lightPositionType = -1;
    GLint lightDirectionRange = -1;
    GLint lightColorSpot = -1;
    GLint shadowLight = -1;
    GLint shadowSoft = -1;
    GLint receiveShadows = -1;
    GLint shadowTexel = -1;
    GLint fogColor = -1;
    GLint fogDensity = -1;
    GLint color = -1;
    GLint hasMainTexture = -1;

private:
    friend class ShaderLibrary;
    void ReadUniforms();

    GLuint m_Id = 0;
    std::string m_Name;
    std::vector<std::pair<std::string, GLint>> m_Uniforms;
};

// Programs by shader name, built on first use from <folder>/<Name>.vert and .frag. A shader that
// is missing or does not compile logs one error line and draws with the magenta error program.
class ShaderLibrary {
public:
    explicit ShaderLibrary(std::string folder);
    ~ShaderLibrary();
    ShaderLibrary(const ShaderLibrary&) = delete;
    ShaderLibrary& operator=(const ShaderLibrary&) = delete;

    const ShaderProgram& Get(const std::string& name);
    const ShaderProgram& Error() { return *m_Error; }

    // The line every shader source starts with on this context.
    static std::string Header();

private:
    const ShaderProgram* Build(const std::string& name);
    bool Link(ShaderProgram& program, const std::string& vertex, const std::string& fragment, std::string& log);

    std::string m_Folder;
    std::unordered_map<std::string, ShaderProgram> m_Programs;
    std::unordered_map<std::string, const ShaderProgram*> m_ByName;
    const ShaderProgram* m_Error = nullptr;
};

}  // namespace engine::detail
