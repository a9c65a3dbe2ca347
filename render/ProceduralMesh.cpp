// Mesh building. Spheres, capsules and rounded boxes are one construction: a sphere of
// radius r whose eight octants are pushed apart to the corners of a core box, with the seams
// doubled so that the stretched strips between them become the flat faces and sides.
#include "render/ProceduralMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

#include "engine/core/HeapSort.h"

namespace render {

using engine::Shape;
using engine::ShapeKind;
using engine::Vec3;

namespace {

constexpr float kUnit = 64.0f;  // quantisation steps per unit of a proportion

std::uint16_t quantise(float v) { return static_cast<std::uint16_t>(std::clamp(std::lround(v * kUnit), 1L, 65535L)); }
float unquantise(std::uint16_t q) { return q / kUnit; }

class Builder {
public:
    explicit Builder(MeshData& out) : out_(out) {}

    // a, b, c listed so that cross(b - a, c - a) points out of the shape.
    void triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 na, Vec3 nb, Vec3 nc) {
        Vec3 face = engine::cross(b - a, c - a);
        if (face.lengthSquared() < 1e-10f) return;  // collapsed at a pole or a seam
        face = face.normalized();
        out_.vertices.push_back({a, face, na, {}});
        out_.vertices.push_back({b, face, nb, {}});
        out_.vertices.push_back({c, face, nc, {}});
    }
    // One facet for a flat quad: the face normal of both halves is the quad's own.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 na, Vec3 nb, Vec3 nc, Vec3 nd) {
        std::size_t first = out_.vertices.size();
        triangle(a, b, c, na, nb, nc);
        triangle(a, c, d, na, nc, nd);
        Vec3 face = engine::cross(c - a, d - b);
        if (face.lengthSquared() < 1e-10f) return;
        face = face.normalized();
        for (std::size_t i = first; i < out_.vertices.size(); ++i) out_.vertices[i].faceNormal = face;
    }

private:
    MeshData& out_;
};

// `rings` steps from pole to equator, `perQuarter` steps around each quarter turn.
void roundedBlock(MeshData& out, Vec3 core, float radius, int rings, int perQuarter) {
    struct Row {
        float phi;
        float yOffset;
    };
    struct Column {
        float theta;
        float xOffset, zOffset;
    };
    std::vector<Row> rows;
    for (int half = 0; half < 2; ++half)
        for (int i = 0; i <= rings; ++i)
            rows.push_back({(half + static_cast<float>(i) / rings) * engine::kPi / 2, half ? -core.y : core.y});
    std::vector<Column> columns;
    const float xs[4] = {1, -1, -1, 1}, zs[4] = {1, 1, -1, -1};
    for (int q = 0; q < 4; ++q)
        for (int j = 0; j <= perQuarter; ++j)
            columns.push_back(
                {(q + static_cast<float>(j) / perQuarter) * engine::kPi / 2, xs[q] * core.x, zs[q] * core.z});

    auto normalAt = [&](const Row& r, const Column& c) {
        return Vec3{std::sin(r.phi) * std::cos(c.theta), std::cos(r.phi), std::sin(r.phi) * std::sin(c.theta)};
    };
    auto pointAt = [&](const Row& r, const Column& c) {
        return Vec3{c.xOffset, r.yOffset, c.zOffset} + normalAt(r, c) * radius;
    };
    Builder b(out);
    std::size_t n = columns.size();
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        for (std::size_t j = 0; j < n; ++j) {
            const Row &r0 = rows[i], &r1 = rows[i + 1];
            const Column &c0 = columns[j], &c1 = columns[(j + 1) % n];
            b.quad(pointAt(r0, c0), pointAt(r0, c1), pointAt(r1, c1), pointAt(r1, c0), normalAt(r0, c0),
                   normalAt(r0, c1), normalAt(r1, c1), normalAt(r1, c0));
        }
    // The poles of the eight pushed-apart octants leave the middle of the top and bottom open:
    // close them with flat caps (nothing to close on spheres and capsules, whose core is a line).
    float top = core.y + radius;
    Vec3 up = Vec3::up(), down = -Vec3::up();
    b.quad({-core.x, top, -core.z}, {-core.x, top, core.z}, {core.x, top, core.z}, {core.x, top, -core.z}, up, up, up,
           up);
    b.quad({-core.x, -top, -core.z}, {core.x, -top, -core.z}, {core.x, -top, core.z}, {-core.x, -top, core.z}, down,
           down, down, down);
}

// Each face as one square, or cut in pieces as squares of every size (see `boxPiece`), each
// split along the direction of the whole face's diagonal: a square either lies on one side of
// that diagonal or straddles it corner to corner, so a soft box's light, which runs linearly
// across each of the whole face's two triangles, is the same on the pieces.
void box(MeshData& out, bool pieces) {
    Builder b(out);
    const int levels = pieces ? kBoxPieceLevels : 1;
    const int cells = 1 << (levels - 1);
    const float step = 1.0f / static_cast<float>(cells);
    for (int face = 0; face < 6; ++face) {
        const BoxFace f = boxFace(face);
        const Vec3 c = f.normal * 0.5f;
        const Vec3 n0 = (c - f.u * 0.5f - f.v * 0.5f).normalized(), n1 = (c + f.u * 0.5f - f.v * 0.5f).normalized();
        const Vec3 n2 = (c + f.u * 0.5f + f.v * 0.5f).normalized(), n3 = (c - f.u * 0.5f + f.v * 0.5f).normalized();
        // At grid corner (i, j), (s, t) across the face: the point, and the smooth normal of
        // the whole face's triangle (0, 1, 2) below the diagonal or (0, 2, 3) above it.
        auto point = [&](int i, int j) {
            return c + f.u * (static_cast<float>(i) * step - 0.5f) + f.v * (static_cast<float>(j) * step - 0.5f);
        };
        auto normal = [&](int i, int j) {
            if (i == 0 && j == 0) return n0;
            if (i == cells && j == 0) return n1;
            if (i == cells && j == cells) return n2;
            if (i == 0 && j == cells) return n3;
            const float s = static_cast<float>(i) * step, t = static_cast<float>(j) * step;
            return s >= t ? n0 * (1 - s) + n1 * (s - t) + n2 * t : n0 * (1 - t) + n3 * (t - s) + n2 * s;
        };
        for (int level = 0; level < levels; ++level) {
            const int side = cells >> level;  // grid cells a square of this level spans
            for (int j = 0; j < 1 << level; ++j)
                for (int i = 0; i < 1 << level; ++i) {
                    const int x = i * side, y = j * side;
                    b.quad(point(x, y), point(x + side, y), point(x + side, y + side), point(x, y + side), normal(x, y),
                           normal(x + side, y), normal(x + side, y + side), normal(x, y + side));
                }
        }
    }
}

void cylinder(MeshData& out, int segments) {
    Builder b(out);
    Vec3 up = Vec3::up(), down = -Vec3::up();
    Vec3 top{0, 0.5f, 0}, bottom{0, -0.5f, 0};
    for (int s = 0; s < segments; ++s) {
        float a0 = 2 * engine::kPi * s / segments, a1 = 2 * engine::kPi * (s + 1) / segments;
        Vec3 r0{0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)}, r1{0.5f * std::cos(a1), 0, 0.5f * std::sin(a1)};
        Vec3 n0 = r0.normalized(), n1 = r1.normalized();
        b.quad(top + r0, top + r1, bottom + r1, bottom + r0, n0, n1, n1, n0);
        b.triangle(top, top + r1, top + r0, up, up, up);
        b.triangle(bottom, bottom + r0, bottom + r1, down, down, down);
    }
}

void quadMesh(MeshData& out) {
    Builder b(out);
    Vec3 n{0, 0, -1};
    b.quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, n, n, n, n);
}

// Averages the distinct facet normals meeting at each position.
void fillOutlineNormals(MeshData& mesh) {
    auto& v = mesh.vertices;
    // Vertices by position (to a tenth of a millimetre), those at one position in vertex order.
    struct Corner {
        std::array<long, 3> position;
        std::size_t vertex;
    };
    std::vector<Corner> corners(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Vec3& p = v[i].position;
        corners[i] = {{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}, i};
    }
    engine::heapSort(corners.data(), corners.data() + corners.size(), [](const Corner& a, const Corner& b) {
        return a.position != b.position ? a.position < b.position : a.vertex < b.vertex;
    });
    std::vector<Vec3> distinct;
    for (std::size_t begin = 0; begin < corners.size();) {
        std::size_t end = begin;
        while (end < corners.size() && corners[end].position == corners[begin].position) ++end;
        distinct.clear();
        for (std::size_t k = begin; k < end; ++k) {
            Vec3 n = v[corners[k].vertex].faceNormal;
            bool seen = std::any_of(distinct.begin(), distinct.end(),
                                    [&](Vec3 d) { return engine::dot(d, n) > 0.999f; });
            if (!seen) distinct.push_back(n);
        }
        Vec3 sum{};
        for (Vec3 d : distinct) sum += d;
        Vec3 outline = sum.normalized();
        for (std::size_t k = begin; k < end; ++k) v[corners[k].vertex].outlineNormal = outline;
        begin = end;
    }
}

// How far a facet's edge may lie inside the true outline, in pixels: below what the eye sees.
constexpr float kMaxFacetError = 0.5f;

// The fewest steps per quarter turn that keep a sphere of `radius` pixels within the error;
// 0 (the finest cut) when even four are too few. The deepest chord is a facet's diagonal,
// which spans about the square root of two times a step.
std::uint8_t quarterStepsFor(float radius) {
    for (int steps = 1; steps <= 4; ++steps) {
        const float diagonal = std::sqrt(2.0f) * engine::kPi / 2 / steps;
        if (radius * (1 - std::cos(diagonal / 2)) <= kMaxFacetError) return static_cast<std::uint8_t>(steps);
    }
    return 0;
}

// Steps from a pole to the equator and per quarter turn around it (cylinders have no rings).
struct Cut {
    int rings, perQuarter;
};

Cut finestCut(ShapeKind kind) {
    switch (kind) {
        case ShapeKind::Sphere: return {5, 4};
        case ShapeKind::Capsule: return {4, 4};
        case ShapeKind::RoundedBox: return {3, 3};
        case ShapeKind::Cylinder: return {0, 4};
        default: return {0, 0};
    }
}

Cut cutOf(const MeshKey& key) {
    Cut c = finestCut(key.kind);
    if (key.quarterSteps) c = {std::min<int>(c.rings, key.quarterSteps), std::min<int>(c.perQuarter, key.quarterSteps)};
    return c;
}

// The radius of the shape's round parts in units of its size: what its facets cut across.
float roundRadiusOf(const Shape& shape) {
    const Vec3 s = shape.size;
    switch (shape.kind) {
        case ShapeKind::Sphere: return 0.5f * std::max({s.x, s.y, s.z});
        case ShapeKind::Capsule:
        case ShapeKind::Cylinder: return 0.5f * std::max(s.x, s.z);
        case ShapeKind::RoundedBox: return std::clamp(shape.cornerRadius, 0.0f, 0.5f * std::min({s.x, s.y, s.z}));
        default: return 0;
    }
}

}  // namespace

BoxFace boxFace(int face) {
    // The axes as whole vectors: a Vec3's fields are three members, not an array to index.
    const Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
    const int axis = face / 2;
    BoxFace f{axes[axis] * (face % 2 ? 1.0f : -1.0f), axes[(axis + 1) % 3], axes[(axis + 2) % 3]};
    if (face % 2 == 0) std::swap(f.u, f.v);  // keep cross(u, v) = normal
    return f;
}

MeshChoice chooseMesh(const Shape& shape, float pixelsPerUnit) {
    Vec3 s = shape.size;
    MeshChoice choice{{shape.kind, {}}, s};
    const Cut finest = finestCut(shape.kind);
    const float roundPixels = pixelsPerUnit < std::numeric_limits<float>::max() ? roundRadiusOf(shape) * pixelsPerUnit
                                                                                : std::numeric_limits<float>::max();
    if (std::uint8_t steps = quarterStepsFor(roundPixels); steps < std::max(finest.rings, finest.perQuarter))
        choice.key.quarterSteps = steps;
    switch (shape.kind) {
        case ShapeKind::Capsule: {
            // Built one wide and `ratio` tall, so the caps stay round whatever the height.
            float width = std::max(s.x, 1e-4f);
            std::uint16_t ratio = quantise(std::max(s.y / width, 1.0f));
            choice.key.params = {ratio, 0, 0, 0};
            choice.scale = {s.x, s.y / unquantise(ratio), s.z};
            break;
        }
        case ShapeKind::RoundedBox: {
            float longest = std::max({s.x, s.y, s.z, 1e-4f});
            float radius = std::clamp(shape.cornerRadius, 0.0f, 0.5f * std::min({s.x, s.y, s.z}));
            MeshKey& k = choice.key;
            k.params = {quantise(s.x / longest), quantise(s.y / longest), quantise(s.z / longest),
                        quantise(radius / longest)};
            choice.scale = {s.x / unquantise(k.params[0]), s.y / unquantise(k.params[1]),
                            s.z / unquantise(k.params[2])};
            break;
        }
        default: break;
    }
    return choice;
}

IndexedMesh indexed(const MeshData& mesh) {
    static_assert(sizeof(MeshVertex) == 12 * sizeof(float), "a vertex is compared as its twelve floats");
    IndexedMesh out;
    std::map<std::array<float, 12>, std::uint16_t> seen;
    std::vector<std::uint16_t> curved;
    const auto& v = mesh.vertices;
    for (std::size_t first = 0; first + 2 < v.size(); first += 3) {
        const Vec3 n = v[first].smoothNormal;
        const bool even = v[first + 1].smoothNormal == n && v[first + 2].smoothNormal == n;
        for (std::size_t i = first; i < first + 3; ++i) {
            std::array<float, 12> key;
            std::memcpy(key.data(), &v[i], sizeof key);
            auto [at, added] = seen.try_emplace(key, static_cast<std::uint16_t>(out.vertices.size()));
            if (added) out.vertices.push_back(v[i]);
            (even ? out.indices : curved).push_back(at->second);
        }
    }
    out.evenlyLitIndexCount = out.indices.size();
    out.indices.insert(out.indices.end(), curved.begin(), curved.end());
    return out;
}

MeshData buildMesh(const MeshKey& key) {
    MeshData mesh;
    const Cut c = cutOf(key);
    switch (key.kind) {
        case ShapeKind::Box: box(mesh, key.params[0] != 0); break;
        case ShapeKind::Quad: quadMesh(mesh); break;
        case ShapeKind::Cylinder: cylinder(mesh, 4 * c.perQuarter); break;
        case ShapeKind::Sphere: roundedBlock(mesh, {}, 0.5f, c.rings, c.perQuarter); break;
        case ShapeKind::Capsule:
            roundedBlock(mesh, {0, 0.5f * (unquantise(key.params[0]) - 1), 0}, 0.5f, c.rings, c.perQuarter);
            break;
        case ShapeKind::RoundedBox: {
            Vec3 half{unquantise(key.params[0]) / 2, unquantise(key.params[1]) / 2, unquantise(key.params[2]) / 2};
            // Rounding the proportions may leave the radius a hair past the thinnest side.
            float r = std::min({unquantise(key.params[3]), half.x, half.y, half.z});
            roundedBlock(mesh, {half.x - r, half.y - r, half.z - r}, r, c.rings, c.perQuarter);
            break;
        }
    }
    fillOutlineNormals(mesh);
    return mesh;
}

}  // namespace render
