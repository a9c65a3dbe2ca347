// A linked GL shader program built from GLSL ES 3.00 sources without their version line;
// the line is chosen at run time so the same sources run on ES, WebGL 2 and desktop core GL.
#pragma once

#include <string_view>

#include "render/Gl.h"

namespace render {

class GlProgram {
public:
    GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return id_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    void use() const { glUseProgram(id_); }

private:
    GLuint id_ = 0;
};

}  // namespace render
