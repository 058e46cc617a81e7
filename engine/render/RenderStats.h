#pragma once

namespace engine {

// What the last frame drew, summed over every camera (the null backend counts what it would have
// drawn).
struct RenderStats {
    int drawCalls = 0;        // every draw call, shadow and post passes included
    int shadowDrawCalls = 0;  // of which in the shadow map
    int depthDrawCalls = 0;   // of which in the cameras' depth pre-pass (one per run of opaque instances of one mesh)
    int instances = 0;        // mesh instances drawn by the cameras (not the shadow map)
    int triangles = 0;        // triangles drawn by the cameras
    int lights = 0;           // the most lights one camera lit with
    int particles = 0;        // billboards drawn
    int cameras = 0;          // cameras that drew
    int postPasses = 0;       // cameras whose post effects ran
};

}  // namespace engine
