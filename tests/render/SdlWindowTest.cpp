// The real window: opened on a virtual X display (Xvfb), a frame drawn in it, and a click
// sent by xdotool arriving once, as a press at its pixel, in the world's pointer state.
// Skipped where Xvfb or xdotool is not installed. Also the same loop under SDL's offscreen
// video driver, which needs no display at all, and a window on its side: the game's column
// between plain bars, with no word for a phone on a desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/view/Camera.h"
#include "platform/WorldApp.h"
#include "platform/sdl/SdlRun.h"
#include "render/Gl.h"
#include "tests/kit/VirtualDisplay.h"

using namespace engine;

namespace {

// The tests build a small world with a camera that clears to this colour, hand it to the real SDL
// loop through an app that decides when to stop, and look at the result from the loop's
// `afterDrawn` hook and after the loop returns. Pixel checks compare against this colour in bytes:
// 51, 153, 102. The drivers are chosen through environment variables, which must be set before the
// loop or window opens.
constexpr Color kBackground{0.2f, 0.6f, 0.4f, 1};

// Polls the pointer in each update, as a game component would, so a press that stayed visible for
// two frames or arrived twice in separate frames would count as 2.
class PressRecorder : public Component {
    ENGINE_COMPONENT(PressRecorder)
public:
    int presses = 0;
    Vec2 at;

protected:
    void onUpdate() override {
        const PointerState& p = World::current().pointer();
        if (p.pressBegan()) {
            ++presses;
            at = p.position;
        }
    }
};

// The world owns the objects and their components, so `recorder` is valid only as long as this
// fixture's `world` is.
struct Fixture {
    World world;
    PressRecorder* recorder;
    Fixture() {
        Scene& scene = world.createScene("window", 0);
        auto& camera = scene.createObject("Camera").addComponent<Camera>();
        camera.background = kBackground;
        recorder = &scene.createObject("Recorder").addComponent<PressRecorder>();
    }
};

// The fixture's world, run for as long as `goOn` says before each frame.
class FramesApp : public platform::WorldApp {
public:
    FramesApp(World& world, std::function<bool()> goOn) : WorldApp(world), goOn_(std::move(goOn)) {}
    // An empty optional keeps the loop going and a default `RunEnd` stops it. The tests'
    // conditions count their own calls, so `goOn_` must be asked exactly once here.
    std::optional<platform::RunEnd> end(float) override {
        if (goOn_()) return std::nullopt;
        return platform::RunEnd{};
    }

private:
    std::function<bool()> goOn_;
};

// Reads back a single pixel, so the GL context must be current, which is why it is called from
// `afterDrawn`. The tolerance of 2 allows for rounding of the colour.
bool backgroundAtCentre(World& world) {
    unsigned char pixel[4] = {};
    glReadPixels(world.screen().width / 2, world.screen().height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return std::abs(pixel[0] - 51) <= 2 && std::abs(pixel[1] - 153) <= 2 && std::abs(pixel[2] - 102) <= 2;
}

TEST(SdlWindowTest, AWindowDrawsAndAClickArrivesOnceAsAPressAtItsPixel) {
    if (!testkit::onPath("Xvfb") || !testkit::onPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
    // The display must be large enough for the 540 x 960 window, so that the whole window, and the
    // point to be clicked, lie on it.
    testkit::VirtualDisplay display(1024, 1024);
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not come up";
    setenv("DISPLAY", display.name().c_str(), 1);
    // A driver left in the environment, such as offscreen, would keep SDL from opening its window
    // on the X display.
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_MOUSE_TOUCH_EVENTS", "1", 1);  // SDL then reports the click as a finger as well

    Fixture f;
    platform::sdl::RunOptions options;
    options.window.title = "skyhost window test";
    options.window.vsync = false;
    int frames = 0, framesAfterPress = 0;
    bool drew = false;
    auto started = std::chrono::steady_clock::now();
    options.afterDrawn = [&](World& world) {
        // The click is sent once, on the third drawn frame, when the window is up and has
        // something to show.
        if (++frames == 3) {
            drew = backgroundAtCentre(world);
            // xdotool finds the window by its title, so the name here must match
            // `options.window.title`. The trailing & matters: the command runs in the background
            // while the loop goes on handling events, and the status 0 below only says that the
            // shell launched it.
            std::string click = "xdotool search --sync --name 'skyhost window test' mousemove --window %1 200 300 "
                                "click 1 >/dev/null 2>&1 &";
            EXPECT_EQ(std::system(click.c_str()), 0);
        }
    };
    FramesApp app(f.world, [&] {
        // After the press, ten more frames run, so a second report of the same click has time to
        // arrive and be counted. Without a press, the clock ends the loop after 20 seconds.
        if (f.recorder->presses > 0) return ++framesAfterPress <= 10;
        return std::chrono::steady_clock::now() - started < std::chrono::seconds(20);
    });
    EXPECT_EQ(platform::sdl::run(app, options).status, 0);
    unsetenv("SDL_MOUSE_TOUCH_EVENTS");
    EXPECT_TRUE(drew) << "the first frames show the camera's background";
    EXPECT_EQ(f.world.screen().width, 540);
    EXPECT_EQ(f.world.screen().height, 960);
    ASSERT_EQ(f.recorder->presses, 1);
    EXPECT_NEAR(f.recorder->at.x, 200, 1.5);
    // xdotool counts y down from the window's top, the world counts up from the bottom, hence 960
    // - 300 = 660.
    EXPECT_NEAR(f.recorder->at.y, 960 - 300, 1.5);
}

// The fixture's world run for `frames` frames in a window of SDL's offscreen video driver; the
// run's status (not 0 where that driver is missing).
int runOffscreen(Fixture& f, const platform::sdl::RunOptions& options, int frames) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    int run = 0;
    FramesApp app(f.world, [&] { return run++ < frames; });
    int code = platform::sdl::run(app, options).status;
    unsetenv("SDL_VIDEODRIVER");
    return code;
}

TEST(SdlWindowTest, TheLoopRunsUnderTheOffscreenVideoDriverWithCappedFrameTime) {
    Fixture f;
    platform::sdl::RunOptions options;
    options.window.width = 270;
    options.window.height = 480;
    bool drew = false;
    options.afterDrawn = [&](World& world) { drew = backgroundAtCentre(world); };
    if (runOffscreen(f, options, 5) != 0) GTEST_SKIP() << "SDL has no offscreen video here";
    EXPECT_TRUE(drew);
    EXPECT_EQ(f.world.time().frameCount, 5u);
    EXPECT_LE(f.world.time().time, 5 * 0.1 + 1e-6);
}

TEST(SdlWindowTest, AWindowOnItsSideShowsTheUprightColumnBetweenPlainBars) {
    Fixture f;
    platform::sdl::RunOptions options;
    options.window.width = 480;
    options.window.height = 270;
    options.window.samples = 0;
    std::vector<unsigned char> pixels;
    options.afterDrawn = [&](World&) {
        pixels.assign(480 * 270 * 4, 0);
        glReadPixels(0, 0, 480, 270, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    };
    if (runOffscreen(f, options, 3) != 0) GTEST_SKIP() << "SDL has no offscreen video here";
    ASSERT_NEAR(f.world.screen().width, 270 * 9.0 / 16, 1) << "a 9:16 column";
    int columnX = (480 - f.world.screen().width) / 2;
    auto at = [&](int x, int y) { return pixels.data() + 4 * (y * 480 + x); };
    EXPECT_TRUE(std::abs(at(240, 135)[1] - 153) <= 2) << "the column shows the game";
    const unsigned char* bar = at(0, 0);
    int unlike = 0;
    for (int y = 0; y < 270; ++y)
        for (int x = 0; x < 480; ++x)
            if ((x < columnX || x >= columnX + f.world.screen().width) && !std::equal(bar, bar + 3, at(x, y))) ++unlike;
    EXPECT_EQ(unlike, 0) << "pixels beside the column that are not the bars' one colour";
    EXPECT_FALSE(std::abs(bar[1] - 153) <= 2) << "the bars are not the game's background";
}

TEST(SdlWindowTest, MultisamplingIsWhatWasAskedForAndLeftOutByDefaultOnASoftwareRenderer) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    struct Case {
        const char* name;
        std::optional<int> asked;
        int expected;  // on a software renderer
    };
    // Not asking and asking for 0 are different inputs with the same result here: the first leaves
    // the choice to the window, the second demands none. An explicit 4 is honoured even on a
    // software renderer.
    const Case cases[] = {{"default", std::nullopt, 0}, {"none", 0, 0}, {"four", 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::sdl::WindowOptions options;
        options.width = 64;
        options.height = 64;
        options.samples = c.asked;
        std::string error;
        auto window = platform::sdl::SdlWindow::open(options, error);
        if (!window) {
            unsetenv("SDL_VIDEODRIVER");
            GTEST_SKIP() << "SDL has no offscreen video here: " << error;
        }
        std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        // The expected counts hold only for a software renderer, so on other renderers the test
        // skips. Each way out clears SDL_VIDEODRIVER, or later tests in this process would inherit
        // it.
        if (renderer.find("llvmpipe") == std::string::npos) {
            unsetenv("SDL_VIDEODRIVER");
            GTEST_SKIP() << "not on Mesa's software renderer but " << renderer;
        }
        EXPECT_EQ(window->samples(), c.expected);
    }
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
