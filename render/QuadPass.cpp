// The flat shaders, one for each kind of quad: each fragment works out its coverage. Edges are
// anti-aliased with screen-space derivatives, so the same code serves pixels and metres.
#include "render/QuadPass.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace render {

namespace {

// Shared by the four programs. The locations must match the attribute numbers set up in the
// QuadPass constructor.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec3 aParams;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec3 vParams;
void main() {
    gl_Position = uTransform * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vParams = aParams;
}
)";

// One fragment shader per kind of quad, so a pixel only does the work of its own kind.
constexpr const char* kRoundedRectFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec3 vParams;
out vec4 fragColor;
void main() {
    vec2 q = abs(vUv) - vParams.xy + vParams.z;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.z;
    float aa = max(fwidth(d), 1e-5);
    fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - d / aa, 0.0, 1.0));
}
)";

constexpr const char* kSolidFragment = R"(
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The stored distance grows inwards and the plain edge lies at 0.5. Thickening and outline width
// each lower a threshold: 0.05 and 0.1 put the fill's edge at 0.45 and the outline's at 0.35, so a
// texel of 0.4 shows the outline. Without an outline the outer colour is the text's own at zero
// alpha, which keeps a foreign colour out of the soft edge.
constexpr const char* kGlyphFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec3 vParams;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
    float d = texture(uFont, vUv).r;
    float aa = max(fwidth(d) * 0.75, 1e-4);
    float inner = 0.5 - vParams.y;
    float fill = smoothstep(inner - aa, inner + aa, d);
    float edge = inner - vParams.x;
    float cover = smoothstep(edge - aa, edge + aa, d);
    vec4 outer = vParams.x > 0.0 ? vOutline : vec4(vColor.rgb, 0.0);
    vec4 c = mix(outer, vColor, fill);
    fragColor = vec4(c.rgb, c.a * (vParams.x > 0.0 ? cover : fill));
}
)";

// Full strength out to 0.15 of the radius, then a smooth fall to nothing at 1; halfway, at 0.575,
// half the strength is left.
constexpr const char* kBlobFragment = R"(
precision mediump float;
in vec2 vUv;
in vec3 vParams;
out vec4 fragColor;
void main() {
    float r = length(vUv);
    fragColor = vec4(0.0, 0.0, 0.0, vParams.x * (1.0 - smoothstep(0.15, 1.0, r)));
}
)";

}  // namespace

// The uniform's location is asked of the finished program once, here, so draw() need not look it
// up for each run.
QuadPass::KindProgram::KindProgram(const char* name, const char* fragment)
    : program(name, kVertex, fragment), transform(program.uniform("uTransform")) {}

// The programs must stand in the order of QuadMode's values (0 rounded rect, 1 glyph, 2 blob, 3
// solid), because the mode is used as the index.
QuadPass::QuadPass()
    : kinds_{KindProgram("rounded rect", kRoundedRectFragment), KindProgram("glyph", kGlyphFragment),
             KindProgram("shadow blob", kBlobFragment), KindProgram("solid", kSolidFragment)} {
    // The font is always on texture unit 0.
    const GlProgram& glyph = kinds_[static_cast<int>(QuadMode::Glyph)].program;
    // glUniform1i writes to the program in use, so this one has to be made current first.
    glyph.use();
    glUniform1i(glyph.uniform("uFont"), 0);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array remembers this index buffer binding. It does not remember the
    // GL_ARRAY_BUFFER one; each glVertexAttribPointer below captures that instead, so the vertex
    // buffer must be bound before them.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr GLsizei stride = sizeof(QuadVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, bufferOffset(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, bufferOffset(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes back to 0 to 1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, bufferOffset(offsetof(QuadVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, bufferOffset(offsetof(QuadVertex, outline)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, bufferOffset(offsetof(QuadVertex, params)));
    glBindVertexArray(0);
    reserve(1024);

    // Until a font is set the glyph mode samples a single empty texel.
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    const std::uint8_t empty = 0;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &empty);
    // The texture has a single level, and the default minifying filter expects mipmaps, without
    // which it would not be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Needs the GL context to be current still.
QuadPass::~QuadPass() {
    glDeleteTextures(1, &fontTexture_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

// Refills the same texture object, so the filters and clamping set in the constructor stay in
// force.
void QuadPass::setFont(const FontAtlas& font) {
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // Rows are packed without padding. With the default alignment of 4, an atlas whose width is
    // not a multiple of 4 would be read skewed and past its end.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.width(), font.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.pixels().data());
}

// Makes room for at least this many quads by doubling, so 3000 quads take 4096 and growth is rare.
// The vertex buffer's contents are lost when it grows, so this has to come before the upload.
void QuadPass::reserve(std::size_t quads) {
    if (quads <= capacity_) return;
    std::size_t grown = capacity_;
    while (grown < quads) grown = grown ? grown * 2 : 1024;
    // The indices depend only on a quad's place, so they are written once per growth and serve
    // every batch. Quad 2 gets 8, 9, 10 and 8, 10, 11: two triangles sharing the diagonal from
    // bottom left to top right.
    std::vector<std::uint32_t> indices(grown * 6);
    for (std::uint32_t q = 0; q < grown; ++q) {
        const std::uint32_t base = q * 4;
        const std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q) * 6);
    }
    // The vertex array is bound first so that the index buffer binding lands in it and not in
    // another one left bound.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grown * 4 * sizeof(QuadVertex)), nullptr, GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    capacity_ = grown;
}

// Uploads the whole batch at once, then draws it run by run. An empty batch returns before any GL
// state is touched.
void QuadPass::draw(const QuadBatch& batch, const engine::Mat4& transform, bool depthTest) {
    if (batch.quadCount() == 0) return;
    reserve(batch.quadCount());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);

    if (depthTest) glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    // Quads may be hidden by what is already in the depth buffer but leave no depth themselves;
    // otherwise the clear parts of one could hide a later one at the same place.
    glDepthMask(GL_FALSE);
    // Quads show from both sides, so a transform that mirrors them does no harm.
    glDisable(GL_CULL_FACE);
    // Alpha has its own factors so that an opaque target stays opaque: half-clear over 1 gives 0.5
    // + 1 x 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(QuadVertex)),
                    batch.vertices().data());
    // Each run of one kind in turn, so the layer keeps its painting order. Blending is for the
    // edges, text and see-through colours; an opaque inside is written as it is.
    bool blending = false;
    // Brings GL in line with the flag above, whatever state the caller left.
    glDisable(GL_BLEND);
    for (const QuadRun& run : batch.runs()) {
        // Equal means the state is the wrong one for this run: blending on for an opaque run, or
        // off for one that needs it. Neighbouring runs with the same need cause no switch.
        if (blending == run.opaque) {
            blending = !run.opaque;
            if (blending) glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
        }
        const KindProgram& kind = kinds_[static_cast<int>(run.mode)];
        kind.program.use();
        glUniformMatrix4fv(kind.transform, 1, GL_FALSE, transform.m);
        // Six indices a quad, and the offset is in bytes: a run starting at quad 10 begins at 10 x
        // 6 x 4 = 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quadCount * 6), GL_UNSIGNED_INT,
                       bufferOffset(run.firstQuad * 6 * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
    // Depth writes must come back on, as even glClear leaves the depth buffer alone while they are
    // masked. The depth test and face culling stay as set above, so later passes must set their
    // own.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace render
