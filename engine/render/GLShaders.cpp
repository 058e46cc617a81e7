/*
 * Builds GL programs from pairs of shader files and hands them out by name, with a built-in
 * program standing in for those that fail. A request goes through the name cache, then path
 * checking, file reading, compiling and linking, and ends with the uniform locations being read
 * and the samplers tied to fixed texture units. Results are kept for the life of the library,
 * failures included, so an edited file is not picked up by a library that has already tried it.
 * The context must be current from construction to destruction.
 */
#include "engine/render/GLShaders.h"

#include <fstream>
#include <sstream>

#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/render/ShaderSource.h"

namespace engine::detail {

namespace {

// Drawn where a shader is missing or broken: impossible to overlook, never a crash.
constexpr const char* kErrorVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 4) in mat4 a_Model;
uniform mat4 u_ViewProjection;
void main() { gl_Position = u_ViewProjection * (a_Model * vec4(a_Position, 1.0)); }
)";
constexpr const char* kErrorFragment = R"(
out vec4 o_Color;
void main() { o_Color = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// Leaves `out` untouched when the file cannot be opened; an empty file counts as read.
bool ReadText(const std::string& path, std::string& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    out = text.str();
    return true;
}

GLuint Compile(GLenum stage, const std::string& source, std::string& log) {
    // The header goes in front of the built-in error sources as well, so neither they nor the
    // shader files carry their own.
    const std::string full = ShaderLibrary::Header() + source;
    const GLuint shader = glCreateShader(stage);
    const char* text = full.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to fit the buffer.
        char buffer[1024] = {};
        glGetShaderInfoLog(shader, sizeof(buffer) - 1, nullptr, buffer);
        log = buffer;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Compares names one after the other, so a location that is needed often is better kept than
// looked up again.
GLint ShaderProgram::Find(std::string_view uniform) const {
    for (const auto& [name, location] : m_Uniforms) {
        if (name == uniform) return location;
    }
    return -1;
}

// Needs a linked program in m_Id, and leaves no program in use when it returns.
void ShaderProgram::ReadUniforms() {
    GLint count = 0;
    glGetProgramiv(m_Id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(m_Id, static_cast<GLuint>(i), sizeof(name) - 1, &length, &size, &type, name);
        std::string uniform(name, static_cast<size_t>(length));
        // Arrays are listed by their first element: "u_Lights[0]" is found as "u_Lights".
        if (uniform.size() > 3 && uniform.compare(uniform.size() - 3, 3, "[0]") == 0) uniform.resize(uniform.size() - 3);
        // Members of uniform blocks are listed as active too but have no location, so they are
        // stored with -1 and look the same as a missing name.
        m_Uniforms.emplace_back(uniform, glGetUniformLocation(m_Id, name));
    }
    // A uniform the program lacks stays -1, and glUniform calls silently ignore that location, so
    // setting it does no harm.
    viewProjection = Find("u_ViewProjection");
    shadowMatrix = Find("u_ShadowMatrix");
    cameraPosition = Find("u_CameraPosition");
    cameraRight = Find("u_CameraRight");
    cameraUp = Find("u_CameraUp");
    cameraForward = Find("u_CameraForward");
    ambient = Find("u_Ambient");
    directionalCount = Find("u_DirectionalCount");
    lamps = Find("u_Lamps");
    lightPositionType = Find("u_LightPositionType");
    lightDirectionRange = Find("u_LightDirectionRange");
    lightColorSpot = Find("u_LightColorSpot");
    shadowLight = Find("u_ShadowLight");
    shadowSoft = Find("u_ShadowSoft");
    receiveShadows = Find("u_ReceiveShadows");
    shadowTexel = Find("u_ShadowTexel");
    fogColor = Find("u_FogColor");
    fogDensity = Find("u_FogDensity");
    color = Find("_Color");
    hasMainTexture = Find("u_HasMainTex");
    // glUniform1i writes to the program in use, hence the switch. The values stay with the
    // program, so setting the sampler units once is enough.
    glUseProgram(m_Id);
    const auto bindSampler = [this](const char* sampler, int unit) {
        const GLint location = Find(sampler);
        if (location >= 0) glUniform1i(location, unit);
    };
    // Units are shared: _MainTex and u_SceneColor both read unit 0, u_ShadowMap and u_SceneDepth
    // both read unit 1. One program cannot use both samplers of a pair for different textures.
    bindSampler("_MainTex", kMainTextureUnit);
    bindSampler("u_ShadowMap", kShadowMapUnit);
    bindSampler("u_SceneColor", kPostColorUnit);
    bindSampler("u_SceneDepth", kPostDepthUnit);
    glUseProgram(0);
}

// m_Error points into m_Programs, which is sound because unordered_map keeps its elements in place
// as it grows. It is set even if linking fails, so Get has a program object to return, then with
// id 0.
ShaderLibrary::ShaderLibrary(std::string folder) : m_Folder(std::move(folder)) {
    ShaderProgram& error = m_Programs["<error>"];
    error.m_Name = "<error>";
    std::string log;
    if (!Link(error, kErrorVertex, kErrorFragment, log)) Log::Error("The built-in error shader failed: {0}", log);
    m_Error = &error;
}

// Goes through m_Programs, the owner. m_ByName may hold the error program under many names, and
// deleting through it would delete that program repeatedly.
ShaderLibrary::~ShaderLibrary() {
    for (auto& [name, program] : m_Programs) {
        if (program.m_Id) glDeleteProgram(program.m_Id);
    }
}

std::string ShaderLibrary::Header() {
    return std::string(epoxy_is_desktop_gl() ? ShaderSource::kDesktopHeader : ShaderSource::kEsHeader);
}

// Failed names are stored with the error program as their result, so a broken shader is read and
// logged once, not on each request.
const ShaderProgram& ShaderLibrary::Get(const std::string& name) {
    const auto found = m_ByName.find(name);
    if (found != m_ByName.end()) return *found->second;
    const ShaderProgram* program = Build(name);
    m_ByName.emplace(name, program);
    return *program;
}

const ShaderProgram* ShaderLibrary::Build(const std::string& name) {
    // A name is a path under the shader folder ("Particles/Additive"), confined like every
    // content path: "../" would read a file outside it.
    std::string normalized;
    std::string problem;
    if (!ContentPath::Normalize(name, normalized, problem)) {
        // A name with control characters is left out of the message, since a line break in it
        // would split the log line.
        if (ContentPath::HasControlCharacter(name)) {
            Log::Error("A shader name is refused: {0}; drawing with the error shader.", problem);
        } else {
            Log::Error("Shader \"{0}\" is refused: {1}; drawing with the error shader.", name, problem);
        }
        return m_Error;
    }
    const std::string base = m_Folder + "/" + normalized;
    std::string vertex;
    std::string fragment;
    if (!ReadText(base + ".vert", vertex) || !ReadText(base + ".frag", fragment)) {
        Log::Error("Shader \"{0}\" not found ({1}.vert / .frag): drawing with the error shader.", name, base);
        return m_Error;
    }
    ShaderProgram& program = m_Programs[name];
    program.m_Name = name;
    std::string log;
    if (!Link(program, vertex, fragment, log)) {
        Log::Error("Shader \"{0}\" does not build: {1}; drawing with the error shader.", name, log);
        // A failed Link leaves m_Id at 0, so dropping the entry loses no GL object.
        m_Programs.erase(name);
        return m_Error;
    }
    return &program;
}

// Sets m_Id only on success; each failure path deletes the GL objects made so far and leaves the
// reason in `log`.
bool ShaderLibrary::Link(ShaderProgram& program, const std::string& vertex, const std::string& fragment,
                         std::string& log) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, log);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, log);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buffer[1024] = {};
        glGetProgramInfoLog(id, sizeof(buffer) - 1, nullptr, buffer);
        log = buffer;
        glDeleteProgram(id);
        return false;
    }
    program.m_Id = id;
    program.ReadUniforms();
    return true;
}

}  // namespace engine::detail
