// Draws a QuadBatch with the flat shader: one streamed vertex buffer, one index buffer of
// quads, the font atlas texture. Buffers grow to the largest batch seen and are kept.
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
    // depth-tested when `depthTest` and never writing depth.
    void draw(const QuadBatch& batch, const engine::Mat4& transform, bool depthTest);

private:
    void reserve(std::size_t quads);

    GlProgram program_;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, fontTexture_ = 0;
    std::size_t capacity_ = 0;  // quads
    GLint transformLocation_ = -1;
    GLint fontLocation_ = -1;
};

}  // namespace render
