// Corners of shapes and texts projected one by one; a part behind the camera is left out.
#include "engine/view/ScreenBounds.h"

#include <algorithm>
#include <array>

#include "engine/look/Shape.h"
#include "engine/look/WorldText.h"
#include "engine/view/Camera.h"

namespace engine {

namespace {

// A glyph of the cabin's rounded face is about this wide for a line height of one.
constexpr float kAverageGlyphWidth = 0.55f;

// Until the first add, low and high mean nothing; read them only when any is set.
struct Extent {
    bool any = false;
    Vec2 low, high;

    void add(Vec2 p) {
        // The first point becomes both corners. Starting from zero instead would stretch every
        // extent to the screen's origin.
        low = any ? Vec2{std::min(low.x, p.x), std::min(low.y, p.y)} : p;
        high = any ? Vec2{std::max(high.x, p.x), std::max(high.y, p.y)} : p;
        any = true;
    }
};

// The box centred on `centre` (local units) with half sizes `half`, placed by `placement`.
void addBox(Extent& extent, const Camera& camera, const Mat4& placement, Vec3 centre, Vec3 half) {
    std::array<Vec3, 8> corners;
    // The three bits of i choose the signs of x, y and z: i = 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        corners[i] = placement.transformPoint({centre.x + (i & 1 ? half.x : -half.x),
                                               centre.y + (i & 2 ? half.y : -half.y),
                                               centre.z + (i & 4 ? half.z : -half.z)});
    for (Vec3 corner : corners) {
        Vec3 p = camera.worldToScreenPoint(corner);
        // Corners behind the camera are dropped, not clipped, so a box reaching past the camera is
        // measured by its front corners alone.
        if (p.z > 0) extent.add({p.x, p.y});
    }
}

// Left-aligned text starts at the object's origin and so has its centre half a width to the right:
// a width of 2 gives 1, right alignment gives -1.
float alignedCentre(float width, HorizontalAlign align) {
    if (align == HorizontalAlign::Left) return width / 2;
    if (align == HorizontalAlign::Right) return -width / 2;
    return 0;
}

// Grows the extent by this object's enabled shapes and texts, then by its children. Only children
// are tested for being active; the object first passed in is measured regardless.
void addObject(Extent& extent, const Camera& camera, const Object& object) {
    const Transform& t = object.transform();
    for (auto& c : object.components()) {
        if (!c->enabled()) continue;
        if (auto* shape = dynamic_cast<const Shape*>(c.get())) {
            // A shape that faces the camera keeps its own position and scale but takes the
            // camera's rotation, so its corners must be placed the same way.
            Mat4 placement = shape->facesCamera ? Mat4::trs(t.position(), camera.transform().rotation(), t.lossyScale())
                                                : t.localToWorld();
            addBox(extent, camera, placement, {}, shape->size * 0.5f);
        } else if (auto* text = dynamic_cast<const WorldText*>(c.get()); text && !text->text().empty()) {
            // Counts the text as a single line: size 2 and a length of 10 give 0.55 * 2 * 10 = 11
            // units.
            float width = kAverageGlyphWidth * text->size * static_cast<float>(text->text().size());
            addBox(extent, camera, t.localToWorld(), {alignedCentre(width, text->align), 0, 0},
                   {width / 2, text->size / 2, 0});
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const Object& child = *object.child(i);
        // Skipping a child leaves out everything below it too.
        if (child.activeSelf() && !child.destroying()) addObject(extent, camera, child);
    }
}

}  // namespace

std::optional<Rect> screenBoundsOf(Object& object) {
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    Extent extent;
    addObject(extent, *camera, object);
    // No corner lay in front of the camera, or nothing was there to measure. A rectangle that is
    // returned is not cut to the screen and may lie partly or wholly outside it.
    if (!extent.any) return std::nullopt;
    return Rect::fromCorners(extent.low, extent.high);
}

}  // namespace engine
