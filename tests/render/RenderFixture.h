// Render tests draw real frames offscreen (EGL, no display) and look at pixels that matter.
// The fixture owns the world, the context and the renderer; scenes are built in each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/look/Light.h"
#include "engine/look/Shape.h"
#include "engine/view/Camera.h"
#include "platform/headless/OffscreenContext.h"
#include "render/Renderer.h"

namespace rendertest {

inline bool near(platform::Rgba pixel, engine::Color c, int tolerance = 2) {
    auto close = [&](std::uint8_t byte, float value) {
        return std::abs(byte - static_cast<int>(value * 255 + 0.5f)) <= tolerance;
    };
    return close(pixel.r, c.r) && close(pixel.g, c.g) && close(pixel.b, c.b);
}

inline std::string describe(platform::Rgba p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

// Checks that a rounded rect of `color` covers exactly the pixel rect (x, y, width, height)
// over `around`: its first and last rows and columns, nothing past them, and a corner cut by
// the radius.
inline void expectRoundedRectAt(const platform::Image& image, float x, float y, float width, float height, float radius,
                                engine::Color color, engine::Color around) {
    int left = static_cast<int>(x), bottom = static_cast<int>(y);
    int right = static_cast<int>(x + width), top = static_cast<int>(y + height);
    int midX = (left + right) / 2, midY = (bottom + top) / 2;
    struct Probe {
        const char* where;
        int x, y;
        bool inside;
    };
    const Probe probes[] = {
        {"centre", midX, midY, true},
        {"first column", left, midY, true},
        {"last column", right - 1, midY, true},
        {"first row", midX, bottom, true},
        {"last row", midX, top - 1, true},
        {"left of it", left - 1, midY, false},
        {"right of it", right, midY, false},
        {"below it", midX, bottom - 1, false},
        {"above it", midX, top, false},
        {"cut-off corner", left + 1, bottom + 1, false},
        {"past the corner curve", left + static_cast<int>(radius), bottom + 1, true},
    };
    for (const Probe& p : probes) {
        platform::Rgba got = image.at(p.x, p.y);
        EXPECT_TRUE(near(got, p.inside ? color : around)) << p.where << " reads " << describe(got);
    }
}

class RenderTest : public ::testing::Test {
protected:
    static constexpr engine::Color kBackground{0.1f, 0.2f, 0.3f, 1};

    void SetUp() override {
        std::string error;
        context_ = platform::OffscreenContext::create(540, 960, 0, error);
        if (!context_) GTEST_SKIP() << "no offscreen GL here: " << error;
        renderer_ = std::make_unique<render::Renderer>();
        world_.screen() = {540, 960};
    }
    void TearDown() override { renderer_.reset(); }

    engine::Scene& scene() {
        if (!scene_) scene_ = &world_.createScene("test", 0);
        return *scene_;
    }
    // Drops everything built so far, for tests that walk a table of set-ups.
    void freshScene() {
        if (scene_) world_.unloadScene(*scene_);
        scene_ = nullptr;
    }
    void resize(int width, int height) {
        context_->resize(width, height);
        world_.screen() = {width, height};
    }
    platform::Image frame() {
        context_->bind();
        renderer_->draw(world_);
        return context_->read();
    }

    // A camera at `from` looking at `to`, with the test's background.
    engine::Camera& camera(engine::Vec3 from, engine::Vec3 to, const std::string& name = "Camera") {
        engine::Object& o = scene().createObject(name);
        o.transform().setPosition(from);
        o.transform().lookAt(to);
        auto& c = o.addComponent<engine::Camera>();
        c.background = kBackground;
        return c;
    }
    // Full white ambient and no direct light: a shape's pixels are exactly its colour.
    void unlit() {
        auto& light = scene().createObject("Light").addComponent<engine::Light>();
        light.ambient = engine::Color::white();
        light.intensity = 0;
    }
    engine::Shape& shape(engine::ShapeKind kind, engine::Vec3 at, engine::Vec3 size, engine::Color color,
                         const std::string& name = "Shape") {
        engine::Object& o = scene().createObject(name);
        o.transform().setPosition(at);
        auto& s = o.addComponent<engine::Shape>();
        s.kind = kind;
        s.size = size;
        s.color = color;
        return s;
    }

    engine::World world_;
    engine::Scene* scene_ = nullptr;
    std::unique_ptr<platform::OffscreenContext> context_;
    std::unique_ptr<render::Renderer> renderer_;
};

}  // namespace rendertest
