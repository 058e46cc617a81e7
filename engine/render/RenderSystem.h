#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/PresentInfo.h"
#include "engine/render/RenderStats.h"

namespace engine {

namespace detail {
class RenderBackend;
class FramePlanner;
}

enum class RenderBackendKind { Null, Window, Offscreen };

struct RenderConfig {
    RenderBackendKind backend = RenderBackendKind::Null;
    int width = 1280;
    int height = 720;
    std::string title = "Shooting Range";
    // A window asks for vsync (adaptive first); see PresentInfo for what it got.
    bool vsync = false;
    // Shader sources are content files: <content root>/<shaderFolder>/<Name>.vert and .frag (an
    // absolute folder is taken as it is).
    std::string shaderFolder = "shaders";
};

// Draws the cameras. The Window backend opens an SDL window with an OpenGL 3.3 core context; the
// Offscreen backend renders with no display (EGL, surfaceless); the Null backend draws nothing but
// still plans each frame (culling, batching) and simulates particles.
class RenderSystem final : public EngineSystem {
public:
    ~RenderSystem() override;

    // Into the current engine::Context (ended with it), after Content::Initialize. False, with an
    // error line, when the GL backend cannot start; nothing is installed then. Installing twice
    // keeps the first.
    static bool Install(const RenderConfig& config);
    static void Uninstall();
    static bool IsInstalled();
    static RenderSystem* Get();

    // Particles (and, once the effects land, animators).
    void Animate() override;
    // Every enabled camera in depth order.
    void Render() override;

    // The last frame as a PNG file. False, with an error line, when there is no picture (the null
    // backend) or the file cannot be written.
    bool SaveScreenshot(const std::string& pngPath);
    // The last frame, 8-bit RGBA, top row first. False with the null backend.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    RenderStats GetStats() const { return m_Stats; }
    // Waits until the GPU has drawn every frame so far (timing runs; GL queues work otherwise).
    void Finish();

    RenderBackendKind GetBackendKind() const { return m_Config.backend; }
    // The window's vsync and the display's refresh rate; none offscreen and with the null backend.
    PresentInfo GetPresentInfo() const;
    // Instanced drawing of like renderers (on by default); off draws every renderer on its own.
    void SetInstancingEnabled(bool enabled);
    bool IsInstancingEnabled() const;

private:
    explicit RenderSystem(const RenderConfig& config);

    RenderConfig m_Config;
    std::unique_ptr<detail::FramePlanner> m_Planner;
    std::unique_ptr<detail::RenderBackend> m_Backend;
    RenderStats m_Stats;
};

}  // namespace engine
