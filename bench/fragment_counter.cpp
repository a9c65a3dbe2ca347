// What Mesa's count of fragments shaded (the pipeline statistics query behind
// `GALLIUM_HUD=ps-invocations`) counts on its software renderer: flat quads of known sizes and
// depths drawn offscreen, each draw's count printed per pixel of the screen beside the pixels
// it covers that pass the depth test. Not a timing, so it holds on a busy machine. `fragment_counter` (no
// arguments); needs Mesa's surfaceless EGL and a desktop GL context with the query.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// The few desktop GL names used here, which the GLES 3 headers lack.
using GLenum = unsigned int;
using GLuint = unsigned int;
using GLint = int;
using GLsizei = int;
using GLsizeiptr = std::intptr_t;
using GLuint64 = std::uint64_t;
constexpr GLenum kFragmentShaderInvocations = 0x82F4, kSamplesPassed = 0x8914, kQueryResult = 0x8866;
constexpr GLenum kArrayBuffer = 0x8892, kStreamDraw = 0x88E0, kFloat = 0x1406, kTriangles = 0x0004;
constexpr GLenum kDepthTest = 0x0B71, kLess = 0x0201, kNever = 0x0200;
constexpr GLenum kColorBit = 0x4000, kDepthBit = 0x0100;
constexpr GLenum kFramebuffer = 0x8D40, kRenderbuffer = 0x8D41, kRgba8 = 0x8058, kDepth24 = 0x81A6;
constexpr GLenum kColorAttachment = 0x8CE0, kDepthAttachment = 0x8D00;
constexpr GLenum kVertexShader = 0x8B31, kFragmentShader = 0x8B30;

// Entry points filled in by loadAll, which needs a current context first. Each signature must
// match the GL function's own, because load casts the address to the member's type and nothing
// checks it.
struct Gl {
    void (*genQueries)(GLsizei, GLuint*);
    void (*beginQuery)(GLenum, GLuint);
    void (*endQuery)(GLenum);
    void (*getQueryObjectui64v)(GLuint, GLenum, GLuint64*);
    void (*genBuffers)(GLsizei, GLuint*);
    void (*bindBuffer)(GLenum, GLuint);
    void (*bufferData)(GLenum, GLsizeiptr, const void*, GLenum);
    void (*vertexAttribPointer)(GLuint, GLint, GLenum, unsigned char, GLsizei, const void*);
    void (*enableVertexAttribArray)(GLuint);
    void (*drawArrays)(GLenum, GLint, GLsizei);
    void (*enable)(GLenum);
    void (*depthFunc)(GLenum);
    void (*clear)(GLenum);
    void (*genFramebuffers)(GLsizei, GLuint*);
    void (*bindFramebuffer)(GLenum, GLuint);
    void (*genRenderbuffers)(GLsizei, GLuint*);
    void (*bindRenderbuffer)(GLenum, GLuint);
    void (*renderbufferStorage)(GLenum, GLenum, GLsizei, GLsizei);
    void (*framebufferRenderbuffer)(GLenum, GLenum, GLenum, GLuint);
    void (*viewport)(GLint, GLint, GLsizei, GLsizei);
    GLuint (*createShader)(GLenum);
    void (*shaderSource)(GLuint, GLsizei, const char* const*, const GLint*);
    void (*compileShader)(GLuint);
    GLuint (*createProgram)();
    void (*attachShader)(GLuint, GLuint);
    void (*linkProgram)(GLuint);
    void (*useProgram)(GLuint);
    void (*genVertexArrays)(GLsizei, GLuint*);
    void (*bindVertexArray)(GLuint);
};

template <class F>
bool load(F& f, const char* name) {
    f = reinterpret_cast<F>(eglGetProcAddress(name));
    return f != nullptr;
}

// Stops at the first name that is not found and leaves the members after it null, so nothing in
// the table may be called unless this returns true.
bool loadAll(Gl& gl) {
    return load(gl.genQueries, "glGenQueries") && load(gl.beginQuery, "glBeginQuery") &&
           load(gl.endQuery, "glEndQuery") && load(gl.getQueryObjectui64v, "glGetQueryObjectui64v") &&
           load(gl.genBuffers, "glGenBuffers") && load(gl.bindBuffer, "glBindBuffer") &&
           load(gl.bufferData, "glBufferData") && load(gl.vertexAttribPointer, "glVertexAttribPointer") &&
           load(gl.enableVertexAttribArray, "glEnableVertexAttribArray") && load(gl.drawArrays, "glDrawArrays") &&
           load(gl.enable, "glEnable") && load(gl.depthFunc, "glDepthFunc") && load(gl.clear, "glClear") &&
           load(gl.genFramebuffers, "glGenFramebuffers") && load(gl.bindFramebuffer, "glBindFramebuffer") &&
           load(gl.genRenderbuffers, "glGenRenderbuffers") && load(gl.bindRenderbuffer, "glBindRenderbuffer") &&
           load(gl.renderbufferStorage, "glRenderbufferStorage") &&
           load(gl.framebufferRenderbuffer, "glFramebufferRenderbuffer") && load(gl.viewport, "glViewport") &&
           load(gl.createShader, "glCreateShader") && load(gl.shaderSource, "glShaderSource") &&
           load(gl.compileShader, "glCompileShader") && load(gl.createProgram, "glCreateProgram") &&
           load(gl.attachShader, "glAttachShader") && load(gl.linkProgram, "glLinkProgram") &&
           load(gl.useProgram, "glUseProgram") && load(gl.genVertexArrays, "glGenVertexArrays") &&
           load(gl.bindVertexArray, "glBindVertexArray");
}

// A multiple of 4, 8 and 32, so the grids that start at pixel 0 fill the screen without a cut quad
// at the edge.
constexpr int kSize = 1024;

// Quads in pixels (x0, y0, x1, y1) at one depth, as two triangles each.
class Quads {
public:
    // Maps pixels to clip space, where 0 becomes -1, 512 becomes 0 and 1024 becomes 1. The depth
    // goes through unchanged as clip z, so with GL's default depth range 0.5 is stored as 0.75 and
    // 0.9 as 0.95; the smaller is the nearer.
    void add(float x0, float y0, float x1, float y1, float depth) {
        const float a = x0 / kSize * 2 - 1, b = y0 / kSize * 2 - 1, c = x1 / kSize * 2 - 1, d = y1 / kSize * 2 - 1;
        // Both triangles share the diagonal from (x0, y0) to (x1, y1). Blocks on that diagonal are
        // touched by both, so they count twice in the fragment query.
        for (float v : {a, b, depth, c, b, depth, c, d, depth, a, b, depth, c, d, depth, a, d, depth})
            floats_.push_back(v);
        // Plain area, with no test for overlap or clipping: covered() is right only for quads that
        // lie apart and inside the screen.
        pixels_ += (x1 - x0) * (y1 - y0);
    }
    // The pixels the quads cover, per pixel of the screen.
    double covered() const { return pixels_ / (static_cast<double>(kSize) * kSize); }
    // The query's count for drawing them all, per pixel of the screen; the list is emptied.
    double count(const Gl& gl, GLenum query) {
        // Draws into the buffer, vertex layout and framebuffer that main has left bound. All the
        // quads go in one draw call between the query's begin and end, so the result belongs to
        // this list alone.
        GLuint id = 0;
        gl.genQueries(1, &id);
        gl.bufferData(kArrayBuffer, static_cast<GLsizeiptr>(floats_.size() * sizeof(float)), floats_.data(),
                      kStreamDraw);
        gl.beginQuery(query, id);
        gl.drawArrays(kTriangles, 0, static_cast<GLsizei>(floats_.size() / 3));
        gl.endQuery(query);
        GLuint64 result = 0;
        // Asking for the result itself waits until the GPU has finished the draw, so no separate
        // finish is needed.
        gl.getQueryObjectui64v(id, kQueryResult, &result);
        floats_.clear();
        pixels_ = 0;
        return static_cast<double>(result) / (static_cast<double>(kSize) * kSize);
    }

private:
    std::vector<float> floats_;
    double pixels_ = 0;
};

}  // namespace

int main() {
    // An extension function, so it is looked up at run time; without it the display stays
    // EGL_NO_DISPLAY and the program skips.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = getPlatformDisplay
                             ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                             : EGL_NO_DISPLAY;
    // The desktop API must be bound before the context is created, since EGL otherwise makes a
    // GLES one. A machine that lacks any of this ends with status 0: a skip, not a failure.
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_API)) {
        std::printf("fragment_counter: skipped, no surfaceless EGL with desktop GL\n");
        return 0;
    }
    const EGLint attributes[] = {
        EGL_CONTEXT_MAJOR_VERSION,           4,       EGL_CONTEXT_MINOR_VERSION, 5, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    Gl gl{};
    // The context is made current before the functions are loaded. It has no surface, so there is
    // no default framebuffer to draw to and everything goes to the renderbuffers made below.
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) ||
        !loadAll(gl)) {
        std::printf("fragment_counter: skipped, no GL 4.5 context with the pipeline statistics query\n");
        return 0;
    }

    GLuint framebuffer = 0, buffers[2] = {};
    gl.genFramebuffers(1, &framebuffer);
    gl.bindFramebuffer(kFramebuffer, framebuffer);
    gl.genRenderbuffers(2, buffers);
    gl.bindRenderbuffer(kRenderbuffer, buffers[0]);
    gl.renderbufferStorage(kRenderbuffer, kRgba8, kSize, kSize);
    gl.framebufferRenderbuffer(kFramebuffer, kColorAttachment, kRenderbuffer, buffers[0]);
    gl.bindRenderbuffer(kRenderbuffer, buffers[1]);
    gl.renderbufferStorage(kRenderbuffer, kDepth24, kSize, kSize);
    gl.framebufferRenderbuffer(kFramebuffer, kDepthAttachment, kRenderbuffer, buffers[1]);
    // Without a surface the context has no window size to take its viewport from. This one makes a
    // unit in Quads one pixel.
    gl.viewport(0, 0, kSize, kSize);
    const char* vertex =
        "#version 330 core\nlayout(location = 0) in vec3 p;\nvoid main() { gl_Position = vec4(p, 1); }";
    // The shader neither discards nor writes depth, which leaves the driver free to test depth
    // before shading.
    const char* fragment = "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1, 0, 0, 1); }";
    const GLuint vs = gl.createShader(kVertexShader), fs = gl.createShader(kFragmentShader);
    gl.shaderSource(vs, 1, &vertex, nullptr);
    gl.shaderSource(fs, 1, &fragment, nullptr);
    gl.compileShader(vs);
    gl.compileShader(fs);
    const GLuint program = gl.createProgram();
    gl.attachShader(program, vs);
    gl.attachShader(program, fs);
    gl.linkProgram(program);
    gl.useProgram(program);
    GLuint vertexArray = 0, vertexBuffer = 0;
    // A core profile draws nothing without a bound vertex array.
    gl.genVertexArrays(1, &vertexArray);
    gl.bindVertexArray(vertexArray);
    gl.genBuffers(1, &vertexBuffer);
    gl.bindBuffer(kArrayBuffer, vertexBuffer);
    // The attribute remembers the buffer bound at this moment, so the bind comes first.
    // Quads::count later refills that same buffer, and the layout stays valid.
    gl.vertexAttribPointer(0, 3, kFloat, 0, 3 * sizeof(float), nullptr);
    gl.enableVertexAttribArray(0);
    gl.enable(kDepthTest);
    gl.depthFunc(kLess);

    Quads quads;
    // `hidden`: every fragment of the draw fails the depth test.
    auto row = [&](const char* what, bool hidden, GLenum query = kFragmentShaderInvocations) {
        // Taken before the draw, because count() empties the list and sets the covered area back
        // to zero.
        const double exact = hidden ? 0 : quads.covered();
        std::printf("%-62s %7.3f %7.3f\n", what, quads.count(gl, query), exact);
    };
    std::printf("fragment_counter: %d x %d, per pixel of the screen\n", kSize, kSize);
    std::printf("%-62s %7s %7s\n", "draw", "counted", "passing");
    gl.clear(kColorBit | kDepthBit);
    // By the rule printed at the end, each triangle touches 32896 of the 256 x 256 blocks,
    // diagonal included; twice that times 16 is 1.004 per pixel. The depth written here is what
    // the next two draws fail against, so there is no clear between them.
    quads.add(0, 0, kSize, kSize, 0.5f);
    row("a quad over the whole screen", false);
    quads.add(0, 0, kSize, kSize, 0.9f);
    row("the same behind it: every fragment fails the depth test", true);
    quads.add(0, 0, kSize, kSize, 0.9f);
    row("  its samples passing the depth test (another query)", true, kSamplesPassed);
    // This quad is nearer than what is stored and would pass kLess, so only the depth function
    // rejects it.
    gl.depthFunc(kNever);
    quads.add(0, 0, kSize, kSize, 0.1f);
    row("a quad over the whole screen with the depth test passing none", true);
    gl.depthFunc(kLess);
    // The tiles have the depth of the first quad, and kLess refuses an equal depth, so each
    // pattern below needs a fresh clear to pass.
    gl.clear(kColorBit | kDepthBit);
    // Each triangle touches three of its tile's four blocks, so the printed rule gives 6 x 16 = 96
    // for 64 pixels, or 1.5 per pixel.
    for (int y = 0; y < kSize; y += 8)
        for (int x = 0; x < kSize; x += 8) quads.add(x, y, x + 8, y + 8, 0.5f);
    row("8 x 8 pixel quads tiling the screen on the 4 x 4 grid", false);
    gl.clear(kColorBit | kDepthBit);
    // Only whole quads are drawn: 127 a side, covering 0.984 of the screen. Each now spans 3 x 3
    // blocks, six per triangle, so the rule gives 192 for 64 pixels.
    for (int y = 2; y + 8 <= kSize; y += 8)
        for (int x = 2; x + 8 <= kSize; x += 8) quads.add(x, y, x + 8, y + 8, 0.5f);
    row("8 x 8 pixel quads tiling the screen two pixels off the grid", false);
    gl.clear(kColorBit | kDepthBit);
    // 255 quads a side cover 0.992 of the screen. Each straddles four blocks, three per triangle:
    // 96 counted for 16 pixels.
    for (int y = 2; y + 4 <= kSize; y += 4)
        for (int x = 2; x + 4 <= kSize; x += 4) quads.add(x, y, x + 4, y + 4, 0.5f);
    row("4 x 4 pixel quads tiling the screen two pixels off the grid", false);
    gl.clear(kColorBit | kDepthBit);
    // The 0.3 offset leaves exactly one pixel centre, at 0.5, inside each quad. The 1024 quads
    // cover 0.001 of the screen.
    for (int y = 0; y < kSize; y += 32)
        for (int x = 0; x < kSize; x += 32) quads.add(x + 0.3f, y + 0.3f, x + 1.3f, y + 1.3f, 0.5f);
    row("one-pixel quads, one every 32 x 32 pixels", false);
    std::printf("\nEach triangle counts 16 for every 4 x 4 block it touches, before the depth test.\n");
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    return 0;
}
