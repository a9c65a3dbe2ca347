// One frame of drawing, in order: clear to the camera's background, outlines and shapes
// (depth written; those out of view or wholly behind solid shapes left out), then the cabin's flat quads (shadows,
// confetti, text; depth tested, not written), then the UI with the fade of a scene change over it, then the caller's
// screen layer.
#include "render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/look/Light.h"
#include "engine/look/SceneFade.h"
#include "render/BakedFont.h"
#include "render/ViewFrustum.h"

namespace render {

using engine::Camera;
using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

namespace {

// Outline widths are given for a phone held upright at the reference width.
constexpr float kReferenceWidth = 1080;
// How high above the floor a blob shadow is gone.
constexpr float kShadowFadeHeight = 4;
// A box whose faces are this much of the screen's width across or more (all but the
// narrowest) is drawn in pieces.
constexpr float kPiecedBoxWidths = 0.25f;

}  // namespace

namespace {

std::unique_ptr<FontAtlas> loadFont(const std::string& path) {
#ifdef SKYHOST_BAKED_FONT
    // Only the default path can use the built-in atlas; if that yields nothing, the load goes on
    // with the path below.
    if (path == SKYHOST_DEFAULT_FONT)
        if (auto baked = FontAtlas::fromSerialised(kBakedFont, kBakedFontSize)) return baked;
#endif
#ifdef SKYHOST_BAKED_FONT_FILES
    // The browser is given the atlas the build baked, never a face to bake.
    return FontAtlas::fromBakedFile(path);
#else
    return FontAtlas::fromFile(path);
#endif
}

}  // namespace

// The painters get a plain pointer to the atlas, or null when loading failed. `font_` is declared
// before them, so it is built first and destroyed last.
Renderer::Renderer(const RendererOptions& options) : font_(loadFont(options.fontPath)) {
    if (font_) quadPass_.setFont(*font_);
    ui_.setFont(font_.get());
    screen_.setFont(font_.get());
}

Renderer::~Renderer() = default;

void Renderer::gather(engine::World& world) {
    shapes_.clear();
    outlines_.clear();
    bursts_.clear();
    texts_.clear();
    shake_ = {};
    world.forEachActiveObject([&](engine::Object& o) {
        for (auto& c : o.components()) {
            if (!c->enabled()) continue;
            engine::Component* component = c.get();
            if (auto* shape = dynamic_cast<engine::Shape*>(component)) shapes_.push_back(shape);
            else if (auto* text = dynamic_cast<engine::WorldText*>(component))
                texts_.push_back(text);
            else if (auto* outline = dynamic_cast<engine::Outline*>(component))
                outlines_.push_back(outline);
            else if (auto* burst = dynamic_cast<engine::ParticleBurst*>(component))
                bursts_.push_back(burst);
            else if (auto* impulse = dynamic_cast<engine::CameraImpulse*>(component))
                shake_ += impulse->currentOffset();
        }
        return true;
    });
}

Renderer::View Renderer::viewOf(const Camera& camera, int width, int height) const {
    View v;
    v.width = width;
    v.height = height;
    v.rotation = camera.transform().rotation();
    v.right = v.rotation * Vec3::right();
    v.up = v.rotation * Vec3::up();
    // The shake moves the eye in the camera's own plane; scripts never see the offset.
    Mat4 eye = Mat4::translation(v.right * shake_.x + v.up * shake_.y) * camera.transform().localToWorld();
    float aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
    const Mat4 projection = camera.projectionMatrix(aspect);
    v.viewProjection = projection * eye.inverse();
    v.pixelsPerUnitAtUnitDepth = projection.at(1, 1) * 0.5f * static_cast<float>(height);
    v.eye = {eye.m[12], eye.m[13], eye.m[14]};
    v.perspective = !camera.orthographic;
    return v;
}

// A shape that faces the camera keeps its position and scale but takes the view's rotation in
// place of its own.
Mat4 Renderer::placementOf(const engine::Shape& shape, const View& view) const {
    const engine::Transform& t = shape.transform();
    if (shape.facesCamera) return Mat4::trs(t.position(), view.rotation, t.lossyScale());
    return t.localToWorld();
}

int Renderer::solidBoxes(const engine::Shape& shape, std::array<Vec3, 3>& boxes) {
    // However coarsely its round parts are cut, a shape's facets pass through the points where
    // its round parts meet the axes, so it fills the solid those points span.
    const Vec3& s = shape.size;
    switch (shape.kind) {
        case engine::ShapeKind::Box: boxes[0] = s; return 1;
        case engine::ShapeKind::RoundedBox: {
            // The core between the corners, pushed out to the faces along each axis in turn.
            const float d = 2 * std::clamp(shape.cornerRadius, 0.0f, 0.5f * std::min({s.x, s.y, s.z}));
            boxes = {Vec3{s.x, s.y - d, s.z - d}, Vec3{s.x - d, s.y, s.z - d}, Vec3{s.x - d, s.y - d, s.z}};
            return 3;
        }
        // The box inside the diamond through a round section's four axis points.
        case engine::ShapeKind::Cylinder: boxes[0] = {s.x / 2, s.y, s.z / 2}; return 1;
        case engine::ShapeKind::Capsule:
            // Its straight part: all but the two caps, each at most half its width tall (and a
            // little more, for the proportion its mesh was rounded to).
            if (s.y <= 1.1f * s.x) return 0;
            boxes[0] = {s.x / 2, s.y - 1.1f * s.x, s.z / 2};
            return 1;
        // The cube inside the octahedron through a sphere's six axis points.
        case engine::ShapeKind::Sphere: boxes[0] = s * (1.0f / 3); return 1;
        default: return 0;  // a quad has no inside
    }
}

float Renderer::pixelsPerUnit(const engine::Shape& shape, const Mat4& placement, const View& view) const {
    const float* m = placement.m;
    const Vec3 axisScale{Vec3{m[0], m[1], m[2]}.length(), Vec3{m[4], m[5], m[6]}.length(),
                         Vec3{m[8], m[9], m[10]}.length()};
    const float boundingRadius = 0.5f * engine::scale(shape.size, axisScale).length();
    const Mat4& vp = view.viewProjection;
    // The depth of the shape's nearest point (a perspective view's depth grows one a unit along
    // the view; an orthographic view's does not grow at all).
    const float depthPerUnit = Vec3{vp.at(3, 0), vp.at(3, 1), vp.at(3, 2)}.length();
    const float depth = vp.at(3, 0) * m[12] + vp.at(3, 1) * m[13] + vp.at(3, 2) * m[14] + vp.at(3, 3) -
                        boundingRadius * depthPerUnit;
    // Up close (or behind the eye, when only a part is seen) the shape gets every facet.
    if (depth < 1e-3f) return std::numeric_limits<float>::max();
    return std::max({axisScale.x, axisScale.y, axisScale.z}) * view.pixelsPerUnitAtUnitDepth / depth;
}

namespace {

// True when the four corners given in clip space all lie outside one side of the view.
bool outsideTheView(const std::array<Vec4, 4>& c) {
    auto all = [&](auto outside) { return outside(c[0]) && outside(c[1]) && outside(c[2]) && outside(c[3]); };
    return all([](Vec4 p) { return p.x < -p.w; }) || all([](Vec4 p) { return p.x > p.w; }) ||
           all([](Vec4 p) { return p.y < -p.w; }) || all([](Vec4 p) { return p.y > p.w; }) ||
           all([](Vec4 p) { return p.z < -p.w; }) || all([](Vec4 p) { return p.z > p.w; });
}

}  // namespace

bool Renderer::choosePieces(const PlacedShape& placed, const View& view) {
    const Mat4 unit = placed.placement * Mat4::scaling(placed.shape->size);
    const Mat4 toClip = view.viewProjection * unit;
    constexpr int top = kBoxPieceLevels - 1;
    constexpr float step = 1.0f / kBoxPieces;
    pieceDrawn_.assign(6 * kBoxPiecesPerFace, false);
    bool any = false;
    for (int face = 0; face < 6; ++face) {
        const BoxFace f = boxFace(face);
        // Facing away, as the rasteriser will find it (edge on counts as facing the eye).
        if (view.perspective) {
            const Vec3 u = unit.transformDirection(f.u), v = unit.transformDirection(f.v);
            const Vec3 toEye = view.eye - unit.transformPoint(f.normal * 0.5f);
            const Vec3 out = engine::cross(u, v);
            if (engine::dot(out, toEye) < -1e-4f * out.length() * toEye.length()) continue;
        }
        // Per square of every size, by its place in the face's list: what of it is in the view,
        // and what of that is hidden, worked out on the smallest and gathered up. The face's
        // grid corners in clip space, which is linear in the box's own space.
        auto clipOf = [&](Vec3 p, float w) { return toClip * Vec4{p.x, p.y, p.z, w}; };
        const Vec4 origin = clipOf(f.normal * 0.5f - f.u * 0.5f - f.v * 0.5f, 1);
        const Vec4 du = clipOf(f.u * step, 0), dv = clipOf(f.v * step, 0);
        std::array<Vec4, (kBoxPieces + 1) * (kBoxPieces + 1)> grid;
        for (int j = 0; j <= kBoxPieces; ++j)
            for (int i = 0; i <= kBoxPieces; ++i) {
                const float fi = static_cast<float>(i), fj = static_cast<float>(j);
                grid[j * (kBoxPieces + 1) + i] = {origin.x + du.x * fi + dv.x * fj, origin.y + du.y * fi + dv.y * fj,
                                                  origin.z + du.z * fi + dv.z * fj, origin.w + du.w * fi + dv.w * fj};
            }
        std::array<bool, kBoxPiecesPerFace> inView{}, hidden{};
        const int smallest = boxPiece(0, top, 0, 0);
        for (int j = 0; j < kBoxPieces; ++j)
            for (int i = 0; i < kBoxPieces; ++i) {
                const Vec4* row = grid.data() + j * (kBoxPieces + 1) + i;
                const std::array<Vec4, 4> corners{row[0], row[1], row[kBoxPieces + 2], row[kBoxPieces + 1]};
                const int piece = smallest + j * kBoxPieces + i;
                inView[piece] = !outsideTheView(corners);
                hidden[piece] = inView[piece] && occlusion_.hidden(corners);
                stats_.hiddenBoxPieces += hidden[piece];
            }
        for (int level = top - 1; level >= 0; --level)
            for (int j = 0; j < 1 << level; ++j)
                for (int i = 0; i < 1 << level; ++i) {
                    const int piece = boxPiece(0, level, i, j);
                    for (int child = 0; child < 4; ++child) {
                        const int c = boxPiece(0, level + 1, 2 * i + (child & 1), 2 * j + (child >> 1));
                        inView[piece] = inView[piece] || inView[c];
                        hidden[piece] = hidden[piece] || hidden[c];
                    }
                }
        // From the whole face down: a square in the view with nothing in it hidden is drawn
        // whole, one with something hidden as its four quarters; the smallest hidden ones not.
        std::array<bool, kBoxPiecesPerFace> split{};
        for (int level = 0; level <= top; ++level)
            for (int j = 0; j < 1 << level; ++j)
                for (int i = 0; i < 1 << level; ++i) {
                    const int piece = boxPiece(0, level, i, j);
                    if (level > 0 && !split[boxPiece(0, level - 1, i / 2, j / 2)]) continue;
                    if (!inView[piece]) continue;
                    if (hidden[piece]) {
                        split[piece] = true;
                        continue;
                    }
                    pieceDrawn_[boxPiece(face, level, i, j)] = true;
                    any = true;
                }
    }
    return any;
}

void Renderer::addOutlines(const engine::Outline& outline, const engine::Object& object, const View& view) {
    float width = outline.width * static_cast<float>(view.width) / kReferenceWidth;
    for (auto& c : object.components())
        if (auto* shape = dynamic_cast<const engine::Shape*>(c.get()); shape && shape->enabled()) {
            const Mat4 placement = placementOf(*shape, view);
            shapePass_.addOutline(*shape, placement, pixelsPerUnit(*shape, placement, view), outline.color, width);
            ++stats_.outlinedShapes;
        }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const engine::Object& child = *object.child(i);
        if (child.activeSelf() && !child.destroying()) addOutlines(outline, child, view);
    }
}

void Renderer::addShadows(const engine::Lighting& lighting) {
    float floor = lighting.shadowFloorHeight;
    for (const engine::Shape* shape : shapes_) {
        if (!shape->castsShadow) continue;
        Vec3 p = shape->transform().position();
        float height = p.y - floor;
        if (height < 0 || height > kShadowFadeHeight) continue;
        Vec3 extent = engine::scale(shape->size, shape->transform().lossyScale());
        float radius = 0.7f * std::max(extent.x, extent.z) * (1 + 0.15f * height);
        float strength = lighting.shadowStrength * (1 - height / kShadowFadeHeight);
        float y = floor + 0.005f;
        QuadCorners c{{{p.x - radius, y, p.z - radius},
                       {p.x + radius, y, p.z - radius},
                       {p.x + radius, y, p.z + radius},
                       {p.x - radius, y, p.z + radius}}};
        worldQuads_.blob(c, strength);
    }
}

void Renderer::addConfetti(const View& view) {
    for (const engine::ParticleBurst* burst : bursts_) {
        std::size_t n = burst->particleCount();
        for (std::size_t i = 0; i < n; ++i) {
            engine::Particle p = burst->particle(i);
            if (p.size <= 0) continue;
            // The flip narrows a piece as if it turned over, but at least 15 percent of the width
            // is kept so it doesn't vanish edge-on.
            float halfWidth = 0.5f * p.size * std::max(std::fabs(p.flip), 0.15f);
            float halfHeight = 0.5f * p.size;
            // The camera's right and up turned by the spin within the view plane, so the piece
            // keeps facing the camera. At a quarter turn `a` is up and `b` points left.
            Vec3 a = view.right * std::cos(p.spin) + view.up * std::sin(p.spin);
            Vec3 b = view.up * std::cos(p.spin) - view.right * std::sin(p.spin);
            Vec3 da = a * halfWidth, db = b * halfHeight;
            QuadCorners c{{p.position - da - db, p.position + da - db, p.position + da + db, p.position - da + db}};
            // At size 1 the radius is 0.1, while the narrowest piece is only 0.075 in half width;
            // roundedRect then lowers the radius to that.
            worldQuads_.roundedRect(c, {halfWidth, halfHeight}, 0.2f * halfHeight, p.color);
        }
    }
}

void Renderer::addWorldTexts() {
    if (!font_) return;
    for (const engine::WorldText* text : texts_) {
        TextRun run;
        run.text = text->text();
        run.size = text->size;
        run.align = text->align;
        run.verticalAlign = text->verticalAlign;
        run.color = text->color;
        run.outlineColor = text->outlineColor;
        // The outline is given as a share of the text size: 0.1 at size 2 makes 0.2.
        run.outlineWidth = text->outline ? text->outlineWidth * text->size : 0;
        appendText(worldQuads_, glyphScratch_, *font_, run, text->transform().localToWorld());
    }
}

void Renderer::draw(engine::World& world, int left) {
    stats_ = {};
    const engine::Screen& screen = world.screen();
    glViewport(left, 0, screen.width, screen.height);
    // The clear keeps to the screen's rectangle too: what lies beside it is the caller's.
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, 0, screen.width, screen.height);
    glDepthMask(GL_TRUE);

    gather(world);
    Camera* camera = Camera::main();
    engine::Color background = camera ? camera->background : engine::Color{0.2f, 0.2f, 0.22f, 1};
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    shapePass_.clear();
    worldQuads_.clear();
    if (camera) {
        View view = viewOf(*camera, screen.width, screen.height);
        engine::Lighting lighting = engine::Light::current();
        ViewFrustum frustum(view.viewProjection);
        inView_.clear();
        for (const engine::Shape* shape : shapes_) {
            Mat4 placement = placementOf(*shape, view);
            if (frustum.boxVisible(placement, shape->size)) inView_.push_back({shape, placement});
        }
        occlusion_.begin(view.viewProjection, view.width, view.height);
        std::array<Vec3, 3> solid;
        for (const PlacedShape& p : inView_)
            for (int i = 0, n = solidBoxes(*p.shape, solid); i < n; ++i) occlusion_.addOccluder(p.placement, solid[i]);
        for (const PlacedShape& p : inView_) {
            if (occlusion_.hidden(p.placement, p.shape->size)) {
                ++stats_.hiddenShapes;
                continue;
            }
            const float perUnit = pixelsPerUnit(*p.shape, p.placement, view);
            const Vec3& s = p.shape->size;
            // Its middle side: a long thin box (a rail, a shelf's edge) has no face worth cutting.
            const float middleSide = std::max(std::min(s.x, s.y), std::min(std::max(s.x, s.y), s.z));
            if (p.shape->kind == engine::ShapeKind::Box &&
                middleSide * perUnit >= kPiecedBoxWidths * static_cast<float>(view.width)) {
                if (!choosePieces(p, view)) continue;  // seen from inside, or all in sight hidden
                shapePass_.addBoxPieces(*p.shape, p.placement, pieceDrawn_);
                ++stats_.piecedShapes;
            } else {
                shapePass_.add(*p.shape, p.placement, perUnit);
            }
            ++stats_.shapes;
        }
        for (const engine::Outline* outline : outlines_)
            if (!outline->eraseRenderer) addOutlines(*outline, outline->object(), view);
        shapePass_.draw(view.viewProjection, lighting, view.width, view.height);
        stats_.drawCalls += shapePass_.drawCallsLastFrame();
        stats_.vertices = shapePass_.verticesLastFrame();

        addShadows(lighting);
        addConfetti(view);
        addWorldTexts();
        quadPass_.draw(worldQuads_, view.viewProjection, true);
        stats_.quads += worldQuads_.quadCount();
        stats_.drawCalls += worldQuads_.runs().size();
    }

    Mat4 pixels = Mat4::orthographic(0, static_cast<float>(screen.width), 0, static_cast<float>(screen.height), -1, 1);
    uiPass_.paint(world, ui_);
    if (float fade = engine::SceneFade::alpha(world); fade > 0)
        ui_.roundedRect({0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)}, {0, 0, 0, fade},
                        0);
    for (ScreenPainter* layer : {&ui_, &screen_}) {
        quadPass_.draw(layer->quads(), pixels, false);
        stats_.quads += layer->quads().quadCount();
        stats_.drawCalls += layer->quads().runs().size();
        layer->clear();
    }
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace render
