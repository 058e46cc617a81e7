#pragma once

#include "engine/canvas/CanvasBatcher.h"
#include "engine/core/EngineSystem.h"
#include "engine/render/UiDrawList.h"

namespace engine {

// Builds the frame's interface draw list from every canvas and hands it to the renderer through
// RenderOverlay. Its Render step must come before the renderer's (install it before
// RenderSystem), so the list drawn is this frame's; installed after, the interface shows one
// frame late.
class CanvasSystem final : public EngineSystem {
public:
    CanvasSystem() = default;
    ~CanvasSystem() override;
    CanvasSystem(const CanvasSystem&) = delete;
    CanvasSystem& operator=(const CanvasSystem&) = delete;

    // Installs into the current engine::Context, which removes it when it ends.
    static void Install();
    static void Uninstall();
    static CanvasSystem* Get();

    void Render() override;
    const UiDrawList& DrawList() const { return m_List; }

private:
    UiDrawList m_List;
    CanvasBatcher m_Batcher;
};

}  // namespace engine
