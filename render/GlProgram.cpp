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
    const std::string message = "render: the " + std::string(program) + " shader failed to " + what + ":\n" + log + "\n";
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::abort();
}

GLuint compile(std::string_view name, GLenum type, std::string_view source) {
    std::string full = versionLine();
    full += source;
    const char* text = full.c_str();
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        fail(name, type == GL_VERTEX_SHADER ? "compile (vertex)" : "compile (fragment)", log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        fail(name, "link", log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

}  // namespace render
