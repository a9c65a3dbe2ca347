// EGL surfaceless set-up. The display is shared by every context of the process and is
// never terminated here: terminating it would pull the rug from under other live contexts.
#include "platform/headless/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>

#include "render/Gl.h"

namespace platform {

namespace {

// Makes a GLES 3 context that has no surface, and framebuffers of its own that take the place of a
// window. create opens the display, picks a configuration, makes the context current and only then
// builds the render targets, since GL calls act on whichever context is current. Drawing goes to
// the draw framebuffer; read copies it through a second, single-sampled framebuffer when
// multisampling is on, then fetches the pixels. With several contexts alive, bind must be called
// on one before drawing to it or reading it.
EGLDisplay surfacelessDisplay(std::string& error) {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        error = "EGL has no eglGetPlatformDisplayEXT";
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    // Initialising a display that is already open succeeds and changes nothing, so each new
    // context can pass through here.
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        error = "EGL cannot open Mesa's surfaceless platform";
        return EGL_NO_DISPLAY;
    }
    return display;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::create(int width, int height, int samples, std::string& error) {
    EGLDisplay display = surfacelessDisplay(error);
    if (display == EGL_NO_DISPLAY) return nullptr;
    eglBindAPI(EGL_OPENGL_ES_API);
    // Without a surface type EGL looks for window configurations, which a platform without windows
    // cannot be expected to offer.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &found) || found == 0) {
        error = "EGL offers no GLES 3 configuration";
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = "EGL cannot create a GLES 3 context";
        return nullptr;
    }
    // Built only once the context exists, because the destructor makes that context current and
    // destroys it. The earlier failures return before there is anything to undo.
    std::unique_ptr<OffscreenContext> c(new OffscreenContext());
    c->display_ = display;
    c->context_ = context;
    c->width_ = std::max(width, 1);
    c->height_ = std::max(height, 1);
    c->samples_ = std::max(samples, 0);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
    // The limit can be asked for only while a context is current. A request for 16 samples where
    // the driver allows 8 becomes 8.
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    c->samples_ = std::min(c->samples_, static_cast<int>(maxSamples));
    c->createTargets();
    return c;
}

OffscreenContext::~OffscreenContext() {
    // Deletion by name acts on the current context, so this one must be current or another's
    // objects would go.
    bind();
    destroyTargets();
    // EGL puts off destroying a context while it is current, so it is released first. The thread
    // then has no current context, and another OffscreenContext needs bind() before its next use.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

// Reads the size and sample count from the fields, so they must be set before the call, and
// expects the context to be current.
void OffscreenContext::createTargets() {
    glGenRenderbuffers(1, &colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    // Same sample count as the colour buffer, as a framebuffer with differing counts is
    // incomplete. With 0 both are plain single-sampled buffers.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width_, height_);
    glGenFramebuffers(1, &drawFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    // glReadPixels cannot read a multisampled framebuffer, so a plain copy target of the same size
    // is needed.
    if (samples_ > 0) {
        glGenRenderbuffers(1, &resolveColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
        glGenFramebuffers(1, &resolveFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
}

void OffscreenContext::destroyTargets() {
    glDeleteFramebuffers(1, &drawFramebuffer_);
    glDeleteRenderbuffers(1, &colorBuffer_);
    glDeleteRenderbuffers(1, &depthBuffer_);
    if (resolveFramebuffer_) {
        glDeleteFramebuffers(1, &resolveFramebuffer_);
        glDeleteRenderbuffers(1, &resolveColor_);
    }
    // Zeroed names mark the targets as gone; the test above relies on a zero resolve framebuffer
    // meaning there is none.
    drawFramebuffer_ = colorBuffer_ = depthBuffer_ = resolveFramebuffer_ = resolveColor_ = 0;
}

void OffscreenContext::bind() {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
}

void OffscreenContext::resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Keeps the targets and their pixels, and leaves the current context as it was: only a real
    // change of size binds.
    if (width == width_ && height == height_) return;
    bind();
    destroyTargets();
    width_ = width;
    height_ = height;
    createTargets();
}

Image OffscreenContext::read() {
    Image image;
    image.width = width_;
    image.height = height_;
    // Four bytes a pixel: 540 x 960 takes 2,073,600 bytes.
    image.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    GLuint source = drawFramebuffer_;
    if (samples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        // Resolving samples in GLES 3 requires the same rectangle on both sides and matching
        // colour formats.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveFramebuffer_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // Drawing can go on after a read, because the draw framebuffer is bound again for both uses.
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    return image;
}

}  // namespace platform
