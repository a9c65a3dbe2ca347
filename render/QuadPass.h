// Draws a QuadBatch with the flat shaders, one per kind of quad: one streamed vertex buffer,
// one index buffer of quads, the font atlas texture. Buffers grow to the largest batch seen.
#pragma once

#include "render/FontAtlas.h"
#include "render/GlProgram.h"
#include "render/QuadBatch.h"

namespace render {

class QuadPass {
public:
    QuadPass();
    ~QuadPass();
    QuadPass(const QuadPass&) = delete;
    QuadPass& operator=(const QuadPass&) = delete;

    void setFont(const FontAtlas& font);
    // Draws the batch through `transform` (world to clip, or pixels to clip), blended,
    // depth-tested when `depthTest` and never writing depth: one call per run of one kind.
    void draw(const QuadBatch& batch, const engine::Mat4& transform, bool depthTest);

private:
    void reserve(std::size_t quads);

    struct KindProgram {
        KindProgram(const char* name, const char* fragment);
        GlProgram program;
        GLint transform;
    };

    KindProgram kinds_[4];  // in the order of QuadMode
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, fontTexture_ = 0;
    std::size_t capacity_ = 0;  // quads
};

}  // namespace render
