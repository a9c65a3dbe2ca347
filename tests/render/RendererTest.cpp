// What the renderer puts on the screen: shapes where the camera projects them (none of those
// wholly hidden behind solid ones), the first added of shapes in one place, the camera that wins on priority, outlines
// only when not erased, shadows, confetti, sprites, shake.
#include <vector>

#include "engine/look/CameraImpulse.h"
#include "engine/look/Outline.h"
#include "engine/look/ParticleBurst.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
using rendertest::describe;
using rendertest::near;

namespace {

// Draws real frames through the fixture and reads single pixels back, at places found with the
// camera's own worldToScreenPoint(). Most scenes call unlit() first, so that a pixel can be
// compared with the shape's plain colour. Where a picture cannot tell whether something was
// skipped or merely covered, the counts in the renderer's lastFrame() do, and they describe the
// latest call to frame(). Several tests change one setting between two calls to frame() without
// stepping the world, so the change must show in the very next picture.
constexpr Color kRed{0.9f, 0.1f, 0.1f, 1};
constexpr Color kGreen{0.1f, 0.8f, 0.2f, 1};
constexpr Color kYellow{1.0f, 0.85f, 0.1f, 1};

class RendererTest : public rendertest::RenderTest {};

TEST_F(RendererTest, EveryShapeKindIsDrawnWhereTheCameraProjectsIt) {
    struct View {
        const char* name;
        Vec3 from;
        bool orthographic;
    };
    const View views[] = {{"perspective from the front", {0, 0, -8}, false},
                          {"perspective from above and aside", {3, 4, -6}, false},
                          {"orthographic", {0, 1, -8}, true}};
    const ShapeKind kinds[] = {ShapeKind::Box,     ShapeKind::RoundedBox, ShapeKind::Sphere,
                               ShapeKind::Capsule, ShapeKind::Cylinder,   ShapeKind::Quad};
    const Vec3 places[] = {{-1.2f, 1.5f, 0}, {1.2f, 1.5f, 0},   {-1.2f, 0, 0},
                           {1.2f, 0, 0},     {-1.2f, -1.5f, 0}, {1.2f, -1.5f, 0}};
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        // Drops the camera, light and shapes of the view before, so the light and camera have to
        // be made anew after it.
        freshScene();
        unlit();
        Camera& cam = camera(v.from, {0, 0, 0});
        cam.orthographic = v.orthographic;
        std::vector<Shape*> shapes;
        for (int i = 0; i < 6; ++i) {
            // Runs from (0.15, 0.9, 0.3) to (0.85, 0.3, 0.8), so a shape drawn in another's place
            // reads as the wrong colour.
            Color c{0.15f + 0.14f * i, 0.9f - 0.12f * i, 0.3f + 0.1f * i, 1};
            Shape& s = shape(kinds[i], places[i], {0.8f, 0.8f, 0.8f}, c);
            if (kinds[i] == ShapeKind::Quad) s.facesCamera = true;  // seen whichever way the camera looks
            shapes.push_back(&s);
        }
        platform::Image image = frame();
        for (Shape* s : shapes) {
            Vec3 p = cam.worldToScreenPoint(s->transform().position());
            platform::Rgba got = image.at(static_cast<int>(p.x), static_cast<int>(p.y));
            EXPECT_TRUE(near(got, s->color))
                << "kind " << static_cast<int>(s->kind) << " at " << p.x << ", " << p.y << " reads " << describe(got);
        }
        // Near the corner no shape reaches, so the frame has to be cleared to the camera's
        // background there.
        EXPECT_TRUE(near(image.at(2, 2), kBackground)) << describe(image.at(2, 2));
    }
}

TEST_F(RendererTest, ShapesOutsideTheViewAreLeftOutAndThoseReachingIntoItStillShow) {
    unlit();
    Camera& cam = camera({0, 0, -8}, {0, 0, 0});
    shape(ShapeKind::Box, {0, 0, 0}, {1, 1, 1}, kRed, "InFront");
    shape(ShapeKind::Sphere, {0, 0, -20}, {1, 1, 1}, kGreen, "BehindTheCamera");
    shape(ShapeKind::Capsule, {30, 0, 0}, {1, 1, 1}, kGreen, "FarToTheSide");
    // Its middle is far off the left edge, its right end in the picture.
    shape(ShapeKind::Box, {-8, 2, 0}, {12, 1, 1}, kYellow, "AcrossTheEdge");
    // Small in its own units, stretched into the picture by its parent's scale.
    Object& stretcher = scene().createObject("Stretcher");
    stretcher.transform().setLocalScale({12, 1, 1});
    Shape& stretched = shape(ShapeKind::RoundedBox, {0, 0, 0}, {1, 1, 1}, kGreen, "Stretched");
    stretched.object().setParent(&stretcher, false);
    // The parent's scale puts the middle at 0.6 * 12 = 7.2 and makes the box 12 wide, so it starts
    // at x = 1.2. Judged by its unscaled size of 1 it would seem to start at 6.7.
    stretched.transform().setLocalPosition({0.6f, -2, 0});

    platform::Image image = frame();
    // InFront, AcrossTheEdge and Stretched. The other two must be left out before drawing, which
    // the picture alone could not show.
    EXPECT_EQ(renderer_->lastFrame().shapes, 3u);
    auto at = [&](Vec3 world) {
        Vec3 p = cam.worldToScreenPoint(world);
        return image.at(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    EXPECT_TRUE(near(at({0, 0, 0}), kRed)) << describe(at({0, 0, 0}));
    // The box spans x from -14 to -2, so this is just inside its right end.
    EXPECT_TRUE(near(at({-2.2f, 2, 0}), kYellow)) << describe(at({-2.2f, 2, 0}));
    EXPECT_TRUE(near(at({2.2f, -2, 0}), kGreen)) << describe(at({2.2f, -2, 0}));
}

TEST_F(RendererTest, ShapesWhollyBehindSolidShapesAreLeftOutAndThosePeekingOutStillShow) {
    struct Wall {
        const char* name;
        ShapeKind kind;
        float cornerRadius;
    };
    for (const Wall& wall : {Wall{"box", ShapeKind::Box, 0}, Wall{"rounded box", ShapeKind::RoundedBox, 0.3f}}) {
        SCOPED_TRACE(wall.name);
        freshScene();
        unlit();
        Camera& cam = camera({0, 0, -8}, {0, 0, 0});
        shape(wall.kind, {0, 0, 0}, {4, 4, 0.4f}, kRed, "Wall").cornerRadius = wall.cornerRadius;
        shape(ShapeKind::Sphere, {0.5f, 0.5f, 2}, {1, 1, 1}, kGreen, "Behind");
        // Spans z from 0.2 to 0.3 while the wall's back is at 0.2: touching the wall from behind
        // must still count as hidden.
        shape(ShapeKind::Box, {-0.5f, 0, 0.25f}, {0.5f, 0.5f, 0.1f}, kGreen, "FlatAgainstItsBack");
        // Behind the wall, reaching past its right edge.
        shape(ShapeKind::Box, {2.4f, 0, 2}, {1, 1, 1}, kYellow, "PeekingOut");
        shape(ShapeKind::Capsule, {0, 0, -2}, {0.3f, 0.8f, 0.3f}, kGreen, "InFront");
        // A flat quad lying on the wall's front face, as a sign on it: not behind the wall.
        shape(ShapeKind::Quad, {-1, -1, -0.2f}, {0.6f, 0.6f, 0}, kYellow, "OnItsFace");
        platform::Image image = frame();
        // Behind and FlatAgainstItsBack. The four drawn are the wall, PeekingOut, InFront and
        // OnItsFace.
        EXPECT_EQ(renderer_->lastFrame().hiddenShapes, 2u);
        EXPECT_EQ(renderer_->lastFrame().shapes, 4u);
        // A point on the front of the yellow box that clears the wall: the line to it from the eye
        // at z = -8 is at x = 2.6 * 8.2 / 9.5 = 2.24 when it passes the wall's back, beyond the
        // edge at 2.
        const Vec3 peeking = cam.worldToScreenPoint({2.6f, 0, 1.5f});
        const platform::Rgba got = image.at(static_cast<int>(peeking.x), static_cast<int>(peeking.y));
        EXPECT_TRUE(near(got, kYellow)) << describe(got);
    }
}

TEST_F(RendererTest, ABigBoxIsDrawnWithoutItsPiecesBehindSolidShapes) {
    // A wall far wider than the view, lit so that its light bends across its face, alone and
    // with a nearer box hiding its middle: the pieces of it around the box still show, in the
    // light they have without it.
    struct Probe {
        Vec3 at;
        platform::Rgba alone;
    };
    std::vector<Probe> probes;
    // Points on the wall's front face, at z = 2 - 0.2. Seen from the eye, the nearer box covers
    // that plane out to 2.3 * 9.8 / 5.8 = 3.9 from the middle, so a height of 4.2 or more stays in
    // view.
    for (Vec3 at : {Vec3{0, 4.8f, 1.8f}, Vec3{0, -4.8f, 1.8f}, Vec3{2.5f, 4.8f, 1.8f}, Vec3{-2.5f, -4.8f, 1.8f},
                    Vec3{-1.5f, 4.2f, 1.8f}})
        probes.push_back({at, {}});
    // The bare wall must come first, as that pass fills in the colours the second one compares
    // with.
    for (bool hiddenMiddle : {false, true}) {
        SCOPED_TRACE(hiddenMiddle ? "behind a box" : "alone");
        freshScene();
        // A real light in place of unlit(), under which the wall would be one flat colour and a
        // change in its light could not show.
        scene().createObject("Light").addComponent<Light>();
        Camera& cam = camera({0, 0, -8}, {0, 0, 0});
        Shape& wall = shape(ShapeKind::Box, {0, 0, 2}, {30, 30, 0.4f}, kRed, "Wall");
        wall.shading = Shading::Soft;
        if (hiddenMiddle)
            shape(ShapeKind::RoundedBox, {0, 0, -2}, {4.6f, 4.6f, 0.4f}, kGreen, "InFront").cornerRadius = 0.05f;
        const platform::Image image = frame();
        EXPECT_EQ(renderer_->lastFrame().piecedShapes, 1u);
        // Pieces must be left out with the box in front and none without it.
        EXPECT_EQ(renderer_->lastFrame().hiddenBoxPieces > 0, hiddenMiddle);
        for (Probe& probe : probes) {
            SCOPED_TRACE(testing::Message() << "at " << probe.at.x << ", " << probe.at.y);
            const Vec3 at = cam.worldToScreenPoint(probe.at);
            const platform::Rgba got = image.at(static_cast<int>(at.x), static_cast<int>(at.y));
            // Only tells the red wall from the green box and the background, since the exact lit
            // colour is not known here. The comparison between the two passes is exact, byte for
            // byte.
            EXPECT_GT(got.r, 2 * got.g) << "the wall shows: " << describe(got);
            if (!hiddenMiddle) probe.alone = got;
            else
                EXPECT_TRUE(got.r == probe.alone.r && got.g == probe.alone.g && got.b == probe.alone.b)
                    << describe(got) << " alone " << describe(probe.alone);
        }
    }
}

TEST_F(RendererTest, ABoxAroundTheEyeHidesNothing) {
    // Seen from inside, a box's faces all turn away and are not drawn: it must not hide what
    // the eye sees through them.
    unlit();
    Camera& cam = camera({0, 0, -8}, {0, 0, 0});
    // Reaches 15 units each way from the eye, so the sphere 8 units ahead is inside it as well.
    shape(ShapeKind::Box, {0, 0, -8}, {30, 30, 30}, kRed, "AroundTheEye");
    shape(ShapeKind::Sphere, {0, 0, 0}, {1, 1, 1}, kGreen, "Ahead");
    platform::Image image = frame();
    EXPECT_EQ(renderer_->lastFrame().hiddenShapes, 0u);
    const Vec3 ahead = cam.worldToScreenPoint({0, 0, 0});
    EXPECT_TRUE(near(image.at(static_cast<int>(ahead.x), static_cast<int>(ahead.y)), kGreen));
}

TEST_F(RendererTest, OfShapesInTheSamePlaceTheOneAddedFirstShows) {
    // Many boxes of one mesh, two in each place: the order they are drawn in decides which
    // shows, and it must be the order they were added, however many there are.
    unlit();
    Camera& cam = camera({0, 0, -12}, {0, 0, 0});
    std::vector<Vec3> places;
    // Thirty places 1.2 apart for boxes 1 wide, so neighbours do not overlap and only the two
    // boxes in one place compete.
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 5; ++column) places.push_back({column * 1.2f - 2.4f, row * 1.2f - 3.0f, 0});
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Green comes first in every third place, so an order based on colour would fail in some
        // of them. The check after the frame uses the same rule.
        const bool redFirst = i % 3 != 0;
        shape(ShapeKind::Box, places[i], {1, 1, 1}, redFirst ? kRed : kGreen, "First");
        shape(ShapeKind::Box, places[i], {1, 1, 1}, redFirst ? kGreen : kRed, "Second");
    }
    platform::Image image = frame();
    for (std::size_t i = 0; i < places.size(); ++i) {
        Vec3 p = cam.worldToScreenPoint(places[i]);
        platform::Rgba got = image.at(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_TRUE(near(got, i % 3 != 0 ? kRed : kGreen)) << "place " << i << " reads " << describe(got);
    }
}

TEST_F(RendererTest, TheActiveCameraWithTheHighestPriorityRenders) {
    unlit();
    Camera& low = camera({0, 0, -5}, {0, 0, 0}, "Low");
    // Same position and direction as the other camera, so only the background colour tells which
    // of them drew.
    Camera& high = camera({0, 0, -5}, {0, 0, 0}, "High");
    low.background = kGreen;
    high.background = kRed;
    high.priority = 3;
    EXPECT_TRUE(near(frame().at(10, 10), kRed));
    high.object().setActive(false);
    EXPECT_TRUE(near(frame().at(10, 10), kGreen));
    high.object().setActive(true);
    // The other camera is active again with priority 3, so this one now has to win by its number.
    low.priority = 7;
    EXPECT_TRUE(near(frame().at(10, 10), kGreen));
}

TEST_F(RendererTest, AnOutlineShowsAroundItsObjectOnlyWhileNotErased) {
    unlit();
    Camera& cam = camera({0, 0, -5}, {0, 0, 0});
    Shape& seat = shape(ShapeKind::Box, {0, 0, 0}, {1, 1, 1}, kRed, "Seat");
    Object& cushion = seat.object().addChild(Object::create("Cushion"));
    // The cushion spans y from -1.4 to -1 and the seat ends at -0.5, so the gap keeps the two
    // outlines apart where they are read.
    cushion.transform().setLocalPosition({0, -1.2f, 0});
    Shape& cushionShape = cushion.addComponent<Shape>();
    cushionShape.color = kGreen;
    cushionShape.size = {1, 0.4f, 1};
    Outline& outline = seat.object().addComponent<Outline>();
    outline.color = kYellow;
    outline.width = 20;  // 10 pixels at 540 wide

    Vec3 edge = cam.worldToScreenPoint({0.5f, 0, -0.5f});
    Vec3 cushionEdge = cam.worldToScreenPoint({0.5f, -1.2f, -0.5f});
    Vec3 centre = cam.worldToScreenPoint({0, 0, -0.5f});
    auto outlineAt = [&](const platform::Image& image, Vec3 p) {
        // Three pixels to the right of the projected edge: off the shape itself, but well within
        // an outline 10 pixels wide.
        return near(image.at(static_cast<int>(p.x) + 3, static_cast<int>(p.y)), kYellow);
    };

    struct Case {
        const char* name;
        bool erase;
        bool enabled;
        bool expectOutline;
    };
    for (const Case& c : {Case{"shown", false, true, true}, Case{"erased", true, true, false},
                          Case{"component disabled", false, false, false}}) {
        SCOPED_TRACE(c.name);
        outline.eraseRenderer = c.erase;
        // No world step follows, so the renderer has to take both settings as they are when it
        // draws.
        outline.setEnabled(c.enabled);
        platform::Image image = frame();
        EXPECT_EQ(outlineAt(image, edge), c.expectOutline);
        EXPECT_EQ(outlineAt(image, cushionEdge), c.expectOutline) << "the child's shape is outlined too";
        EXPECT_TRUE(near(image.at(static_cast<int>(centre.x), static_cast<int>(centre.y)), kRed));
        if (!c.expectOutline) {
            EXPECT_TRUE(near(image.at(static_cast<int>(edge.x) + 3, static_cast<int>(edge.y)), kBackground));
        }
    }
}

TEST_F(RendererTest, AShapeThatCastsAShadowDarkensTheFloorBelowIt) {
    unlit();
    camera({0, 3, -4}, {0, 0, 0});
    shape(ShapeKind::Box, {0, -0.05f, 0}, {6, 0.1f, 6}, Color::white(), "Floor");
    Shape& ball = shape(ShapeKind::Sphere, {0, 1, 0}, {0.5f, 0.5f, 0.5f}, kRed, "Ball");
    Camera& cam = *Camera::main();
    // On the floor's top face, straight below the ball. The line of sight from (0, 3, -4) passes
    // 0.8 from the ball's centre, more than its radius of 0.25, so the ball does not cover the
    // spot.
    Vec3 below = cam.worldToScreenPoint({0, 0, 0});
    auto floorAtBall = [&] { return frame().at(static_cast<int>(below.x), static_cast<int>(below.y)); };

    // Taken before castsShadow is set, so this also requires that a shape casts no shadow unless
    // told to.
    platform::Rgba lit = floorAtBall();
    EXPECT_TRUE(near(lit, Color::white())) << describe(lit);
    ball.castsShadow = true;
    platform::Rgba shaded = floorAtBall();
    EXPECT_LT(shaded.r, 225) << describe(shaded);
    EXPECT_EQ(shaded.r, shaded.b) << "a shadow darkens without tinting";
}

TEST_F(RendererTest, ConfettiIsDrawnInItsColoursOnlyWhilePlaying) {
    unlit();
    camera({0, 1, -6}, {0, 1, 0});
    Object& o = scene().createObject("Confetti");
    // Hidden while the component is set up, so that playOnEnable is off before the object is shown
    // and the first count finds no confetti.
    o.setActive(false);
    auto& burst = o.addComponent<ParticleBurst>();
    burst.playOnEnable = false;
    o.setActive(true);
    burst.particleSize = 0.3f;
    burst.colors = {kYellow};
    auto yellowPixels = [&] {
        platform::Image image = frame();
        int count = 0;
        // Looks at every second pixel both ways, a quarter of the picture, so a count of 50 stands
        // for about 200 yellow pixels.
        for (int y = 0; y < image.height; y += 2)
            for (int x = 0; x < image.width; x += 2) count += near(image.at(x, y), kYellow, 3);
        return count;
    };
    EXPECT_EQ(yellowPixels(), 0);
    burst.play();
    for (int i = 0; i < 20; ++i) world_.frame(1.0f / 60);
    EXPECT_GT(yellowPixels(), 50);
    // 220 frames or 3.7 s since play(), which has to be longer than the burst's lifetime.
    for (int i = 0; i < 200; ++i) world_.frame(1.0f / 60);
    EXPECT_EQ(yellowPixels(), 0) << "after its lifetime the burst is gone";
}

TEST_F(RendererTest, ACameraFacingQuadIsSeenEvenWhenTurnedAway) {
    unlit();
    Camera& cam = camera({0, 0, -5}, {0, 0, 0});
    Shape& sprite = shape(ShapeKind::Quad, {0, 0, 0}, {1, 1, 1}, kGreen, "Emoji");
    sprite.transform().setEulerAngles({0, 180, 0});  // its face points away from the camera
    Vec3 p = cam.worldToScreenPoint({0, 0, 0});
    auto centre = [&] { return frame().at(static_cast<int>(p.x), static_cast<int>(p.y)); };
    EXPECT_TRUE(near(centre(), kBackground)) << "a plain quad is one-sided";
    // The rotation is left as it was, so the quad can only show if drawing turns it to the camera.
    sprite.facesCamera = true;
    EXPECT_TRUE(near(centre(), kGreen));
}

TEST_F(RendererTest, AShakeMovesThePictureAndSettlesBack) {
    unlit();
    Camera& cam = camera({0, 0, -5}, {0, 0, 0});
    shape(ShapeKind::Box, {0, 0, 0}, {1, 1, 1}, kRed);
    auto& impulse = cam.object().addComponent<CameraImpulse>();
    impulse.amplitude = 0.3f;
    world_.frame(1.0f / 60);
    platform::Image still = frame();
    impulse.generateImpulse(1);
    // The impulse shows in the offset only once a frame has run, so drawing straight after it
    // would not do.
    world_.frame(1.0f / 60);
    EXPECT_NE(frame().rgba, still.rgba);
    for (int i = 0; i < 60; ++i) world_.frame(1.0f / 60);
    // Whole pictures are compared byte for byte, which works because the offset returns to exactly
    // zero and not just close to it.
    EXPECT_EQ(frame().rgba, still.rgba);
}

}  // namespace
