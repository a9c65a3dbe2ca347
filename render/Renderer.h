// Draws the world as its camera sees it: shapes lit by the scene's light, outlines of
// highlighted objects, blob shadows, confetti, text in the cabin, then the world's canvases,
// then whatever the caller painted on the screen layer this frame. Needs a current GLES 3
// context; it draws into whatever framebuffer is bound, in a rectangle sized as the world's
// screen (at the framebuffer's left edge unless told otherwise), touching nothing outside it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/look/CameraImpulse.h"
#include "engine/look/Outline.h"
#include "engine/look/ParticleBurst.h"
#include "engine/look/Shape.h"
#include "engine/look/WorldText.h"
#include "engine/view/Camera.h"
#include "render/OcclusionGrid.h"
#include "render/QuadPass.h"
#include "render/ScreenPainter.h"
#include "render/ShapePass.h"
#include "render/UiPass.h"

namespace render {

struct RendererOptions {
    std::string fontPath = SKYHOST_DEFAULT_FONT;
};

struct FrameStats {
    std::size_t shapes = 0;           // drawn: those wholly outside the view are left out
    std::size_t hiddenShapes = 0;     // in the view but wholly behind solid boxes, so not drawn
    std::size_t piecedShapes = 0;     // of those drawn, big boxes drawn as the pieces of them in sight
    std::size_t hiddenBoxPieces = 0;  // of their smallest pieces, those in the view left out as hidden
    std::size_t outlinedShapes = 0;
    std::size_t vertices = 0;  // of shapes and outlines, each distinct mesh vertex once per instance
    std::size_t quads = 0;     // shadows, confetti and glyphs, in the cabin and on the screen
    std::size_t drawCalls = 0;
};

class Renderer {
public:
    explicit Renderer(const RendererOptions& options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // `left`: pixels from the framebuffer's left edge to the world's screen.
    void draw(engine::World& world, int left = 0);

    // The screen layer of the coming frame, over the UI; emptied once drawn.
    ScreenPainter& screen() { return screen_; }
    // Null when the font could not be loaded (text is then skipped).
    const FontAtlas* font() const { return font_.get(); }
    const FrameStats& lastFrame() const { return stats_; }

private:
    struct View {
        engine::Mat4 viewProjection;
        engine::Quat rotation;
        engine::Vec3 right, up;
        int width = 0, height = 0;
        float pixelsPerUnitAtUnitDepth = 0;  // how many pixels a length across the view spans at depth 1
        engine::Vec3 eye;
        bool perspective = true;
    };

    void gather(engine::World& world);
    View viewOf(const engine::Camera& camera, int width, int height) const;
    engine::Mat4 placementOf(const engine::Shape& shape, const View& view) const;
    // The pixels one unit of a placed shape's own size spans on screen at most (its most
    // stretched axis, at its nearest point), which sets how finely its round parts are cut.
    float pixelsPerUnit(const engine::Shape& shape, const engine::Mat4& placement, const View& view) const;
    // The boxes (up to three, centred on it) that a shape wholly fills, which hide what lies
    // behind them; how many.
    static int solidBoxes(const engine::Shape& shape, std::array<engine::Vec3, 3>& boxes);
    void addOutlines(const engine::Outline& outline, const engine::Object& object, const View& view);
    void addShadows(const engine::Lighting& lighting);
    void addConfetti(const View& view);
    void addWorldTexts();

    struct PlacedShape {
        const engine::Shape* shape;
        engine::Mat4 placement;
    };
    // A big box is drawn in pieces: of its faces towards the eye, the largest squares with
    // nothing in them behind solid shapes, and of the smallest the rest in the view. Sets
    // `pieceDrawn_` and says whether any piece is drawn.
    bool choosePieces(const PlacedShape& placed, const View& view);

    std::unique_ptr<FontAtlas> font_;
    ShapePass shapePass_;
    QuadPass quadPass_;
    QuadBatch worldQuads_;
    UiPass uiPass_;
    ScreenPainter ui_;
    ScreenPainter screen_;
    std::vector<GlyphQuad> glyphScratch_;

    // Gathered each frame; capacity kept.
    std::vector<const engine::Shape*> shapes_;
    std::vector<const engine::Outline*> outlines_;
    std::vector<const engine::ParticleBurst*> bursts_;
    std::vector<const engine::WorldText*> texts_;
    std::vector<PlacedShape> inView_;
    OcclusionGrid occlusion_;
    std::vector<bool> pieceDrawn_;  // by piece of the box being drawn
    engine::Vec3 shake_;
    FrameStats stats_;
};

}  // namespace render
