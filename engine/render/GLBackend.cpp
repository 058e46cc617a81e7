/*
 * Draws a FramePlan with OpenGL into a texture-backed target, then copies the picture to the
 * window if there is one. Draw runs the frame in a fixed order: the shadow map when the plan asks
 * for it, then each camera in turn, then the interface, then the copy. Within a camera the solid
 * geometry lays down depth first and is shaded second, followed by sky, transparent batches,
 * particles and the post effect. The passes share one pool of instance buffers and a set of packed
 * light arrays, so a camera's instances are uploaded and its lights packed before its first draw.
 * GL state such as depth writes, blending and culling is put back by each pass that changes it,
 * because the next pass counts on it. All of it needs the GL context to be current on the calling
 * thread.
 */
#include "engine/render/GLBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <string>

#include "engine/content/Content.h"
#include "engine/content/Material.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLOverlay.h"
#include "engine/render/GLResources.h"
#include "engine/render/GLShaders.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UiDrawList.h"

namespace engine::detail {

namespace {

// A colour texture and a depth texture of one size.
struct Target {
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;

    // Rebuilds both textures when the size changes and otherwise returns at once, so it can be
    // called each frame. A rebuild loses the old picture and leaves the new framebuffer bound, so
    // callers bind the one they want afterwards.
    void Resize(int w, int h) {
        if (w == width && h == height && framebuffer) return;
        Release();
        width = w;
        height = h;
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        Sampling(GL_LINEAR);
        glGenTextures(1, &depth);
        glBindTexture(GL_TEXTURE_2D, depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // Depth is read without filtering: a blend of two depths across an edge would be a
        // distance that belongs to neither surface.
        Sampling(GL_NEAREST);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
        // An incomplete target is reported but kept, so the size still matches and the error is
        // not repeated on the next call with the same size.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("The {0}x{1} render target is incomplete.", w, h);
        }
    }
    // Works on whichever texture is bound to GL_TEXTURE_2D. Setting the minifying filter matters:
    // GL's default expects mipmaps, and a texture with a single level would count as incomplete.
    // Clamping keeps reads at the border from wrapping to the opposite side.
    static void Sampling(GLint filter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Clearing the names makes a second Release harmless and forces the next Resize to build
    // again. There is no destructor, so the owner has to call this while the context still exists.
    void Release() {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (color) glDeleteTextures(1, &color);
        if (depth) glDeleteTextures(1, &depth);
        framebuffer = color = depth = 0;
        width = height = 0;
    }
};

// GL reports location -1 for a uniform the linked program does not use. These Set helpers skip it,
// so the passes can offer the same values to every shader without asking which ones it declares.
void SetColor(GLint location, Color c) {
    if (location >= 0) glUniform4f(location, c.r, c.g, c.b, c.a);
}
void SetVec3(GLint location, Vec3 v) {
    if (location >= 0) glUniform3f(location, v.x, v.y, v.z);
}
void SetMatrix(GLint location, const Mat4& m) {
    // With transposing off, GL takes the 16 floats from m[0][0] onwards as four columns, in the
    // order they lie in memory.
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, &m.m[0][0]);
}
void SetFloat(GLint location, float value) {
    if (location >= 0) glUniform1f(location, value);
}

// The layout is spelled out in two places that must agree with this count: the values
// DrawParticles packs and the offsets in PointParticles.
constexpr int kParticleFloats = 9;  // position, size, colour, rotation

// An absolute shader folder is used as given, a relative one under the content root.
std::string ShaderFolder(const RenderConfig& config) {
    // The test for an empty string comes first because front() on one is undefined. With a content
    // root of /data, the folder "shaders" becomes /data/shaders, while /opt/shaders stays as it
    // is.
    if (!config.shaderFolder.empty() && config.shaderFolder.front() == '/') return config.shaderFolder;
    return Content::Root() + "/" + config.shaderFolder;
}

class GLBackend final : public RenderBackend {
public:
    // The context must already be current, since the body makes GL objects straight away. Members
    // are built in the order they are declared, which puts m_Context ahead of the shader, texture
    // and overlay members.
    GLBackend(std::unique_ptr<GLContext> context, const RenderConfig& config)
        : m_Context(std::move(context)),
          m_Width(config.width),
          m_Height(config.height),
          m_Shaders(ShaderFolder(config)),
          m_Textures(Content::Root()),
          m_Overlay(ShaderFolder(config), Content::Root()) {
        glGenBuffers(kInstanceBuffers, m_InstanceBuffers);
        // The mesh cache is given the name of the first instance buffer, so the buffers have to be
        // generated before it.
        m_Meshes = std::make_unique<MeshCache>(m_InstanceBuffers[0]);
        glGenVertexArrays(1, &m_EmptyVao);
        CreateShadowMap();
        CreateParticleBuffers();
        m_ParticleData.reserve(1024 * kParticleFloats);
        m_Pixels.reserve(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * 4);
    }

    // The body runs before any member is destroyed, and m_Context, declared first, goes last. The
    // GL names deleted here and those held by the other members therefore still have a context to
    // be deleted in.
    ~GLBackend() override {
        m_Meshes.reset();
        m_Target.Release();
        m_Copy.Release();
        glDeleteFramebuffers(1, &m_ShadowFramebuffer);
        glDeleteTextures(1, &m_ShadowMap);
        glDeleteBuffers(kInstanceBuffers, m_InstanceBuffers);
        glDeleteBuffers(1, &m_ParticleQuad);
        glDeleteBuffers(1, &m_ParticleBuffer);
        glDeleteVertexArrays(1, &m_ParticleVao);
        glDeleteVertexArrays(1, &m_EmptyVao);
    }

    void TargetSize(int& width, int& height) override {
        int w = 0;
        int h = 0;
        // A window reports its current size, so a resize is picked up here. An offscreen context
        // returns false, and the size from the config stays in force.
        if (m_Context->DrawableSize(w, h)) {
            m_Width = w;
            m_Height = h;
        }
        width = m_Width;
        height = m_Height;
    }

    void Draw(const FramePlan& plan, RenderStats& stats) override {
        m_Stats = &stats;
        // A plan of zero size, as a minimised window might give, still gets a 1x1 target, because
        // a texture with no area cannot make a complete framebuffer.
        const int width = std::max(plan.width, 1);
        const int height = std::max(plan.height, 1);
        m_Target.Resize(width, height);
        glEnable(GL_DEPTH_TEST);
        // Equality has to pass. The shaded pass draws surfaces whose depth the prepass has already
        // written, and the sky lies at the far plane, the same value the depth buffer is cleared
        // to. GL_LESS would reject both.
        glDepthFunc(GL_LEQUAL);
        glFrontFace(GL_CW);  // front faces run clockwise in the engine's frame
        glCullFace(GL_BACK);
        glEnable(GL_CULL_FACE);
        if (plan.shadow.enabled) DrawShadowMap(plan.shadow);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Target.framebuffer);
        glViewport(0, 0, width, height);
        // Clearing is otherwise left to the cameras, so without one the target would still show
        // the previous frame.
        if (plan.cameraCount == 0) {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        for (int i = 0; i < plan.cameraCount; ++i) DrawCamera(plan, plan.cameras[i]);
        // The interface goes over every camera and its post effects, before the picture is shown
        // or read back.
        if (const UiDrawList* ui = RenderOverlay::Current()) {
            glBindFramebuffer(GL_FRAMEBUFFER, m_Target.framebuffer);
            m_Overlay.Draw(*ui, width, height);
        }
        m_HasFrame = true;
        // Present comes after m_HasFrame is set, but the picture stays in m_Target either way,
        // which is what ReadPixels reads.
        Present();
        m_Stats = nullptr;
    }

    // Reads the offscreen target and not the window, so it works with either kind of context. It
    // returns false, with the outputs untouched, until a first frame has been drawn. The result is
    // tightly packed RGBA with the top row first.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
        if (!m_HasFrame) return false;
        width = m_Target.width;
        height = m_Target.height;
        const size_t row = static_cast<size_t>(width) * 4;
        m_Pixels.resize(row * static_cast<size_t>(height));
        glBindFramebuffer(GL_FRAMEBUFFER, m_Target.framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, m_Pixels.data());
        // GL gives the bottom row first.
        rgba.resize(m_Pixels.size());
        // Flips the rows while copying: in a picture 3 rows high, output row 0 comes from GL's row
        // 2, row 1 from row 1 and row 2 from row 0.
        for (int y = 0; y < height; ++y) {
            std::memcpy(rgba.data() + row * static_cast<size_t>(y),
                        m_Pixels.data() + row * static_cast<size_t>(height - 1 - y), row);
        }
        return true;
    }

    void Finish() override { glFinish(); }
    PresentInfo Presentation() const override { return m_Context->Presentation(); }

private:
    // Makes a depth-only target. Its contents stay undefined until DrawShadowMap first clears it,
    // which m_ShadowMapDrawn guarantees by starting as false.
    void CreateShadowMap() {
        glGenTextures(1, &m_ShadowMap);
        glBindTexture(GL_TEXTURE_2D, m_ShadowMap);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        Target::Sampling(GL_LINEAR);
        // In compare mode a shader lookup returns the outcome of comparing its reference depth
        // with the stored one, not the stored depth. Together with linear filtering the driver can
        // blend neighbouring outcomes, which softens the edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &m_ShadowFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_ShadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_ShadowMap, 0);
        const GLenum none = GL_NONE;
        // With no colour texture attached, both the draw and the read buffer have to be set to
        // none, or GL 3.3 treats the framebuffer as incomplete.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void CreateParticleBuffers() {
        // Four corners of a unit square around the origin, in triangle strip order: the first
        // three make one triangle and the last three the other.
        const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
        glGenVertexArrays(1, &m_ParticleVao);
        glGenBuffers(1, &m_ParticleQuad);
        glGenBuffers(1, &m_ParticleBuffer);
        glBindVertexArray(m_ParticleVao);
        glBindBuffer(GL_ARRAY_BUFFER, m_ParticleQuad);
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, m_ParticleBuffer);
        for (GLuint slot = 4; slot <= 6; ++slot) {
            glEnableVertexAttribArray(slot);
            // A divisor of 1 moves these slots on once per particle, while slot 0 moves on once
            // per corner. So four corners share one particle's values.
            glVertexAttribDivisor(slot, 1);
        }
        PointParticles(0);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }

    // Writes to the bound vertex array and records the bound GL_ARRAY_BUFFER, so both have to be
    // set before the call. A particle takes 9 floats, or 36 bytes: for first = 100 the position
    // and size start at byte 3600, the colour at 3616 and the rotation at 3632.
    static void PointParticles(size_t first) {
        const GLsizei stride = kParticleFloats * sizeof(float);
        const size_t base = first * static_cast<size_t>(stride);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base));
        glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + 4 * sizeof(float)));
        glVertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + 8 * sizeof(float)));
    }

    // Fills a dynamic buffer, giving the driver fresh storage so earlier draws need not finish.
    static void Upload(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        // Growth at least doubles, so a slowly rising count does not resize the buffer each frame:
        // from 1000 bytes, a need for 1200 gives 2000, and a need for 5000 gives 5000. The
        // capacity does not shrink, and it must be the counter that belongs to this buffer.
        if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }

    // Slot 0 holds the shadow casters, slots 1... the cameras in drawing order, so each buffer keeps
    // the same use (and size) from frame to frame.
    void UploadInstances(const std::vector<Mat4>& instances, int slot) {
        // The slot wraps round: with four buffers, the fourth camera shares slot 0 with the shadow
        // pass and the fifth takes slot 1. DrawMesh reads m_InstanceSlot, so a pass has to upload
        // its matrices before its first draw.
        m_InstanceSlot = slot % kInstanceBuffers;
        Upload(m_InstanceBuffers[m_InstanceSlot], m_InstanceCapacities[m_InstanceSlot], instances.data(),
               instances.size() * sizeof(Mat4));
    }

    // The shadow map is drawn again only when what it shows changed: the light's matrix, the
    // casters' meshes (and their edits) and their placements. A still scene under a still sun
    // keeps the map of an earlier frame.
    struct ShadowCaster {
        const Mesh* mesh = nullptr;
        uint32_t version = 0;
        int subMesh = 0;
        uint32_t first = 0;
        uint32_t count = 0;
        bool operator==(const ShadowCaster&) const = default;
    };

    // Goes from cheap checks to dear ones, and the size checks also guard the loop and the last
    // memcmp against reading past the remembered data. Matrices are compared byte by byte, so 0.0
    // and -0.0 count as different; that merely costs one more redraw.
    bool ShadowMapCurrent(const ShadowPlan& shadow) const {
        if (!m_ShadowMapDrawn || std::memcmp(&m_ShadowViewProjection, &shadow.viewProjection, sizeof(Mat4)) != 0) {
            return false;
        }
        if (m_ShadowCasters.size() != shadow.batches.size() || m_ShadowInstances.size() != shadow.instances.size()) {
            return false;
        }
        for (size_t i = 0; i < shadow.batches.size(); ++i) {
            if (!(m_ShadowCasters[i] == Caster(shadow.batches[i]))) return false;
        }
        // Two empty lists are equal without a memcmp, since an empty vector may hand out a null
        // pointer.
        return shadow.instances.empty() ||
               std::memcmp(m_ShadowInstances.data(), shadow.instances.data(), shadow.instances.size() * sizeof(Mat4)) == 0;
    }

    static ShadowCaster Caster(const DrawBatch& batch) {
        return {batch.mesh, batch.mesh ? batch.mesh->GetVersion() : 0u, batch.subMesh, batch.first, batch.count};
    }

    // Copies what ShadowMapCurrent will compare in later frames. A field added to one of the two
    // has to be added to the other, or a change in it would leave an old map on screen.
    void RememberShadowMap(const ShadowPlan& shadow) {
        m_ShadowMapDrawn = true;
        m_ShadowViewProjection = shadow.viewProjection;
        m_ShadowCasters.clear();
        for (const DrawBatch& batch : shadow.batches) m_ShadowCasters.push_back(Caster(batch));
        m_ShadowInstances.assign(shadow.instances.begin(), shadow.instances.end());
    }

    void DrawShadowMap(const ShadowPlan& shadow) {
        if (ShadowMapCurrent(shadow)) return;
        RememberShadowMap(shadow);
        glBindFramebuffer(GL_FRAMEBUFFER, m_ShadowFramebuffer);
        glViewport(0, 0, kShadowMapSize, kShadowMapSize);
        // glClear obeys the depth mask, so writing has to be on or the old depths would stay.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        // With no casters the cleared map is already right: it holds the farthest depth
        // everywhere. It has been remembered above, so the next empty frame skips even the clear.
        if (shadow.batches.empty()) return;
        UploadInstances(shadow.instances, 0);
        const ShaderProgram& program = m_Shaders.Get("ShadowCaster");
        glUseProgram(program.Id());
        SetMatrix(program.viewProjection, shadow.viewProjection);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths slightly away from the light, more so on steep slopes. Without
        // that, a lit surface compared with its own rounded depth would shade itself in stripes.
        glPolygonOffset(2.0f, 4.0f);
        for (const DrawBatch& batch : shadow.batches) {
            DrawMesh(batch);
            ++m_Stats->shadowDrawCalls;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // Draws one sub-mesh for batch.count instances with whatever program is bound. The shadow
    // pass, the prepass and the shaded pass all come through here, so drawCalls includes the draws
    // that shadowDrawCalls and depthDrawCalls count separately. A sub-mesh index past the end
    // draws nothing and adds nothing to drawCalls.
    void DrawMesh(const DrawBatch& batch) {
        const GpuMesh& gpu = m_Meshes->Get(*batch.mesh);
        if (batch.subMesh >= static_cast<int>(gpu.subMeshes.size())) return;
        const GpuMesh::Range range = gpu.subMeshes[static_cast<size_t>(batch.subMesh)];
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffers[m_InstanceSlot]);
        // The draw call has no argument for a first instance, so the matrix attributes are pointed
        // at the batch's first matrix instead. The pointers refer to the buffer bound just above,
        // which can be a different one in each pass.
        PointInstanceMatrices(batch.first * sizeof(Mat4));
        // A scissor width of 0 means the batch is not cut. The test is switched off again after
        // the draw because it would also clip later clears and copies.
        const bool cut = batch.scissor[2] > 0;
        if (cut) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(batch.scissor[0], batch.scissor[1], batch.scissor[2], batch.scissor[3]);
        }
        // The range's offset counts indices while GL wants bytes: an offset of 36 indices becomes
        // byte 144.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(static_cast<size_t>(range.offset) * sizeof(uint32_t)),
                                static_cast<GLsizei>(batch.count));
        if (cut) glDisable(GL_SCISSOR_TEST);
        ++m_Stats->drawCalls;
    }

    void Clear(const CameraPlan& camera) {
        // Clears of depth have no effect while depth writes are off, so they are switched on
        // first.
        glDepthMask(GL_TRUE);
        switch (camera.clearFlags) {
            case CameraClearFlags::Skybox:
                // The sky itself is drawn after the opaque geometry, behind it (see DrawCamera).
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::SolidColor:
                glClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
            case CameraClearFlags::Nothing: break;
        }
    }

    void DrawSky(const FramePlan& plan, const CameraPlan& camera) {
        const ShaderProgram& program = m_Shaders.Get("Sky");
        glUseProgram(program.Id());
        // Scales the right and up vectors so that forward plus or minus both reaches the corners
        // of the view. For a 60 degree field of view tanHalf is about 0.577, and at an aspect of
        // 16:9 the right vector gets a length of about 1.026.
        const float tanHalf = std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
        SetVec3(program.cameraRight, camera.right * (tanHalf * camera.aspect));
        SetVec3(program.cameraUp, camera.up * tanHalf);
        SetVec3(program.cameraForward, camera.forward);
        SetColor(program.Find("_SkyColor"), plan.environment.skyColor);
        SetColor(program.Find("_HorizonColor"), plan.environment.horizonColor);
        SetColor(program.Find("_GroundColor"), plan.environment.groundColor);
        // At the far plane, tested against the depth of what is already drawn: only the pixels
        // no geometry covers are shaded.
        glDepthMask(GL_FALSE);
        DrawFullScreenTriangle();
        ++m_Stats->drawCalls;
        glDepthMask(GL_TRUE);
    }

    // The triangle runs counter-clockwise: with back faces culled it would vanish.
    void DrawFullScreenTriangle() {
        glDisable(GL_CULL_FACE);
        // The core profile refuses to draw without a vertex array, so an empty one is bound. The
        // vertex shader gets no attributes and has to work out its three corners from the vertex
        // number.
        glBindVertexArray(m_EmptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glEnable(GL_CULL_FACE);
    }

    // Lays the camera's lights out as three arrays of four floats per light, ready for UseProgram
    // to send in single calls. The arrays have room for kMaxLights, so a camera's list must be no
    // longer than that. m_ShadowLight ends up as the index of the light the shadow map belongs to,
    // or -1 when this camera does not have it.
    void PackLights(const FramePlan& plan, const CameraPlan& camera) {
        m_LightCount = static_cast<int>(camera.lights.size());
        m_DirectionalCount = camera.directionalLights;
        m_ShadowLight = -1;
        for (int i = 0; i < m_LightCount; ++i) {
            const LightData& light = camera.lights[static_cast<size_t>(i)];
            float* p = &m_LightPositionType[static_cast<size_t>(i) * 4];
            float* d = &m_LightDirectionRange[static_cast<size_t>(i) * 4];
            float* c = &m_LightColorSpot[static_cast<size_t>(i) * 4];
            p[0] = light.position.x;
            p[1] = light.position.y;
            p[2] = light.position.z;
            p[3] = static_cast<float>(light.type);
            d[0] = light.direction.x;
            d[1] = light.direction.y;
            d[2] = light.direction.z;
            // The shader wants the falloff's 1 / range^2; a lamp of no range reaches nothing.
            d[3] = light.range > 0.0f ? 1.0f / (light.range * light.range) : 1e30f;
            c[0] = light.color.r;
            c[1] = light.color.g;
            c[2] = light.color.b;
            c[3] = light.spotCosine;
            if (plan.shadow.enabled && light.source == plan.shadow.light) m_ShadowLight = i;
        }
    }

    // The uniforms every program of one camera shares.
    void UseProgram(const ShaderProgram& program, const FramePlan& plan, const CameraPlan& camera) {
        // Nothing is sent again while consecutive batches use the same program. This holds just
        // within one camera, so DrawCamera clears m_Current before it starts.
        if (m_Current == &program) return;
        m_Current = &program;
        glUseProgram(program.Id());
        SetMatrix(program.viewProjection, camera.viewProjection);
        SetVec3(program.cameraPosition, camera.position);
        SetVec3(program.cameraRight, camera.right);
        SetVec3(program.cameraUp, camera.up);
        SetVec3(program.cameraForward, camera.forward);
        SetColor(program.ambient, plan.environment.ambientColor);
        if (program.directionalCount >= 0) glUniform1i(program.directionalCount, m_DirectionalCount);
        if (program.lightPositionType >= 0 && m_LightCount > 0) {
            glUniform4fv(program.lightPositionType, m_LightCount, m_LightPositionType.data());
            glUniform4fv(program.lightDirectionRange, m_LightCount, m_LightDirectionRange.data());
            glUniform4fv(program.lightColorSpot, m_LightCount, m_LightColorSpot.data());
        }
        if (program.shadowLight >= 0) glUniform1i(program.shadowLight, m_ShadowLight);
        SetMatrix(program.shadowMatrix, plan.shadow.viewProjection);
        SetFloat(program.shadowSoft, plan.shadow.soft ? 1.0f : 0.0f);
        SetFloat(program.shadowTexel, 1.0f / static_cast<float>(kShadowMapSize));
        SetColor(program.fogColor, plan.environment.fogColor);
        // Fog that is switched off is sent as a density of 0, so a shader needs no separate
        // switch.
        SetFloat(program.fogDensity, plan.environment.fogEnabled ? plan.environment.fogDensity : 0.0f);
    }

    void ApplyMaterial(const ShaderProgram& program, const Material& material) {
        SetColor(program.color, material.GetColor());
        for (const Material::FloatProperty& property : material.GetFloats()) {
            SetFloat(program.Find(property.m_Name), property.m_Value);
        }
        // A material without a usable texture gets the white one bound and hasMainTexture set to
        // 0, so the unit does not keep the texture of the batch before.
        const GLuint texture = m_Textures.Get(material.GetTexture("_MainTex"));
        SetFloat(program.hasMainTexture, texture ? 1.0f : 0.0f);
        glActiveTexture(GL_TEXTURE0 + kMainTextureUnit);
        glBindTexture(GL_TEXTURE_2D, texture ? texture : m_Textures.White());
    }

    // Keeps the order of the batches, which matters for transparent ones. Program and material are
    // set again only when they change, so a list sorted by them costs fewer calls.
    void DrawBatches(const FramePlan& plan, const CameraPlan& camera, std::span<const DrawBatch> batches) {
        const Material* lastMaterial = nullptr;
        for (const DrawBatch& batch : batches) {
            const ShaderProgram& program = m_Shaders.Get(batch.material->Shader());
            const bool changed = m_Current != &program;
            UseProgram(program, plan, camera);
            // A new program needs the material even if it is the same one, because uniform values
            // belong to the program. lastMaterial starts as null on each call, so the first batch
            // gets its material applied in any case.
            if (changed || batch.material != lastMaterial) ApplyMaterial(program, *batch.material);
            lastMaterial = batch.material;
            SetFloat(program.receiveShadows, batch.receiveShadows ? 1.0f : 0.0f);
            if (program.lamps >= 0) glUniform4ui(program.lamps, batch.lamps.count, batch.lamps.low, batch.lamps.high, batch.lamps.spots);
            DrawMesh(batch);
            // A batch marked morePiece leaves the instance total alone, although DrawMesh still
            // counts its draw.
            if (!batch.morePiece) m_Stats->instances += static_cast<int>(batch.count);
        }
    }

    void DrawDepthPrepass(const CameraPlan& camera) {
        if (camera.depthOnly.empty()) return;
        const ShaderProgram& program = m_Shaders.Get("ShadowCaster");
        glUseProgram(program.Id());
        m_Current = &program;
        SetMatrix(program.viewProjection, camera.viewProjection);
        // Only depth is wanted here. The colour mask also governs glClear, so it has to be opened
        // again before the pass ends.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        for (const DrawBatch& batch : camera.depthOnly) {
            DrawMesh(batch);
            ++m_Stats->depthDrawCalls;
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // This program got nothing but its matrix, so it must not pass for one that UseProgram has
        // prepared.
        m_Current = nullptr;
    }

    // Packs the particles of all runs into one upload, then draws each run from its own part of
    // the buffer. Depth is still tested but not written, so solid geometry hides particles while
    // particles do not cut holes in each other.
    void DrawParticles(const FramePlan& plan, const CameraPlan& camera) {
        if (camera.particles.empty()) return;
        m_ParticleData.clear();
        for (const ParticleInstance& p : camera.particles) {
            const float values[kParticleFloats] = {p.position.x, p.position.y, p.position.z, p.size, p.color.r,
                                                   p.color.g,    p.color.b,    p.color.a,    p.rotation};
            m_ParticleData.insert(m_ParticleData.end(), values, values + kParticleFloats);
        }
        Upload(m_ParticleBuffer, m_ParticleCapacity, m_ParticleData.data(), m_ParticleData.size() * sizeof(float));
        glBindVertexArray(m_ParticleVao);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        for (const ParticleRun& run : camera.particleRuns) {
            const ShaderProgram& program = m_Shaders.Get(run.material->Shader());
            UseProgram(program, plan, camera);
            ApplyMaterial(program, *run.material);
            if (run.material->GetFloat("_Additive", 0.0f) > 0.0f) {
                // Additive particles add their light to what is behind them, so their order does
                // not change the result. The others cover it in proportion to their alpha, which
                // makes the order of the runs count.
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            } else {
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            }
            glBindVertexArray(m_ParticleVao);
            glBindBuffer(GL_ARRAY_BUFFER, m_ParticleBuffer);
            PointParticles(run.first);
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(run.count));
            ++m_Stats->drawCalls;
        }
        m_Stats->particles += static_cast<int>(camera.particles.size());
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
    }

    // Works on the whole target as it stands, including what earlier cameras drew. The picture is
    // first copied to m_Copy, because GL leaves it undefined to read a texture while drawing into
    // it.
    void DrawPost(const CameraPlan& camera) {
        const PostProcessProfile& profile = *camera.post;
        const auto& dof = profile.m_DepthOfField;
        // Without depth of field only the colour is needed, and a program without the blur.
        const bool blur = dof.m_Enabled;
        m_Copy.Resize(m_Target.width, m_Target.height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Target.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_Copy.framebuffer);
        // Copying depth requires nearest filtering and matching depth formats; both sides are
        // Targets, so the formats agree.
        glBlitFramebuffer(0, 0, m_Target.width, m_Target.height, 0, 0, m_Copy.width, m_Copy.height,
                          blur ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Target.framebuffer);
        const ShaderProgram& program = m_Shaders.Get(blur ? "PostProcess" : "ColorGrading");
        glUseProgram(program.Id());
        m_Current = &program;
        const auto& grading = profile.m_ColorGrading;
        SetFloat(program.Find("u_DepthOfField"), dof.m_Enabled ? 1.0f : 0.0f);
        SetFloat(program.Find("u_FocusDistance"), dof.m_FocusDistance);
        SetFloat(program.Find("u_Aperture"), dof.m_Aperture);
        SetFloat(program.Find("u_FocalLength"), dof.m_FocalLength);
        // A part of the profile that is switched off sends zeros, so values left in the uniforms
        // by another camera's profile do not carry over.
        SetFloat(program.Find("u_Saturation"), grading.m_Enabled ? grading.m_Saturation : 0.0f);
        SetFloat(program.Find("u_PostExposure"), grading.m_Enabled ? grading.m_PostExposure : 0.0f);
        SetFloat(program.Find("u_Contrast"), grading.m_Enabled ? grading.m_Contrast : 0.0f);
        SetFloat(program.Find("u_Near"), camera.nearPlane);
        SetFloat(program.Find("u_Far"), camera.farPlane);
        const GLint texel = program.Find("u_TexelSize");
        if (texel >= 0) glUniform2f(texel, 1.0f / static_cast<float>(m_Target.width), 1.0f / static_cast<float>(m_Target.height));
        SetFloat(program.Find("u_ScreenHeight"), static_cast<float>(m_Target.height));
        glActiveTexture(GL_TEXTURE0 + kPostColorUnit);
        glBindTexture(GL_TEXTURE_2D, m_Copy.color);
        glActiveTexture(GL_TEXTURE0 + kPostDepthUnit);
        glBindTexture(GL_TEXTURE_2D, m_Copy.depth);
        // The triangle has to reach every pixel whatever depth the scene left there. Both settings
        // go back on below, as the next camera relies on them.
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        DrawFullScreenTriangle();
        ++m_Stats->drawCalls;
        ++m_Stats->postPasses;
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
    }

    void DrawCamera(const FramePlan& plan, const CameraPlan& camera) {
        ++m_Stats->cameras;
        // A program may still hold the previous camera's matrices and lights. Forgetting it makes
        // UseProgram send this camera's values.
        m_Current = nullptr;
        glBindFramebuffer(GL_FRAMEBUFFER, m_Target.framebuffer);
        glViewport(0, 0, m_Target.width, m_Target.height);
        Clear(camera);
        m_Current = nullptr;
        PackLights(plan, camera);
        // The statistic keeps the largest light count of any one camera, while triangles add up
        // over all of them.
        m_Stats->lights = std::max(m_Stats->lights, m_LightCount);
        m_Stats->triangles += camera.triangles;
        glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
        glBindTexture(GL_TEXTURE_2D, m_ShadowMap);
        UploadInstances(camera.instances, m_Stats->cameras);  // counted from 1 above
        glDisable(GL_BLEND);
        // Depth first, then shade only what is in front: the software rasteriser's time goes
        // into shading pixels, and overlapping props would otherwise be shaded more than once.
        DrawDepthPrepass(camera);
        // The prepass has already written the final depth. From here on an opaque batch can hide
        // another only through what the prepass drew, so one missing from depthOnly would not
        // cover anything.
        glDepthMask(GL_FALSE);
        // The software rasteriser starts on drawing only when it is handed over (a flush); until
        // then it waits while the draws are set up on this thread. So it gets the depth pass, then
        // the large surfaces (quick to set up, slow to shade), and shades those while the props
        // are set up. Left in one piece, the shaded pass also stalls on the first draw of a texture
        // new to the frame until everything before it is drawn.
        const std::span<const DrawBatch> opaque(camera.opaque);
        // Clamps the count to the list: a negative number gives 0, and 5 large surfaces in a list
        // of 3 batches gives 3, which leaves the second call an empty span.
        const size_t large = std::min(static_cast<size_t>(std::max(camera.largeSurfaces, 0)), opaque.size());
        if (!camera.depthOnly.empty()) glFlush();
        DrawBatches(plan, camera, opaque.first(large));
        if (large > 0) glFlush();
        DrawBatches(plan, camera, opaque.subspan(large));
        glDepthMask(GL_TRUE);
        // The sky has to come after the opaque geometry, whose depth masks it, and before the
        // transparent batches, which blend with what is behind them.
        if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky(plan, camera);
        if (!camera.transparent.empty()) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            DrawBatches(plan, camera, camera.transparent);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        DrawParticles(plan, camera);
        if (camera.post) DrawPost(camera);
        glBindVertexArray(0);
    }

    void Present() {
        int w = 0;
        int h = 0;
        // Offscreen there is no window to copy to, and the frame simply waits in m_Target for
        // ReadPixels.
        if (!m_Context->DrawableSize(w, h)) return;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Target.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The window can have changed size since the plan was made; the copy then stretches the
        // picture with nearest sampling for that frame.
        glBlitFramebuffer(0, 0, m_Target.width, m_Target.height, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        m_Context->Present();
        glBindFramebuffer(GL_FRAMEBUFFER, m_Target.framebuffer);
    }

    // Has to stay the first member, so that it is destroyed after everything that owns GL objects.
    std::unique_ptr<GLContext> m_Context;
    int m_Width;
    int m_Height;
    ShaderLibrary m_Shaders;
    TextureCache m_Textures;
    GLOverlay m_Overlay;
    std::unique_ptr<MeshCache> m_Meshes;
    Target m_Target;
    // Source picture for DrawPost. It has no textures until a camera with a post profile is drawn.
    Target m_Copy;
    GLuint m_ShadowMap = 0;
    GLuint m_ShadowFramebuffer = 0;
    bool m_ShadowMapDrawn = false;
    Mat4 m_ShadowViewProjection;
    std::vector<ShadowCaster> m_ShadowCasters;
    std::vector<Mat4> m_ShadowInstances;
    // Instance matrices go round a ring of buffers: rewriting the buffer the shadow pass (or the
    // previous camera) still draws from would make the driver wait for that drawing to finish
    // before the next pass can even be set up, which serialises the frame in software rendering.
    static constexpr int kInstanceBuffers = 4;
    GLuint m_InstanceBuffers[kInstanceBuffers] = {};
    // Size in bytes of each instance buffer, index for index; Upload grows them separately.
    size_t m_InstanceCapacities[kInstanceBuffers] = {};
    int m_InstanceSlot = 0;
    GLuint m_EmptyVao = 0;
    GLuint m_ParticleVao = 0;
    GLuint m_ParticleQuad = 0;
    GLuint m_ParticleBuffer = 0;
    size_t m_ParticleCapacity = 0;
    std::vector<float> m_ParticleData;
    // Kept between calls so that repeated reads reuse the same memory.
    std::vector<uint8_t> m_Pixels;
    const ShaderProgram* m_Current = nullptr;
    int m_LightCount = 0;
    int m_DirectionalCount = 0;
    int m_ShadowLight = -1;
    std::array<float, kMaxLights * 4> m_LightPositionType{};
    std::array<float, kMaxLights * 4> m_LightDirectionRange{};
    std::array<float, kMaxLights * 4> m_LightColorSpot{};
    // Points at the caller's statistics for the length of Draw and is null outside it, so the
    // drawing methods can run only from there.
    RenderStats* m_Stats = nullptr;
    bool m_HasFrame = false;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateGLBackend(const RenderConfig& config) {
    std::unique_ptr<GLContext> context = config.backend == RenderBackendKind::Window
                                             ? GLContext::CreateWindow(config)
                                             : GLContext::CreateOffscreen();
    // GLBackend's constructor calls GL, so it must not run without a context. Both factories leave
    // theirs current when they succeed.
    if (!context) return nullptr;
    return std::make_unique<GLBackend>(std::move(context), config);
}

}  // namespace engine::detail
