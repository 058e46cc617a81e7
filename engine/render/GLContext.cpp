/*
 * Creates the OpenGL 3.3 core context the renderer draws with, either in an SDL window or through
 * EGL with no window at all. Both factories work in steps, and a step that fails logs the reason,
 * undoes the earlier ones and returns nullptr. Once the context object exists it owns the handles,
 * so a later failure needs no cleanup by hand. The version check comes after the context is
 * current, because it asks the driver. Only the window context has a drawable size and shows
 * frames; the offscreen one answers false and leaves the picture in the caller's own framebuffer.
 */
#include "engine/render/GLContext.h"

#include <SDL2/SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine::detail {

namespace {

// Looks for a whole word in a list separated by spaces. A plain strstr would also accept a longer
// name that merely begins with the one wanted. The list may be null, which EGL returns when a
// query is not supported, and then nothing is found.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t length = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
        // The start of the list is tested first, so p[-1] is not read in front of it.
        const bool startsWord = p == list || p[-1] == ' ';
        const bool endsWord = p[length] == ' ' || p[length] == '\0';
        if (startsWord && endsWord) return true;
    }
    return false;
}

// GL 3.3 core on the desktop, GL ES 3.0 elsewhere: the shaders are written for both.
bool ContextIsUsable() {
    // Needs a current context. epoxy gives the version as ten times the major number plus the
    // minor, so 3.3 is 33 and ES 3.0 is 30.
    const int version = epoxy_gl_version();
    if (epoxy_is_desktop_gl()) return version >= 33;
    return version >= 30;
}

// Asks for adaptive vsync, then plain vsync; the interval the driver took (0: none).
int StartVsync(bool wanted) {
    if (!wanted) {
        SDL_GL_SetSwapInterval(0);
        return 0;
    }
    // SDL returns 0 on success. The -1 returned here is the interval for adaptive vsync, not an
    // error code; if plain vsync is refused as well, the result is 0.
    if (SDL_GL_SetSwapInterval(-1) == 0) return -1;
    return SDL_GL_SetSwapInterval(1) == 0 ? 1 : 0;
}

// The refresh rate of the display the window is on; 0 when the display does not say.
int RefreshRateOf(SDL_Window* window) {
    const int display = SDL_GetWindowDisplayIndex(window);
    SDL_DisplayMode mode{};
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

class WindowContext final : public GLContext {
public:
    WindowContext(SDL_Window* window, SDL_GLContext context) : m_Window(window), m_Context(context) {}
    ~WindowContext() override {
        // Undoes CreateWindow in reverse: the context goes before its window, and the video
        // subsystem, which SDL counts by use, is released last.
        SDL_GL_DeleteContext(m_Context);
        SDL_DestroyWindow(m_Window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool DrawableSize(int& width, int& height) override {
        // This is the size in pixels, which on a high-density display can be larger than the
        // window size asked for in the config.
        SDL_GL_GetDrawableSize(m_Window, &width, &height);
        return true;
    }
    void Present() override { SDL_GL_SwapWindow(m_Window); }
    PresentInfo Presentation() const override { return m_Presentation; }
    // The swap interval applies to the current context, so this has to run after the context is
    // made. The refresh rate is read once here and does not follow the window to another display.
    void StartPresenting(bool vsync) {
        m_Presentation.swapInterval = StartVsync(vsync);
        m_Presentation.refreshRate = RefreshRateOf(m_Window);
    }

private:
    SDL_Window* m_Window;
    SDL_GLContext m_Context;
    PresentInfo m_Presentation;
};

class OffscreenContext final : public GLContext {
public:
    OffscreenContext(EGLDisplay display, EGLContext context, EGLSurface surface)
        : m_Display(display), m_Context(context), m_Surface(surface) {}
    ~OffscreenContext() override {
        // EGL puts off destroying a context while it is current, so it is released from the thread
        // first.
        eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (m_Surface != EGL_NO_SURFACE) eglDestroySurface(m_Display, m_Surface);
        eglDestroyContext(m_Display, m_Context);
        // The display stays initialised: it is one per process, and terminating it unloads the
        // driver only for the next renderer to load it again.
    }
    // False tells the caller there is no screen to copy to; the two sizes are left as they were.
    bool DrawableSize(int&, int&) override { return false; }
    void Present() override {}

private:
    EGLDisplay m_Display;
    EGLContext m_Context;
    EGLSurface m_Surface;
};

}  // namespace

std::unique_ptr<GLContext> GLContext::CreateWindow(const RenderConfig& config) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("The window could not open: {0}", SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The window needs no depth buffer: the backend tests depth in its own target and copies just
    // the colour here.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          config.width, config.height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error("The window could not open: {0}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::Error("No OpenGL 3.3 core context for the window: {0}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here the result owns the window and context, and returning nullptr below lets its
    // destructor take them down.
    auto result = std::make_unique<WindowContext>(window, context);
    if (!ContextIsUsable()) {
        Log::Error("The window's OpenGL version {0} is too old (3.3 core is needed).", epoxy_gl_version());
        return nullptr;
    }
    result->StartPresenting(config.vsync);
    return result;
}

std::unique_ptr<GLContext> GLContext::CreateOffscreen() {
    // Through epoxy only the extension form of the platform display call is safe to use.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_EXT_platform_base") ||
        !HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        Log::Error("No offscreen rendering: EGL offers no surfaceless platform.");
        return nullptr;
    }
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        Log::Error("No offscreen rendering: the EGL display could not start (EGL error {0}).", eglGetError());
        return nullptr;
    }
    // Chooses which API eglCreateContext will make a context for; EGL starts out with OpenGL ES.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        Log::Error("No offscreen rendering: EGL offers no desktop OpenGL.");
        eglTerminate(display);
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_RED_SIZE,     8,               EGL_GREEN_SIZE,      8,
                                       EGL_BLUE_SIZE,    8,               EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count has to be checked too.
    const bool pbuffer = eglChooseConfig(display, configAttributes, &config, 1, &count) && count > 0;
    const bool surfaceless = HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
    // Without a pbuffer configuration any OpenGL one will do, provided the context can be current
    // with no surface. If that is not offered either, there is nothing left to bind the context
    // to.
    if (!pbuffer) {
        const EGLint anyAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
        if (!surfaceless || !eglChooseConfig(display, anyAttributes, &config, 1, &count) || count == 0) {
            Log::Error("No offscreen rendering: no EGL configuration for OpenGL.");
            eglTerminate(display);
            return nullptr;
        }
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        Log::Error("No offscreen rendering: no OpenGL 3.3 core context (EGL error {0}).", eglGetError());
        eglTerminate(display);
        return nullptr;
    }
    EGLSurface surface = EGL_NO_SURFACE;
    // A surface is made only if the context cannot do without one. It can be as small as 16x16,
    // because frames are drawn into framebuffer objects and not into it.
    if (pbuffer && !surfaceless) {
        const EGLint surfaceAttributes[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    }
    if (!eglMakeCurrent(display, surface, surface, context)) {
        Log::Error("No offscreen rendering: the context could not be made current.");
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        eglDestroyContext(display, context);
        eglTerminate(display);
        return nullptr;
    }
    // The result now owns the context and surface, so the failure below releases both through its
    // destructor, which leaves the display initialised.
    auto result = std::make_unique<OffscreenContext>(display, context, surface);
    if (!ContextIsUsable()) {
        Log::Error("The offscreen OpenGL version {0} is too old (3.3 core is needed).", epoxy_gl_version());
        return nullptr;
    }
    return result;
}

}  // namespace engine::detail
