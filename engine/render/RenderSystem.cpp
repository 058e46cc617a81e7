/*
 * Owns the renderer of the current context and drives each frame through it. Install picks a
 * backend and registers the system with Runtime; Render then asks the backend for its size, has
 * the planner fill the context's frame plan, and passes that plan to the backend, which draws it
 * and fills the statistics. The null backend's counting and the PNG writing behind SaveScreenshot
 * are here too. The system, the frame plan and the default materials are all kept per context.
 */
#include "engine/render/RenderSystem.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/content/Material.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/FramePlan.h"
#include "engine/render/GLBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTypes.h"

namespace engine {

namespace {

// The current engine::Context's system, ended with the context.
struct Installation {
    std::unique_ptr<RenderSystem> system;
};

std::unique_ptr<RenderSystem>& Installed() { return Context::Current().Get<Installation>().system; }

// Materials for renderers and particle systems that name none, one pair per engine::Context
// (materials are objects of a context). They live as long as the context: the frame plan points
// at them, and assets must outlive every frame.
struct DefaultMaterials {
    std::unique_ptr<Material> surface;
    std::unique_ptr<Material> particle;
};

// Made on first request and then shared, so the address handed to the planner stays the same for
// the life of the context.
const Material* DefaultMaterial() {
    std::unique_ptr<Material>& material = Context::Current().Get<DefaultMaterials>().surface;
    if (!material) {
        material = std::make_unique<Material>("Default");
        material->SetColor(Color(0.8f, 0.8f, 0.8f, 1.0f));
    }
    return material.get();
}

const Material* DefaultParticleMaterial() {
    std::unique_ptr<Material>& material = Context::Current().Get<DefaultMaterials>().particle;
    if (!material) {
        material = std::make_unique<Material>("Default-Particle");
        material->SetShader("Particle");
    }
    return material.get();
}

// Encodes a PNG into the file at `path` and checks every write, the last one (at close) included: the
// library's own file writer ignores a full disk.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& problem) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        problem = std::strerror(errno);
        return false;
    }
    // A short write is not reported from here, as the callback returns nothing; it sets the
    // stream's error flag, which is read after encoding.
    auto write = [](void* context, void* data, int size) {
        std::fwrite(data, 1, static_cast<size_t>(size), static_cast<std::FILE*>(context));
    };
    // Cleared so that a stale code from an earlier call is not reported as the cause of a failed
    // write.
    errno = 0;
    const bool encoded = stbi_write_png_to_func(write, file, width, height, 4, rgba, width * 4) != 0;
    int error = 0;
    // The flush forces buffered bytes out, so a full disk shows up here; ferror catches failures
    // from earlier writes. EIO stands in when the library left errno at 0, because an error of 0
    // would count as success.
    if (std::fflush(file) != 0 || std::ferror(file)) error = errno != 0 ? errno : EIO;
    // Closes on every path past the open, and keeps the first error when there already is one.
    if (std::fclose(file) != 0 && error == 0) error = errno;
    if (!encoded) problem = "the picture could not be encoded";
    else if (error != 0) problem = std::strerror(error);
    return encoded && error == 0;
}

// One per engine::Context.
struct Planned {
    detail::FramePlan items;
};

detail::FramePlan& Plan() { return Context::Current().Get<Planned>().items; }

}  // namespace

namespace detail {

// Adds to the counters rather than setting them, so stats must arrive zeroed, as Render passes it.
// For example, 3 shadow batches and one skybox camera with 4 opaque, 1 transparent, 2 particle and
// 4 depth-only entries plus post effects give 3 + 7 + 4 + 1 + 1 = 16 draw calls.
void NullBackend::Draw(const FramePlan& plan, RenderStats& stats) {
    if (plan.shadow.enabled) {
        stats.shadowDrawCalls += static_cast<int>(plan.shadow.batches.size());
        stats.drawCalls += stats.shadowDrawCalls;
    }
    for (int i = 0; i < plan.cameraCount; ++i) {
        const CameraPlan& camera = plan.cameras[i];
        ++stats.cameras;
        stats.drawCalls += static_cast<int>(camera.opaque.size() + camera.transparent.size() + camera.particleRuns.size());
        stats.depthDrawCalls += static_cast<int>(camera.depthOnly.size());
        stats.drawCalls += static_cast<int>(camera.depthOnly.size());
        if (camera.clearFlags == CameraClearFlags::Skybox) ++stats.drawCalls;
        if (camera.post) {
            ++stats.drawCalls;
            ++stats.postPasses;
        }
        stats.instances += static_cast<int>(camera.instances.size());
        stats.triangles += camera.triangles;
        stats.particles += static_cast<int>(camera.particles.size());
        // A maximum, not a sum: cameras lit by 2 and 5 lights report 5.
        stats.lights = std::max(stats.lights, static_cast<int>(camera.lights.size()));
    }
}

}  // namespace detail

// Fetches both default materials, so the right context must be current during construction. The
// backend is not set here; Install adds it before Runtime learns of the system.
RenderSystem::RenderSystem(const RenderConfig& config)
    : m_Config(config),
      m_Planner(std::make_unique<detail::FramePlanner>(DefaultMaterial(), DefaultParticleMaterial())) {}

RenderSystem::~RenderSystem() = default;

bool RenderSystem::Install(const RenderConfig& config) {
    // Comes before the early returns, so the types are registered even if the backend then fails
    // to start.
    RegisterRenderTypes();
    auto& system = Installed();
    if (system) return true;
    std::unique_ptr<detail::RenderBackend> backend;
    if (config.backend == RenderBackendKind::Null) {
        backend = std::make_unique<detail::NullBackend>(config.width, config.height);
        // The null size never changes, so Screen is told once here; for the other backends Render
        // updates it each frame.
        Screen::SetSize(config.width, config.height);
    } else {
        backend = detail::CreateGLBackend(config);
        if (!backend) return false;
    }
    // Created only once the backend exists, so a failed start leaves nothing installed. Plain new
    // is used because the constructor is private and make_unique can't reach it.
    system.reset(new RenderSystem(config));
    system->m_Backend = std::move(backend);
    Runtime::AddSystem(system.get());
    return true;
}

void RenderSystem::Uninstall() {
    auto& system = Installed();
    if (!system) return;
    // Runtime was given a raw pointer, so it has to let go before the system is destroyed.
    Runtime::RemoveSystem(system.get());
    system.reset();
}

bool RenderSystem::IsInstalled() { return Installed() != nullptr; }

RenderSystem* RenderSystem::Get() { return Installed().get(); }

// Animators first, so a state change this frame shows in the poses and effects drawn with it.
void RenderSystem::Animate() {
    Animator::UpdateAll(Time::deltaTime(), Time::unscaledDeltaTime());
    ParticleSystem::SimulateAll(Time::deltaTime(), Time::unscaledDeltaTime());
}

void RenderSystem::Render() {
    int width = m_Config.width;
    int height = m_Config.height;
    m_Backend->TargetSize(width, height);
    // Set before planning, so Screen already holds this frame's size while the plan is made.
    if (m_Config.backend != RenderBackendKind::Null) Screen::SetSize(width, height);
    detail::FramePlan& plan = Plan();
    m_Planner->Plan(plan, width, height);
    // The backend adds to these counters, so without the reset they would grow from frame to
    // frame.
    m_Stats = {};
    m_Backend->Draw(plan, m_Stats);
}

bool RenderSystem::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    return m_Backend->ReadPixels(rgba, width, height);
}

bool RenderSystem::SaveScreenshot(const std::string& pngPath) {
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    if (!ReadPixels(pixels, width, height)) {
        Log::Error("No screenshot: the renderer has no picture (null backend, or no frame drawn yet).");
        return false;
    }
    if (std::string problem; !WritePng(pngPath, width, height, pixels.data(), problem)) {
        Log::Error("The screenshot could not be written to {0}: {1}.", pngPath, problem);
        return false;
    }
    return true;
}

void RenderSystem::Finish() { m_Backend->Finish(); }

PresentInfo RenderSystem::GetPresentInfo() const { return m_Backend->Presentation(); }

void RenderSystem::SetInstancingEnabled(bool enabled) { m_Planner->SetInstancing(enabled); }
bool RenderSystem::IsInstancingEnabled() const { return m_Planner->Instancing(); }

}  // namespace engine
