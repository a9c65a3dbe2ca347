// The low-poly geometry of every shape kind, built on the CPU (no GL): which mesh a shape
// needs, the scale that stretches that mesh to the shape's size, and the triangles themselves.
// Meshes with the same key are built once and shared by every shape that needs them.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/look/Shape.h"

namespace render {

struct MeshVertex {
    engine::Vec3 position;
    engine::Vec3 faceNormal;     // flat shading: the normal of the facet
    engine::Vec3 smoothNormal;   // soft shading: the normal of the ideal surface
    engine::Vec3 outlineNormal;  // the same for every vertex at one position, so an outline has no gaps
};

// Triangles listed one after another; each is wound so that cross(b - a, c - a) points out.
struct MeshData {
    std::vector<MeshVertex> vertices;
};

// The same triangles drawn through an index list: each distinct vertex (position and all three
// normals alike) is stored once, so the GPU shades a shared corner once. Triangles whose
// corners have one smooth normal come first: soft shading lights them alike at every pixel,
// so their light can be worked out at the corners.
struct IndexedMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;   // three per triangle, otherwise in the order of MeshData
    std::size_t evenlyLitIndexCount = 0;  // of the triangles with one smooth normal, listed first
};

// A big box is drawn as pieces of one mesh, so that those hidden behind nearer shapes can be
// left out: each face as squares of 1, 2 x 2, 4 x 4, 8 x 8 and 16 x 16 (`kBoxPieceLevels`),
// each square two triangles, so a part wholly in sight is drawn as one square and only the
// edge of what is hidden in small ones. Face `f`'s square (i, j) of `2^level` a side is the
// triangles of indices 6 * boxPiece(f, level, i, j) to 6 more, in every lighting.
constexpr int kBoxPieceLevels = 5;
constexpr int kBoxPieces = 1 << (kBoxPieceLevels - 1);  // the smallest squares a side
constexpr int kBoxPiecesPerFace = ((1 << (2 * kBoxPieceLevels)) - 1) / 3;
constexpr int boxPiece(int face, int level, int i, int j) {
    return face * kBoxPiecesPerFace + ((1 << (2 * level)) - 1) / 3 + (j << level) + i;
}

// A face of the unit box: its outward normal and the two axes across it, cross(u, v) = normal.
struct BoxFace {
    engine::Vec3 normal, u, v;
};
BoxFace boxFace(int face);  // 0 to 5

// Proportions are quantised so that shapes of nearly the same proportions share a mesh.
// A box's params[0] is 1 when it is cut in pieces.
struct MeshKey {
    engine::ShapeKind kind = engine::ShapeKind::Box;
    std::array<std::uint16_t, 4> params{};
    // Steps per quarter turn of the round parts when the shape is small on screen; 0 for the
    // finest cut, which a shape gets whenever fewer facets could be told apart.
    std::uint8_t quarterSteps = 0;
    bool operator==(const MeshKey&) const = default;
};

struct MeshChoice {
    MeshKey key;
    engine::Vec3 scale;  // applied to the built mesh to reach the shape's size
};

// `pixelsPerUnit`: how many pixels one unit of the shape's own size spans on screen at most
// (along its most stretched axis, at its nearest); the finest cut when not given. Round parts
// are cut by their own radius on screen: a rounded box's corners by its corner radius.
MeshChoice chooseMesh(const engine::Shape& shape, float pixelsPerUnit = std::numeric_limits<float>::max());
MeshData buildMesh(const MeshKey& key);
IndexedMesh indexed(const MeshData& mesh);

}  // namespace render
