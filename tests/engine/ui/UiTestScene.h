// A small UI built in code for the UI tests: a world with a chosen screen size, canvases,
// elements placed in reference pixels, and a mouse that presses, moves and releases, one
// frame each. Also a component that counts scene-set calls and one that watches the press flag.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace engine;

constexpr float kStep = 1.0f / 60;

// Answers the scene-set operation "Ping" by counting it.
class PingCounter : public Component {
    ENGINE_COMPONENT(PingCounter)
public:
    int pings = 0;
    bool call(std::string_view operation) override {
        if (operation != "Ping") return false;
        ++pings;
        return true;
    }
};

// Sees the pointer as world code at the update phase does: after the UI had its turn.
class PressWatcher : public Component {
    ENGINE_COMPONENT(PressWatcher)
public:
    int pressesTakenByUi = 0;
    int pressesLeftForWorld = 0;

protected:
    void onUpdate() override {
        const PointerState& p = World::current().pointer();
        if (!p.pressBegan()) return;
        ++(p.pressTakenByUi ? pressesTakenByUi : pressesLeftForWorld);
    }
};

struct UiTestScene {
    World world;
    Scene& scene;

    explicit UiTestScene(int width = 1080, int height = 1920) : scene(world.createScene("ui", 1)) {
        world.screen() = {width, height};
    }

    Object& canvas(std::string name = "Canvas", int sortOrder = 0) {
        Object& o = scene.createObject(std::move(name));
        o.addComponent<Canvas>().sortOrder = sortOrder;
        return o;
    }
    // An element of the given size whose bottom-left corner sits at (x, y) in its parent's
    // rectangle, in reference pixels.
    Object& box(Object& parent, std::string name, float x, float y, float width, float height) {
        Object& o = parent.addChild(Object::create(std::move(name)));
        auto& rect = o.addComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = {x, y};
        rect.sizeDelta = {width, height};
        return o;
    }

    void press(Vec2 at) {
        PointerState& p = world.pointer();
        p.position = at;
        p.buttonDown = p.buttonHeld = true;
        world.frame(kStep);
    }
    void moveTo(Vec2 at) {
        world.pointer().position = at;
        world.frame(kStep);
    }
    void release(Vec2 at) {
        PointerState& p = world.pointer();
        p.position = at;
        p.buttonUp = true;
        p.buttonHeld = false;
        world.frame(kStep);
    }
    void tap(Vec2 at) {
        press(at);
        release(at);
    }
};

}  // namespace uitest
