// The procedural meshes: closed, wound outwards for culling, reaching exactly the size asked
// for, and shared between shapes of the same proportions.
#include <gtest/gtest.h>
#include <array>
#include <map>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "render/ProceduralMesh.h"

using namespace engine;
using render::MeshData;

namespace {

// Checks the triangles that come out of a two-step path: chooseMesh() turns a Shape, and
// optionally its size on screen, into a key and a scale, and buildMesh() turns the key into a
// plain list of corners, three to a triangle. Multiplying a position by the scale gives it in the
// shape's own units, and equal keys mean a shared mesh. indexed() then merges corners for drawing,
// and the later tests hold it to the same triangles in a set order. Helpers here rebuild triangles
// from indices, measure how deep a facet cuts, and find weights inside a triangle.
std::unique_ptr<Shape> shapeOf(ShapeKind kind, Vec3 size, float cornerRadius = 0.1f) {
    auto s = std::make_unique<Shape>();
    s->kind = kind;
    s->size = size;
    s->cornerRadius = cornerRadius;
    return s;
}

struct KindCase {
    const char* name;
    ShapeKind kind;
    Vec3 size;
};

// The table most loops here walk. The box, rounded box and capsule have three different sides, so
// a mix-up of axes shows when the spans are measured.
const KindCase kKinds[] = {
    {"box", ShapeKind::Box, {1, 2, 0.5f}},
    {"rounded box", ShapeKind::RoundedBox, {0.54f, 0.18f, 0.5f}},
    {"sphere", ShapeKind::Sphere, {0.4f, 0.4f, 0.4f}},
    {"capsule", ShapeKind::Capsule, {0.42f, 0.95f, 0.34f}},
    {"cylinder", ShapeKind::Cylinder, {0.3f, 1, 0.3f}},
    {"quad", ShapeKind::Quad, {2, 1, 1}},
};

TEST(ProceduralMeshTest, EveryTriangleFacesOutOfItsShape) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.name);
        MeshData mesh = render::buildMesh(render::chooseMesh(*shapeOf(k.kind, k.size)).key);
        ASSERT_FALSE(mesh.vertices.empty());
        // The loop below reads corners i + 1 and i + 2, so it must stop here if the last triangle
        // is incomplete.
        ASSERT_EQ(mesh.vertices.size() % 3, 0u);
        for (std::size_t i = 0; i < mesh.vertices.size(); i += 3) {
            Vec3 a = mesh.vertices[i].position, b = mesh.vertices[i + 1].position, c = mesh.vertices[i + 2].position;
            // Points to the side from which the corners run counter-clockwise in right-handed
            // terms, with twice the triangle's area as its length. A triangle with no area gives
            // zero and fails the checks below.
            Vec3 winding = cross(b - a, c - a);
            Vec3 centroid = (a + b + c) / 3;
            // The solids are convex and centred on the origin, so the way from the origin to a
            // triangle's middle is outwards. A quad's plane passes through the origin and gives no
            // such direction, so its front, -z, is named outright.
            Vec3 outward = k.kind == ShapeKind::Quad ? Vec3{0, 0, -1} : centroid;
            EXPECT_GT(dot(winding, outward), 0) << "triangle " << i / 3;
            EXPECT_GT(dot(mesh.vertices[i].faceNormal, winding), 0);
            EXPECT_GT(dot(mesh.vertices[i].smoothNormal, outward), -1e-4f);
            EXPECT_NEAR(mesh.vertices[i].outlineNormal.length(), 1, 1e-3);
        }
    }
}

TEST(ProceduralMeshTest, TheScaledMeshSpansExactlyTheShapeSize) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.name);
        render::MeshChoice choice = render::chooseMesh(*shapeOf(k.kind, k.size));
        MeshData mesh = render::buildMesh(choice.key);
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const auto& v : mesh.vertices) {
            Vec3 p = scale(v.position, choice.scale);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        // The tolerance is 2% of the side: a box 2 high must measure between 1.96 and 2.04.
        EXPECT_NEAR(hi.x - lo.x, k.size.x, 0.02f * k.size.x);
        EXPECT_NEAR(hi.y - lo.y, k.size.y, 0.02f * k.size.y);
        if (k.kind != ShapeKind::Quad) {
            EXPECT_NEAR(hi.z - lo.z, k.size.z, 0.02f * k.size.z);
        }
        EXPECT_NEAR(hi.x + lo.x, 0, 1e-3) << "centred on the object";
    }
}

TEST(ProceduralMeshTest, ShapesOfTheSameProportionsShareAMeshAndOthersDoNot) {
    auto key = [](ShapeKind kind, Vec3 size, float radius = 0.1f) {
        return render::chooseMesh(*shapeOf(kind, size, radius)).key;
    };
    // A box of any proportions is one mesh stretched by the scale, so its size must not reach the
    // key.
    EXPECT_EQ(key(ShapeKind::Box, {1, 1, 1}), key(ShapeKind::Box, {3, 0.2f, 7}));
    EXPECT_EQ(key(ShapeKind::Sphere, {1, 1, 1}), key(ShapeKind::Sphere, {0.1f, 0.1f, 0.1f}));
    EXPECT_EQ(key(ShapeKind::Capsule, {0.4f, 1, 0.4f}), key(ShapeKind::Capsule, {0.8f, 2, 0.8f}));
    // Stretching one of these into the other would also stretch its round ends, so a changed
    // height alone needs another mesh.
    EXPECT_NE(key(ShapeKind::Capsule, {0.4f, 1, 0.4f}), key(ShapeKind::Capsule, {0.4f, 2, 0.4f}));
    // The radius counts in proportion to the size: 0.2 on a side of 1 is the same as 0.4 on a side
    // of 2.
    EXPECT_EQ(key(ShapeKind::RoundedBox, {1, 2, 3}, 0.2f), key(ShapeKind::RoundedBox, {2, 4, 6}, 0.4f));
    EXPECT_NE(key(ShapeKind::RoundedBox, {1, 2, 3}, 0.2f), key(ShapeKind::RoundedBox, {1, 2, 3}, 0.3f));
    EXPECT_NE(key(ShapeKind::Box, {1, 1, 1}), key(ShapeKind::Sphere, {1, 1, 1}));
}

TEST(ProceduralMeshTest, ARoundShapeSmallOnScreenIsCutIntoFewerFacets) {
    for (const KindCase& k : kKinds) {
        if (k.kind == ShapeKind::Box || k.kind == ShapeKind::Quad) continue;
        SCOPED_TRACE(k.name);
        auto verticesAt = [&](float screenRadius) {
            return render::buildMesh(render::chooseMesh(*shapeOf(k.kind, k.size), screenRadius).key).vertices.size();
        };
        EXPECT_EQ(render::chooseMesh(*shapeOf(k.kind, k.size), 500).key,
                  render::chooseMesh(*shapeOf(k.kind, k.size)).key)
            << "large on screen: the finest cut";
        std::size_t larger = verticesAt(500);
        // Each size is compared with the one before it, so the count may stay level but not rise
        // as the shape shrinks. The check after the loop makes sure that it fell somewhere.
        for (float screenRadius : {30.0f, 12.0f, 5.0f, 1.0f}) {
            std::size_t vertices = verticesAt(screenRadius);
            EXPECT_LE(vertices, larger) << screenRadius << " pixels";
            larger = vertices;
        }
        EXPECT_LT(verticesAt(1), verticesAt(500));
    }
}

// How far inside the true surface of a shape (its size as built, centred) the middle of the
// mesh's deepest facet edge lies, in units of the shape's size.
float deepestEdge(const Shape& shape, const MeshData& mesh, const Vec3& meshScale) {
    const Vec3 half = shape.size * 0.5f;
    const float r = shape.kind == ShapeKind::Sphere ? half.x : shape.cornerRadius;
    // Half the sides of the inner box that, grown by r all round, gives the rounded shape: sides
    // 1, 0.6 and 0.8 with r = 0.05 leave 0.45, 0.25 and 0.35. For a sphere it shrinks to the
    // centre point.
    const Vec3 core = half - Vec3{r, r, r};
    float deepest = 0;
    for (std::size_t i = 0; i < mesh.vertices.size(); i += 3)
        for (int e = 0; e < 3; ++e) {
            // With both ends on a round surface, a straight edge lies deepest at its middle.
            const Vec3 middle = scale((mesh.vertices[i + e].position + mesh.vertices[i + (e + 1) % 3].position) / 2,
                                      meshScale);
            // The distance from the rounded box of `core` and corner radius r (a sphere: no core).
            const Vec3 outside{std::max(std::fabs(middle.x) - core.x, 0.0f),
                               std::max(std::fabs(middle.y) - core.y, 0.0f),
                               std::max(std::fabs(middle.z) - core.z, 0.0f)};
            // On the true surface the distance from the core is exactly r, giving 0. For a sphere
            // of radius 0.5, an edge whose middle is 0.49 from the centre gives 0.01. Edges across
            // a flat face of a rounded box also give 0 and do not count.
            deepest = std::max(deepest, r - outside.length());
        }
    return deepest;
}

TEST(ProceduralMeshTest, AFacetEdgeStaysWithinHalfAPixelOfTheRoundOutline) {
    // A sphere one unit across and a rounded box with small corners, at sizes on screen up to
    // where the finest cut takes over: the corners are cut by their own radius on screen.
    const std::unique_ptr<Shape> shapes[] = {shapeOf(ShapeKind::Sphere, {1, 1, 1}),
                                             shapeOf(ShapeKind::RoundedBox, {1, 0.6f, 0.8f}, 0.05f)};
    for (const auto& shape : shapes) {
        // Counts the sizes really measured, so that the test cannot pass by skipping them all.
        int coarser = 0;
        for (float pixelsPerUnit : {1.0f, 2.0f, 6.0f, 12.0f, 20.0f, 26.0f, 60.0f, 120.0f, 260.0f, 500.0f}) {
            SCOPED_TRACE(pixelsPerUnit);
            const render::MeshChoice choice = render::chooseMesh(*shape, pixelsPerUnit);
            if (!choice.key.quarterSteps) continue;  // the finest cut, whatever its size
            ++coarser;
            const MeshData mesh = render::buildMesh(choice.key);
            // Turns the depth into pixels: at 60 pixels a unit, 0.008 deep is 0.48 and passes,
            // 0.009 is 0.54 and fails.
            EXPECT_LE(deepestEdge(*shape, mesh, choice.scale) * pixelsPerUnit, 0.5f);
        }
        EXPECT_GE(coarser, 3);
    }
}

TEST(ProceduralMeshTest, ARoundedBoxIsCutByItsCornersNotItsWholeSize) {
    // The same box on screen: with small corners, fewer facets than with large ones.
    const auto vertices = [](float cornerRadius) {
        return render::buildMesh(render::chooseMesh(*shapeOf(ShapeKind::RoundedBox, {1, 1, 1}, cornerRadius), 100).key)
            .vertices.size();
    };
    EXPECT_LT(vertices(0.02f), vertices(0.4f));
}

// A triangle as its three corners' fields, to compare triangle lists in any order.
using TriangleFields = std::array<float, 36>;

// Copies the corners' raw floats, 36 to a triangle, and sorts them, so two lists match when they
// hold the same triangles in any order. Which corner a triangle starts from still matters, so
// indexing must keep that.
std::vector<TriangleFields> sortedTriangles(const std::vector<render::MeshVertex>& corners) {
    std::vector<TriangleFields> out(corners.size() / 3);
    std::memcpy(out.data(), corners.data(), out.size() * sizeof(TriangleFields));
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<render::MeshVertex> cornersOf(const render::IndexedMesh& drawn, std::size_t begin, std::size_t end) {
    std::vector<render::MeshVertex> corners;
    for (std::size_t i = begin; i < end; ++i) corners.push_back(drawn.vertices.at(drawn.indices[i]));
    return corners;
}

TEST(ProceduralMeshTest, TheIndexedMeshDrawsTheSameTrianglesFromFewerVertices) {
    // sortedTriangles() copies memory on the strength of this: three corners of 12 floats each. A
    // field added to MeshVertex stops the build here until TriangleFields grows with it.
    static_assert(sizeof(render::MeshVertex) * 3 == sizeof(TriangleFields));
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.name);
        MeshData mesh = render::buildMesh(render::chooseMesh(*shapeOf(k.kind, k.size)).key);
        render::IndexedMesh drawn = render::indexed(mesh);
        ASSERT_EQ(drawn.indices.size(), mesh.vertices.size());
        EXPECT_LT(drawn.vertices.size(), mesh.vertices.size()) << "corners of a facet are shared";
        EXPECT_EQ(sortedTriangles(cornersOf(drawn, 0, drawn.indices.size())), sortedTriangles(mesh.vertices));
    }
}

// Soft shading lights the triangles listed first at their corners: only those whose corners
// share one smooth normal may be there, and every such triangle should be, as it is cheaper.
TEST(ProceduralMeshTest, TrianglesOfOneSmoothNormalComeFirst) {
    struct Case {
        const char* name;
        ShapeKind kind;
        Vec3 size;
        bool hasFlatFaces;
    };
    const Case cases[] = {
        {"rounded box: its faces", ShapeKind::RoundedBox, {1.2f, 0.3f, 0.8f}, true},
        {"cylinder: its caps", ShapeKind::Cylinder, {0.3f, 1, 0.3f}, true},
        {"sphere: round all over", ShapeKind::Sphere, {0.4f, 0.4f, 0.4f}, false},
        {"box: bent light on every face", ShapeKind::Box, {1, 2, 0.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        render::IndexedMesh drawn = render::indexed(
            render::buildMesh(render::chooseMesh(*shapeOf(c.kind, c.size)).key));
        ASSERT_EQ(drawn.evenlyLitIndexCount % 3, 0u);
        EXPECT_EQ(drawn.evenlyLitIndexCount > 0, c.hasFlatFaces);
        for (std::size_t i = 0; i < drawn.indices.size(); i += 3) {
            const render::MeshVertex* t[3];
            for (int e = 0; e < 3; ++e) t[e] = &drawn.vertices.at(drawn.indices[i + e]);
            const bool oneNormal = t[0]->smoothNormal == t[1]->smoothNormal && t[0]->smoothNormal == t[2]->smoothNormal;
            // Checks both ways at once. With a count of 12, the triangles at 0, 3, 6 and 9 must
            // have one normal and those from 12 on must not.
            EXPECT_EQ(oneNormal, i < drawn.evenlyLitIndexCount) << "triangle at index " << i;
        }
    }
}

// The barycentric weights of p in the triangle (a, b, c) it lies in the plane of.
std::array<float, 3> weightsIn(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    // Each weight is the area of the triangle that p makes with the side opposite a corner, over
    // the whole area, signed by n. For corners (0, 0, 0), (1, 0, 0), (0, 1, 0) and p at (0.25,
    // 0.25, 0) they are 0.5, 0.25 and 0.25. They add up to 1, and one turns negative when p is
    // outside. A triangle with no area would divide by zero.
    const Vec3 n = cross(b - a, c - a);
    const float whole = dot(n, n);
    return {dot(cross(c - b, p - b), n) / whole, dot(cross(a - c, p - c), n) / whole,
            dot(cross(b - a, p - a), n) / whole};
}

// A big box is drawn as pieces of one mesh, some left out: each piece must be where its number
// says, and the pieces together must draw the whole box's faces with the whole box's light.
TEST(ProceduralMeshTest, APiecedBoxIsTheWholeBoxCutAlongItsFacesWithTheSameLight) {
    const auto shape = shapeOf(ShapeKind::Box, {40, 0.5f, 30});
    render::MeshKey key = render::chooseMesh(*shape).key;
    const MeshData whole = render::buildMesh(key);
    // The same key with this one parameter set builds the pieced box, so the whole box has to be
    // built before it changes.
    key.params[0] = 1;
    const render::IndexedMesh pieced = render::indexed(render::buildMesh(key));
    ASSERT_EQ(pieced.indices.size(), 6u * render::kBoxPiecesPerFace * 6);
    EXPECT_EQ(pieced.evenlyLitIndexCount, 0u) << "every piece lies where its number says, in every lighting";
    for (int face = 0; face < 6; ++face)
        for (int level = 0; level < render::kBoxPieceLevels; ++level)
            for (int j = 0; j < 1 << level; ++j)
                for (int i = 0; i < 1 << level; ++i) {
                    // The box mesh runs from -0.5 to 0.5, and each level halves the squares. At
                    // level 2 the step is 0.25, so square i = 1 spans -0.25 to 0 along f.u.
                    const float step = 1.0f / static_cast<float>(1 << level);
                    SCOPED_TRACE(testing::Message() << "face " << face << " square " << i << ", " << j << " of "
                                                    << (1 << level) << " a side");
                    const render::BoxFace f = render::boxFace(face);
                    float area = 0;
                    // A piece is two triangles, so its number times six is its first index. This
                    // holds only while indexed() leaves the pieces in the order they were built.
                    const std::size_t first = 6 * static_cast<std::size_t>(render::boxPiece(face, level, i, j));
                    for (std::size_t t = first; t < first + 6; t += 3) {
                        const render::MeshVertex* v[3];
                        for (int e = 0; e < 3; ++e) v[e] = &pieced.vertices.at(pieced.indices[t + e]);
                        const Vec3 winding = cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
                        EXPECT_GT(dot(winding, f.normal), 0);
                        area += winding.length() / 2;
                        // The whole face's triangle holding this one, whose light it must carry.
                        const Vec3 middle = (v[0]->position + v[1]->position + v[2]->position) / 3;
                        const render::MeshVertex* holder = nullptr;
                        for (std::size_t w = 0; w < whole.vertices.size() && !holder; w += 3) {
                            const render::MeshVertex* h = &whole.vertices[w];
                            if (dot(h->faceNormal, f.normal) < 0.99f) continue;
                            const auto weights = weightsIn(middle, h[0].position, h[1].position, h[2].position);
                            // Strictly inside: the middle of a piece that keeps to one side of the
                            // diagonal cannot lie on an edge of the larger triangle, so one holder
                            // is enough.
                            if (std::min({weights[0], weights[1], weights[2]}) > 0) holder = h;
                        }
                        ASSERT_NE(holder, nullptr);
                        for (int e = 0; e < 3; ++e) {
                            const Vec3 p = v[e]->position;
                            EXPECT_NEAR(dot(p, f.normal), 0.5f, 1e-6f);
                            EXPECT_GE(dot(p, f.u), (static_cast<float>(i) * step - 0.5f) - 1e-6f);
                            EXPECT_LE(dot(p, f.u), (static_cast<float>(i + 1) * step - 0.5f) + 1e-6f);
                            EXPECT_GE(dot(p, f.v), (static_cast<float>(j) * step - 0.5f) - 1e-6f);
                            EXPECT_LE(dot(p, f.v), (static_cast<float>(j + 1) * step - 0.5f) + 1e-6f);
                            const auto w = weightsIn(p, holder[0].position, holder[1].position, holder[2].position);
                            EXPECT_GE(std::min({w[0], w[1], w[2]}), -1e-6f) << "a piece crosses the face's diagonal";
                            // The blend is left at its own length, not made a unit vector again,
                            // because that is what interpolation across the large triangle gives.
                            // A piece with normalised corners would be lit differently from the
                            // whole face.
                            const Vec3 light = holder[0].smoothNormal * w[0] + holder[1].smoothNormal * w[1] +
                                               holder[2].smoothNormal * w[2];
                            EXPECT_LT((v[e]->smoothNormal - light).length(), 1e-5f);
                            EXPECT_EQ(v[e]->faceNormal, f.normal);
                        }
                    }
                    // With the corners held inside the square, a full area means the two triangles
                    // fill it: 0.0625 at a step of 0.25.
                    EXPECT_NEAR(area, step * step, 1e-6f);
                }
}

}  // namespace

TEST(ProceduralMeshTest, SolidShapesAreClosedSoNoCameraCanSeeInside) {
    // Closed: every edge a triangle walks one way is walked the other way by a neighbour.
    auto corner = [](Vec3 p) {
        // Rounds to a ten-thousandth, so that corners computed along different ways still meet:
        // 0.50001 and 0.5 both become 5000.
        auto q = [](float v) { return static_cast<long>(std::lround(v * 10000)); };
        return std::array<long, 3>{q(p.x), q(p.y), q(p.z)};
    };
    for (const KindCase& k : kKinds) {
        // A quad is a single sheet, so the edges of its rim have no neighbour.
        if (k.kind == ShapeKind::Quad) continue;
        SCOPED_TRACE(k.name);
        MeshData mesh = render::buildMesh(render::chooseMesh(*shapeOf(k.kind, k.size)).key);
        std::map<std::pair<std::array<long, 3>, std::array<long, 3>>, int> edges;
        for (std::size_t i = 0; i < mesh.vertices.size(); i += 3)
            for (int e = 0; e < 3; ++e) {
                auto a = corner(mesh.vertices[i + e].position), b = corner(mesh.vertices[i + (e + 1) % 3].position);
                ++edges[{a, b}];
            }
        int open = 0;
        // Looks up each edge walked backwards and counts those not found. An edge whose ends round
        // to the same point is its own reverse and does not count as open.
        for (auto& [edge, count] : edges) open += edges.count({edge.second, edge.first}) == 0;
        EXPECT_EQ(open, 0);
    }
}
