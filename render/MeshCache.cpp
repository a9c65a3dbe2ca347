// Mesh upload (indexed, 16-bit) and the vertex layout shared by the shape and outline shaders:
// locations 0-3 per vertex (position and the three normals), 4-9 per instance.
#include "render/MeshCache.h"

#include <cstddef>
#include <cstdint>

#include "render/ShapeInstance.h"

namespace render {

// Uploads each mesh on the first request for its key and hands out its slot number, which stays
// valid because slots are only added. indexOf records the per-vertex layout in the mesh's vertex
// array and bind adds the instance pointers, so bind must come before a draw. The GL objects live
// until the destructor, which needs their context current.
MeshCache::~MeshCache() {
    for (GpuMesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vertexArray);
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
    }
}

int MeshCache::indexOf(const MeshKey& key) {
    for (std::size_t i = 0; i < meshes_.size(); ++i)
        if (meshes_[i].key == key) return static_cast<int>(i);

    IndexedMesh data = indexed(buildMesh(key));
    GpuMesh m;
    m.key = key;
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    m.evenlyLitIndexCount = static_cast<GLsizei>(data.evenlyLitIndexCount);
    m.vertexCount = static_cast<GLsizei>(data.vertices.size());
    glGenVertexArrays(1, &m.vertexArray);
    glGenBuffers(1, &m.vertexBuffer);
    glGenBuffers(1, &m.indexBuffer);
    // Bound first, because the attribute and index buffer calls below are recorded in whichever
    // vertex array is bound.
    glBindVertexArray(m.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array keeps its index buffer binding.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const std::size_t fields[4] = {offsetof(MeshVertex, position), offsetof(MeshVertex, faceNormal),
                                   offsetof(MeshVertex, smoothNormal), offsetof(MeshVertex, outlineNormal)};
    for (GLuint location = 0; location < 4; ++location) {
        glEnableVertexAttribArray(location);
        // Each pointer call also captures the buffer now on GL_ARRAY_BUFFER, so bind can later put
        // the instance buffer there without disturbing locations 0-3.
        glVertexAttribPointer(location, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), bufferOffset(fields[location]));
    }
    for (GLuint location = 4; location < 10; ++location) {
        glEnableVertexAttribArray(location);
        // Divisor 1 advances these once per instance. Their pointers wait for bind, since buffer
        // and offset differ by call.
        glVertexAttribDivisor(location, 1);
    }
    // Unbound so that a later index buffer binding does not replace this mesh's own.
    glBindVertexArray(0);
    meshes_.push_back(m);
    return static_cast<int>(meshes_.size() - 1);
}

void MeshCache::bind(int index, GLuint instances, std::size_t offset) const {
    glBindVertexArray(meshes_[index].vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    constexpr GLsizei stride = sizeof(ShapeInstance);
    // A matrix attribute takes one location per column: column 2 is location 6, 32 bytes into the
    // model.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              bufferOffset(offset + offsetof(ShapeInstance, model) + sizeof(float) * 4 * column));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, bufferOffset(offset + offsetof(ShapeInstance, color)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, bufferOffset(offset + offsetof(ShapeInstance, params)));
}

}  // namespace render
