// The GPU copies of the procedural meshes: each distinct mesh key is built and uploaded once,
// on first sight, and shared from then on. Meshes are drawn instanced; the per-instance
// attributes read a buffer owned by the caller.
#pragma once

#include <cstddef>
#include <vector>

#include "render/Gl.h"
#include "render/ProceduralMesh.h"

namespace render {

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The mesh's slot, built now when the key is new.
    int indexOf(const MeshKey& key);
    std::size_t size() const { return meshes_.size(); }

    // Binds the mesh and points its instance attributes at `instances` from byte `offset` on.
    void bind(int index, GLuint instances, std::size_t offset) const;
    GLsizei indexCount(int index) const { return meshes_[index].indexCount; }
    // The indices of the triangles with one smooth normal, which come first.
    GLsizei evenlyLitIndexCount(int index) const { return meshes_[index].evenlyLitIndexCount; }
    GLsizei vertexCount(int index) const { return meshes_[index].vertexCount; }

private:
    struct GpuMesh {
        MeshKey key;
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;  // 16-bit indices
        GLsizei evenlyLitIndexCount = 0;
        GLsizei vertexCount = 0;
    };
    std::vector<GpuMesh> meshes_;
};

}  // namespace render
