#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/FramePlan.h"
#include "engine/render/PresentInfo.h"
#include "engine/render/RenderStats.h"

namespace engine::detail {

// Where a planned frame goes: nowhere (null) or a GL target (a window or an offscreen buffer).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // The target's size for this frame (a window's drawable size may change).
    virtual void TargetSize(int& width, int& height) = 0;
    virtual void Draw(const FramePlan& plan, RenderStats& stats) = 0;
    // The last frame, top row first; false when there is no picture.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    // Blocks until the GPU has finished every frame submitted so far.
    virtual void Finish() {}
    virtual PresentInfo Presentation() const { return {}; }
};

// Draws nothing; counts what a GL backend would draw, so headless runs report the same batching.
class NullBackend final : public RenderBackend {
public:
    NullBackend(int width, int height) : m_Width(width), m_Height(height) {}

    void TargetSize(int& width, int& height) override {
        width = m_Width;
        height = m_Height;
    }
    void Draw(const FramePlan& plan, RenderStats& stats) override;
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }

private:
    int m_Width;
    int m_Height;
};

}  // namespace engine::detail
