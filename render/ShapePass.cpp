// The shape and outline shaders and the instanced drawing of both. The world is left-handed
// and meshes are wound so that cross(b - a, c - a) points out, which appears clockwise on the
// screen: front faces are GL_CW here.
#include "render/ShapePass.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/SortKeys.h"

namespace render {

using engine::Color;
using engine::Mat4;

namespace {

// Normals are carried through the model matrix divided by the squared axis scales, which is
// the inverse transpose for any rotation and scale without shear. Flat shapes are lit at their
// corners, which is exact for a facet of one normal and spares the pixels the work; soft ones
// carry their normal to every pixel, so a large rounded surface keeps its smooth light, except
// on their flat faces, whose corners share one smooth normal and are lit there.
constexpr const char* kShapeVertex = R"(
#ifndef CORNER_NORMAL
#define CORNER_NORMAL aFaceNormal
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aFaceNormal;
layout(location = 2) in vec3 aSmoothNormal;
layout(location = 3) in vec3 aOutlineNormal;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aColor;
layout(location = 9) in vec4 aParams;
uniform mat4 uViewProjection;
uniform vec2 uViewport;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
// One colour a triangle: the shape's own, or lit at corners that share one normal.
flat out vec3 vColor;
#ifdef PIXEL_LIGHT
// The colour under the full light, less the ambient part held in vColor.
flat out vec3 vLit;
out vec3 vNormal;
#endif

vec3 worldNormal(vec3 n) {
    vec3 s = vec3(dot(aModel[0].xyz, aModel[0].xyz), dot(aModel[1].xyz, aModel[1].xyz),
                  dot(aModel[2].xyz, aModel[2].xyz));
    return mat3(aModel) * (n / max(s, vec3(1e-8)));
}

void main() {
    vec4 clip = uViewProjection * aModel * vec4(aPosition, 1.0);
    vColor = aColor.rgb;
#if defined(OUTLINE)
    // Push the vertex out along its averaged normal by a fixed number of pixels.
    vec4 clipNormal = uViewProjection * vec4(worldNormal(aOutlineNormal), 0.0);
    vec2 pixels = clipNormal.xy * uViewport;
    float len = length(pixels);
    if (len > 1e-6) clip.xy += pixels / len * aParams.y * 2.0 / uViewport * clip.w;
#elif defined(PIXEL_LIGHT)
    vNormal = worldNormal(aSmoothNormal);
    vColor = aColor.rgb * uAmbient;
    vLit = aColor.rgb * uLightColor;
#else
    float diffuse = max(dot(normalize(worldNormal(CORNER_NORMAL)), -uLightDirection), 0.0);
    vColor *= uAmbient + uLightColor * diffuse;
#endif
    gl_Position = clip;
}
)";

// Without PIXEL_LIGHT, and so for outlines too, this passes the flat colour straight through.
// uLightDirection is spelled highp because the vertex stage declares the same uniform at its highp
// default, and a uniform shared by both stages must have one precision to link. Alpha is written
// as 1 whatever the shape's colour holds.
constexpr const char* kShapeFragment = R"(
precision mediump float;
flat in vec3 vColor;
#ifdef PIXEL_LIGHT
flat in vec3 vLit;
in vec3 vNormal;
uniform highp vec3 uLightDirection;
#endif
out vec4 fragColor;
void main() {
#ifdef PIXEL_LIGHT
    // The light on the unit normal, without making the normal unit first.
    float diffuse = max(dot(vNormal, -uLightDirection), 0.0) * inversesqrt(dot(vNormal, vNormal));
    fragColor = vec4(vColor + vLit * diffuse, 1.0);
#else
    fragColor = vec4(vColor, 1.0);
#endif
}
)";

// The define has to stand ahead of the source, so that its #ifndef and #if tests see it. `define`
// may carry a value after the name, as in "CORNER_NORMAL aSmoothNormal".
std::string withDefine(const char* define, const char* source) {
    return std::string("#define ") + define + "\n" + source;
}

void setMatrix(float* out, const Mat4& m) { std::memcpy(out, m.m, sizeof m.m); }

}  // namespace

// The locations are asked of `program`, so it must stay declared before them: members are
// initialised in order of declaration.
ShapePass::LitProgram::LitProgram(const char* name, std::string_view vertex, std::string_view fragment)
    : program(name, vertex, fragment),
      viewProjection(program.uniform("uViewProjection")),
      lightDirection(program.uniform("uLightDirection")),
      lightColor(program.uniform("uLightColor")),
      ambient(program.uniform("uAmbient")) {}

// The program is made current first, since glUniform calls act on the current one. The direction
// is made unit length here because the shaders normalise only the surface normal. Intensity scales
// the direct light and leaves the ambient part alone.
void ShapePass::LitProgram::use(const Mat4& viewProjectionMatrix, const engine::Lighting& lighting) const {
    program.use();
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, viewProjectionMatrix.m);
    const engine::Vec3 d = lighting.direction.normalized();
    glUniform3f(lightDirection, d.x, d.y, d.z);
    const Color& c = lighting.color;
    glUniform3f(lightColor, c.r * lighting.intensity, c.g * lighting.intensity, c.b * lighting.intensity);
    glUniform3f(ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
}

// Two sources give four programs, told apart by their defines. Needs a current GL context, as the
// programs are built and their uniforms looked up here.
ShapePass::ShapePass()
    : cornerLit_("shape", kShapeVertex, kShapeFragment),
      evenlyLit_("soft shape's flat faces", withDefine("CORNER_NORMAL aSmoothNormal", kShapeVertex), kShapeFragment),
      pixelLit_("soft shape", withDefine("PIXEL_LIGHT", kShapeVertex), withDefine("PIXEL_LIGHT", kShapeFragment)),
      outline_("outline", withDefine("OUTLINE", kShapeVertex), withDefine("OUTLINE", kShapeFragment)),
      outlineUniforms_{outline_.uniform("uViewProjection"), outline_.uniform("uViewport")} {
    // Only the name is made; with instanceCapacity_ at 0, the first upload gives the buffer its
    // storage.
    glGenBuffers(1, &instanceBuffer_);
}

ShapePass::~ShapePass() { glDeleteBuffers(1, &instanceBuffer_); }

// The records hold indices into pieceRuns_, so all four lists must be emptied together. `draw`
// does not empty them: without this call the last frame's shapes are drawn again.
void ShapePass::clear() {
    pieceRuns_.clear();
    flatShapes_.clear();
    softShapes_.clear();
    outlines_.clear();
}

// The choice's scale is applied before the placement, so shapes of different sizes can share one
// mesh and one instanced draw. The reference returned holds only until the next push to the same
// list.
ShapePass::Record& ShapePass::push(std::vector<Record>& list, const MeshChoice& choice, const Mat4& placement,
                                   Color color) {
    Record& r = list.emplace_back();
    r.mesh = meshes_.indexOf(choice.key);
    setMatrix(r.instance.model, placement * Mat4::scaling(choice.scale));
    r.instance.color[0] = color.r;
    r.instance.color[1] = color.g;
    r.instance.color[2] = color.b;
    r.instance.color[3] = color.a;
    r.instance.params[0] = 0;
    r.instance.params[1] = 0;
    r.instance.params[2] = 0;
    r.instance.params[3] = 0;
    return r;
}

std::vector<ShapePass::Record>& ShapePass::listOf(const engine::Shape& shape) {
    return shape.shading == engine::Shading::Soft ? softShapes_ : flatShapes_;
}

void ShapePass::add(const engine::Shape& shape, const Mat4& placement, float pixelsPerUnit) {
    push(listOf(shape), chooseMesh(shape, pixelsPerUnit), placement, shape.color);
}

// `drawn` needs an entry for each of the 6 * kBoxPiecesPerFace pieces. Neighbouring pieces merge
// into one run to save draw calls: with 0, 1, 2 and 5 set, the runs are {0, 3} and {5, 1}.
void ShapePass::addBoxPieces(const engine::Shape& shape, const Mat4& placement, const std::vector<bool>& drawn) {
    MeshChoice choice = chooseMesh(shape);
    // The changed key asks for the box mesh whose index list is cut into pieces.
    choice.key.params[0] = 1;
    Record& r = push(listOf(shape), choice, placement, shape.color);
    // Kept as an index, not a pointer, since pieceRuns_ may move as it grows.
    r.firstPieceRun = static_cast<std::uint32_t>(pieceRuns_.size());
    const std::uint32_t pieces = 6 * kBoxPiecesPerFace;
    for (std::uint32_t piece = 0; piece < pieces; ++piece) {
        if (!drawn[piece]) continue;
        // The size check keeps this box from extending the last run of the box added before it.
        if (pieceRuns_.size() > r.firstPieceRun && pieceRuns_.back().first + pieceRuns_.back().count == piece)
            ++pieceRuns_.back().count;
        else
            pieceRuns_.push_back({piece, 1});
    }
    r.pieceRunCount = static_cast<std::uint32_t>(pieceRuns_.size()) - r.firstPieceRun;
}

// The width travels in params[1], which the outline shader reads as aParams.y. It turns pixels
// into clip units: 4 pixels in a viewport 800 wide are 4 * 2 / 800 = 0.01, times w so that the
// perspective divide leaves the width unchanged.
void ShapePass::addOutline(const engine::Shape& shape, const Mat4& placement, float pixelsPerUnit, Color color,
                           float widthPixels) {
    push(outlines_, chooseMesh(shape, pixelsPerUnit), placement, color).instance.params[1] = widthPixels;
}

// Replaces runs_ and the buffer's contents, so a list must be drawn before the next is uploaded.
// For records of meshes 3, 1, 3 at depths 5, 2, 4, mesh 1 comes first, the runs are {1, 0, 1} and
// {3, 1, 2}, and the buffer holds records 1, 2, 0.
void ShapePass::upload(const std::vector<Record>& records, const Mat4& viewProjection) {
    // Nearest first, so hidden pixels fail the depth test before they are shaded: each mesh's
    // instances front to back (those at one distance in the order they were added), and the
    // meshes in the order of their nearest instance (those at one distance by mesh).
    nearestOfMesh_.assign(meshes_.size(), std::numeric_limits<float>::max());
    placeOfMesh_.assign(meshes_.size(), 0);
    instanceKeys_.resize(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        const float* m = r.instance.model;
        // This is the clip-space w of the shape's origin, taken from the translation in m[12] to
        // m[14]. A big shape is thus ordered by its origin, not by its nearest point.
        const float depth = viewProjection.at(3, 0) * m[12] + viewProjection.at(3, 1) * m[13] +
                            viewProjection.at(3, 2) * m[14] + viewProjection.at(3, 3);
        nearestOfMesh_[r.mesh] = std::min(nearestOfMesh_[r.mesh], depth);
        ++placeOfMesh_[r.mesh];  // its count, for now
        // Depth leads the key and the record's index breaks ties, so sorting plain integers gives
        // the order and minorOf finds the record again.
        instanceKeys_[i] = engine::sortKey(engine::floatOrderKey(depth), static_cast<std::uint32_t>(i));
    }
    meshKeys_.clear();
    for (std::size_t mesh = 0; mesh < placeOfMesh_.size(); ++mesh)
        if (placeOfMesh_[mesh] > 0)
            meshKeys_.push_back(
                engine::sortKey(engine::floatOrderKey(nearestOfMesh_[mesh]), static_cast<std::uint32_t>(mesh)));
    engine::sortKeys(meshKeys_.data(), meshKeys_.data() + meshKeys_.size());
    runs_.clear();
    std::size_t begin = 0;
    for (std::uint64_t key : meshKeys_) {
        const int mesh = static_cast<int>(engine::minorOf(key));
        // The count must be read before the slot is reused for the mesh's first place in the
        // buffer.
        const std::size_t count = placeOfMesh_[mesh];
        runs_.push_back({mesh, begin, count});
        // Counted once per upload, so soft shapes are not counted twice for their two draws.
        vertices_ += count * static_cast<std::size_t>(meshes_.vertexCount(mesh));
        placeOfMesh_[mesh] = begin;
        begin += count;
    }
    // One sort over all meshes is enough: dealing the records out in this order, each to its
    // mesh's next place, keeps every mesh's own instances near to far.
    engine::sortKeys(instanceKeys_.data(), instanceKeys_.data() + instanceKeys_.size());
    upload_.resize(records.size());
    uploadFirstPieceRun_.resize(records.size());
    uploadPieceRunCount_.resize(records.size());
    for (std::uint64_t key : instanceKeys_) {
        const Record& r = records[engine::minorOf(key)];
        const std::size_t place = placeOfMesh_[r.mesh]++;
        upload_[place] = r.instance;
        uploadFirstPieceRun_[place] = r.firstPieceRun;
        uploadPieceRunCount_[place] = r.pieceRunCount;
    }

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    std::size_t bytes = upload_.size() * sizeof(ShapeInstance);
    // Capacity counts instances and at least doubles: from 100, a need of 120 gives 200 and a need
    // of 500 gives 500. The new storage starts undefined and is filled just below.
    if (upload_.size() > instanceCapacity_) {
        instanceCapacity_ = std::max(upload_.size(), instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(ShapeInstance)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    // Each upload writes from offset 0. Draws already issued still see the earlier contents, as GL
    // keeps commands in order.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload_.data());
}

// A mesh's evenly lit triangles come first in its index list. With 36 such indices of 96,
// EvenlyLit draws 0 to 36, Curved 36 to 96 and All the whole list.
void ShapePass::drawRuns(Triangles triangles) {
    for (const Run& run : runs_) {
        const int mesh = run.mesh;
        const GLsizei even = meshes_.evenlyLitIndexCount(mesh);
        const GLsizei first = triangles == Triangles::Curved ? even : 0;
        const GLsizei count = triangles == Triangles::EvenlyLit ? even : meshes_.indexCount(mesh) - first;
        // The run's first instance answers for all of it, so pieced and whole boxes must not share
        // a mesh.
        if (count > 0 && uploadPieceRunCount_[run.first] > 0) {
            drawPieces(run, first, first + count);
        } else if (count > 0) {
            // The attributes are bound at the run's first instance, because the draw call itself
            // counts instances from 0.
            meshes_.bind(mesh, instanceBuffer_, run.first * sizeof(ShapeInstance));
            glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, bufferOffset(first * sizeof(std::uint16_t)),
                                    static_cast<GLsizei>(run.count));
            ++drawCalls_;
        }
    }
    // Unbound so that later buffer bindings do not change the last mesh's vertex array.
    glBindVertexArray(0);
}

// Each box can have different pieces left in, so instances are bound and drawn one at a time. Runs
// are cut to the indices `first` to `end`: pieces {3, 2} cover 18 to 30, and with an end of 24
// only 18 to 24 are drawn.
void ShapePass::drawPieces(const Run& run, GLsizei first, GLsizei end) {
    constexpr GLsizei kPieceIndices = 6;  // two triangles
    for (std::size_t place = run.first; place < run.first + run.count; ++place) {
        meshes_.bind(run.mesh, instanceBuffer_, place * sizeof(ShapeInstance));
        const PieceRun* pieces = pieceRuns_.data() + uploadFirstPieceRun_[place];
        for (std::uint32_t i = 0; i < uploadPieceRunCount_[place]; ++i) {
            const GLsizei from = std::max(first, static_cast<GLsizei>(pieces[i].first) * kPieceIndices);
            const GLsizei to = std::min(end, static_cast<GLsizei>(pieces[i].first + pieces[i].count) * kPieceIndices);
            if (from >= to) continue;
            glDrawElements(GL_TRIANGLES, to - from, GL_UNSIGNED_SHORT, bufferOffset(from * sizeof(std::uint16_t)));
            ++drawCalls_;
        }
    }
}

// Uploads and draws each list in turn, since they share one buffer and one set of runs. The
// viewport size is in pixels and must not be 0 when there are outlines, as their shader divides by
// it.
void ShapePass::draw(const Mat4& viewProjection, const engine::Lighting& lighting, int viewportWidth,
                     int viewportHeight) {
    drawCalls_ = 0;
    vertices_ = 0;
    glEnable(GL_DEPTH_TEST);
    // Set here because the near-to-far order saves work only if each shape leaves its depth
    // behind.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);

    if (!outlines_.empty()) {
        outline_.use();
        glUniformMatrix4fv(outlineUniforms_.viewProjection, 1, GL_FALSE, viewProjection.m);
        glUniform2f(outlineUniforms_.viewport, static_cast<float>(viewportWidth), static_cast<float>(viewportHeight));
        // With front faces culled, only the far side of the widened shape is drawn, so the shape
        // itself covers all but the rim.
        glCullFace(GL_FRONT);
        upload(outlines_, viewProjection);
        drawRuns(Triangles::All);
    }

    // Soft shapes are mostly the people and the food, in front of the cabin: drawn first, they
    // hide the most of it from the pixel work. Their flat faces go first, being cheap to fill
    // and hiding some of the round parts behind them.
    glCullFace(GL_BACK);
    if (!softShapes_.empty()) {
        // One upload serves both draws below; they differ only in program and in the part of each
        // mesh's index list they take.
        upload(softShapes_, viewProjection);
        evenlyLit_.use(viewProjection, lighting);
        drawRuns(Triangles::EvenlyLit);
        pixelLit_.use(viewProjection, lighting);
        drawRuns(Triangles::Curved);
    }
    if (!flatShapes_.empty()) {
        upload(flatShapes_, viewProjection);
        cornerLit_.use(viewProjection, lighting);
        drawRuns(Triangles::All);
    }
    // Depth testing, GL_CW and GL_BACK stay set; with culling off, the last two do not affect what
    // is drawn next.
    glDisable(GL_CULL_FACE);
}

}  // namespace render
