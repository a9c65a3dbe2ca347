// Shader compiling and linking. A shader that fails to build is a defect of the program, not
// of outside input: the log is printed and the process stops.
#include "render/GlProgram.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace render {

namespace {

const char* versionLine() {
    // A desktop core context reads "#version 300 es" only through an extension; it takes the
    // same sources as GLSL 3.30, where precision qualifiers are accepted and ignored.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    bool es = version && std::strncmp(version, "OpenGL ES", 9) == 0;
    return es ? "#version 300 es\n" : "#version 330 core\n";
}

[[noreturn]] void fail(std::string_view program, const char* what, const std::string& log) {
    const std::string message = "render: the " + std::string(program) + " shader failed to " + what + ":\n" + log +
                                "\n";
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::abort();
}

GLuint compile(GLenum type, std::string_view source) {
    std::string full = versionLine();
    full += source;
    const char* text = full.c_str();
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

// After a failed link: the shader that did not compile, with its log, else the link's log.
[[noreturn]] void failBuilding(std::string_view name, GLuint program, GLuint vertex, GLuint fragment) {
    char log[2048] = {};
    for (GLuint shader : {vertex, fragment}) {
        GLint compiled = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (compiled) continue;
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        fail(name, shader == vertex ? "compile (vertex)" : "compile (fragment)", log);
    }
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    fail(name, "link", log);
}

}  // namespace

// Each status query waits for the driver to finish that work (in a browser, a round trip to the
// GPU process), so the shaders' compile status is asked only when the link failed: one wait
// per program instead of three, and the two shaders compile together where the driver can.
GlProgram::GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    GLint linked = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &linked);
    if (!linked) failBuilding(name, id_, vs, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

}  // namespace render
