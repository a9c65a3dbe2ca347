// Draws the frame's shapes lit by the scene's light, and the outlines of highlighted ones:
// instances are gathered during the frame, grouped by mesh, ordered near to far, uploaded in
// one buffer and drawn with one instanced call per mesh. Capacity is kept between frames, so a steady frame
// allocates nothing.
#pragma once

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
    // `placement` is the shape's object to world matrix (or its camera-facing stand-in).
    void add(const engine::Shape& shape, const engine::Mat4& placement);
    void addOutline(const engine::Shape& shape, const engine::Mat4& placement, engine::Color color, float widthPixels);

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
        float depth;  // of its origin from the eye, filled in when drawn
        ShapeInstance instance;
    };
    Record& push(std::vector<Record>& list, const engine::Shape& shape, const engine::Mat4& placement,
                 engine::Color color);
    // Sorts by mesh and distance, uploads and issues one instanced draw per run of the same mesh.
    void drawRecords(std::vector<Record>& records, const engine::Mat4& viewProjection);

    // Uniform locations, looked up once.
    struct LitUniforms {
        GLint viewProjection, lightDirection, lightColor, ambient;
    };
    struct OutlineUniforms {
        GLint viewProjection, viewport;
    };

    MeshCache meshes_;
    GlProgram lit_;
    GlProgram outline_;
    LitUniforms litUniforms_;
    OutlineUniforms outlineUniforms_;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::vector<Record> shapes_;
    std::vector<Record> outlines_;
    std::vector<ShapeInstance> upload_;
    std::vector<float> nearestOfMesh_;
    std::size_t drawCalls_ = 0;
    std::size_t vertices_ = 0;
};

}  // namespace render
