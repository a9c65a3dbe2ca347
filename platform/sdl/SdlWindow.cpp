// Window and context creation, trying the richest set-up first: GLES 3.0 with
// multisampling, GLES 3.0 without, then desktop core 3.3; multisampling left out again on a
// software renderer unless asked for.
#include "platform/sdl/SdlWindow.h"

#include <cstring>

#include "render/Gl.h"

namespace platform::sdl {

namespace {

// One attempt at a context: the profile and version to ask SDL for, and the multisampling, where 0
// asks for no multisample buffer at all.
struct ContextKind {
    int profile, major, minor, samples;
};

// Reads the renderer's name from the current context, so it means something only after create()
// has succeeded. With no name to read it answers false, and open() then treats the machine as
// having a graphics card.
bool softwareRenderer() {
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (std::strstr(name, software)) return true;
    return false;
}

}  // namespace

// Expects window_ and context_ to be null. On true both are set; on false both are null again,
// since a window whose context fails is destroyed before the next kind is tried.
bool SdlWindow::create(const WindowOptions& options, int samples) {
    // Order is preference. With `samples` 4 the tries are ES with 4, ES with 0, core with 0; with
    // `samples` 0 the first two are the same.
    const ContextKind kinds[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, samples},
                                 {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, 0},
                                 {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, 0}};
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    for (const ContextKind& kind : kinds) {
        // SDL keeps these attributes globally between attempts, and they must be set before the
        // window is created, because the window's pixel format is chosen from them. That is also
        // why each kind gets a new window.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, kind.samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, kind.samples);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, flags);
        if (!window_) continue;
        context_ = SDL_GL_CreateContext(window_);
        if (context_) return true;
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    return false;
}

// The context goes before the window it was made for. Nulling both lets open() call create() again
// and lets the destructor run this a second time without effect.
void SdlWindow::destroy() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL cannot start its video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    // Which renderer runs is only known once a context exists. Unasked, the first try has no
    // multisampling, which a software renderer keeps (a multisampled window there also takes
    // a tenth of a second longer to open); a graphics card opens again with it, quickly.
    bool made = w->create(options, options.samples.value_or(0));
    // An explicit `samples`, even 0, skips this second opening. If the driver refuses 4, create()
    // falls back to none by itself.
    if (made && !options.samples && !softwareRenderer()) {
        w->destroy();
        made = w->create(options, 4);
    }
    if (!made) {
        error = std::string("no OpenGL ES 3 or OpenGL 3.3 context could be made: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Acts on the current context, so it comes after the last create(). The result is not checked:
    // where vsync is refused, swaps simply are not held back.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    const char* driver = SDL_GetCurrentVideoDriver();
    w->finishEachFrame_ = driver && std::strcmp(driver, "offscreen") == 0;
    return w;
}

SdlWindow::~SdlWindow() {
    destroy();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlWindow::samples() const {
    int samples = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    return samples;
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode;
    // A failed query gives 0, the same answer as an unknown rate, which FramePacer replaces with
    // its default.
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return mode.refresh_rate;
}

WindowMetrics SdlWindow::metrics() const {
    WindowMetrics m;
    SDL_GetWindowSize(window_, &m.windowWidth, &m.windowHeight);
    SDL_GL_GetDrawableSize(window_, &m.drawableWidth, &m.drawableHeight);
    // Sizes are kept at 1 or more because callers divide by the window size when they turn mouse
    // points into pixels.
    if (m.windowWidth <= 0) m.windowWidth = 1;
    if (m.windowHeight <= 0) m.windowHeight = 1;
    if (m.drawableWidth <= 0) m.drawableWidth = 1;
    if (m.drawableHeight <= 0) m.drawableHeight = 1;
    return m;
}

void SdlWindow::present() {
    // Waits until the GL work of this frame is done, so no more than one frame is outstanding at
    // the swap.
    if (finishEachFrame_) glFinish();
    SDL_GL_SwapWindow(window_);
}

}  // namespace platform::sdl
