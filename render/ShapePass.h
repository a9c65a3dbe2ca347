// Draws the frame's shapes lit by the scene's light, and the outlines of highlighted ones:
// instances are gathered during the frame, grouped by mesh, ordered near to far, uploaded in
// one buffer and drawn with one instanced call per mesh (a big box in pieces: a call per run of
// its pieces left in). Capacity is kept between frames, so a steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/look/Light.h"
#include "engine/look/Shape.h"
#include "render/GlProgram.h"
#include "render/MeshCache.h"
#include "render/ShapeInstance.h"

namespace render {

class ShapePass {
public:
    ShapePass();
    ~ShapePass();
    ShapePass(const ShapePass&) = delete;
    ShapePass& operator=(const ShapePass&) = delete;

    void clear();
    // `placement` is the shape's object to world matrix (or its camera-facing stand-in);
    // `pixelsPerUnit` the pixels a unit of its size spans on screen, which picks how finely its
    // round parts are cut.
    void add(const engine::Shape& shape, const engine::Mat4& placement, float pixelsPerUnit);
    // A box drawn in pieces (see `boxPiece`), only those whose entry in `drawn` is set.
    void addBoxPieces(const engine::Shape& shape, const engine::Mat4& placement, const std::vector<bool>& drawn);
    void addOutline(const engine::Shape& shape, const engine::Mat4& placement, float pixelsPerUnit, engine::Color color,
                    float widthPixels);

    // Outlines first (their back faces, pushed out), then the shapes over them.
    void draw(const engine::Mat4& viewProjection, const engine::Lighting& lighting, int viewportWidth,
              int viewportHeight);

    std::size_t meshCount() const { return meshes_.size(); }
    std::size_t drawCallsLastFrame() const { return drawCalls_; }
    // Distinct mesh vertices times instances: what the GPU had to shade.
    std::size_t verticesLastFrame() const { return vertices_; }

private:
    struct Record {
        int mesh;
        ShapeInstance instance;
        // Of a box drawn in pieces: its runs of pieces in `pieceRuns_` (none: the whole mesh).
        std::uint32_t firstPieceRun = 0, pieceRunCount = 0;
    };
    // Pieces first to first + count of a pieced box, next to each other in its index list.
    struct PieceRun {
        std::uint32_t first, count;
    };
    // The instances of one mesh, together in the buffer.
    struct Run {
        int mesh;
        std::size_t first, count;
    };
    Record& push(std::vector<Record>& list, const MeshChoice& choice, const engine::Mat4& placement,
                 engine::Color color);
    // Where a shape's instance goes: with the soft shapes or the flat ones.
    std::vector<Record>& listOf(const engine::Shape& shape);
    // Which of a mesh's triangles a draw takes: all, those with one smooth normal, or the rest.
    enum class Triangles { All, EvenlyLit, Curved };
    // Orders the instances by mesh and distance, uploads them in that order and keeps the runs.
    void upload(const std::vector<Record>& records, const engine::Mat4& viewProjection);
    // One instanced draw per run of the same mesh, of the records just uploaded; a box in
    // pieces is drawn on its own, a draw per run of its pieces.
    void drawRuns(Triangles triangles);
    void drawPieces(const Run& run, GLsizei first, GLsizei end);

    // A lit shape program and its uniform locations, looked up once.
    struct LitProgram {
        LitProgram(const char* name, std::string_view vertex, std::string_view fragment);
        void use(const engine::Mat4& viewProjectionMatrix, const engine::Lighting& lighting) const;
        GlProgram program;
        GLint viewProjection, lightDirection, lightColor, ambient;
    };
    struct OutlineUniforms {
        GLint viewProjection, viewport;
    };

    MeshCache meshes_;
    LitProgram cornerLit_;  // flat shapes, lit at the corners
    LitProgram evenlyLit_;  // the flat faces of soft shapes, lit at the corners
    LitProgram pixelLit_;   // the round parts of soft shapes, lit at every pixel
    GlProgram outline_;
    OutlineUniforms outlineUniforms_;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::vector<Record> flatShapes_;
    std::vector<Record> softShapes_;
    std::vector<Record> outlines_;
    std::vector<ShapeInstance> upload_;
    std::vector<PieceRun> pieceRuns_;
    // Per uploaded instance, its record's runs of pieces.
    std::vector<std::uint32_t> uploadFirstPieceRun_, uploadPieceRunCount_;
    // Scratch of an upload, by mesh: the nearest instance, then the count and the next place.
    std::vector<float> nearestOfMesh_;
    std::vector<std::size_t> placeOfMesh_;
    std::vector<std::uint64_t> instanceKeys_;  // distance and record
    std::vector<std::uint64_t> meshKeys_;      // nearest instance and mesh
    std::vector<Run> runs_;                    // of the last upload, in buffer order
    std::size_t drawCalls_ = 0;
    std::size_t vertices_ = 0;
};

}  // namespace render
