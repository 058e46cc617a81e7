/*
 * Keeps one canvas system per engine context, rebuilds its draw list from the canvases on each
 * Render and hands the list to the overlay by address.
 */
#include "engine/canvas/CanvasSystem.h"

#include <memory>

#include "engine/canvas/Canvas.h"
#include "engine/core/Context.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

// The current engine::Context's system, ended with the context.
struct Installation {
    std::unique_ptr<CanvasSystem> system;
};

std::unique_ptr<CanvasSystem>& Instance() { return Context::Current().Get<Installation>().system; }

}  // namespace

CanvasSystem::~CanvasSystem() {
    // The overlay holds a pointer to m_List, so it is cleared before the list dies; a list some
    // other owner submitted is left in place.
    if (RenderOverlay::Current() == &m_List) RenderOverlay::Submit(nullptr);
}

void CanvasSystem::Install() {
    if (Instance()) return;
    Instance() = std::make_unique<CanvasSystem>();
    Runtime::AddSystem(Instance().get());
}

void CanvasSystem::Uninstall() {
    if (!Instance()) return;
    RenderOverlay::Submit(nullptr);
    Runtime::RemoveSystem(Instance().get());
    Instance().reset();
}

CanvasSystem* CanvasSystem::Get() { return Instance().get(); }

void CanvasSystem::Render() {
    Canvas::BuildDrawList(m_List, m_Batcher);
    RenderOverlay::Submit(&m_List);
}

}  // namespace engine
