// The renderer on its own: a small cabin built in code, shown in a window where there is a
// display, or saved as a PNG with --screenshot FILE [--size WxH] [--at SECONDS].
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/DemoCabin.h"
#include "engine/core/World.h"
#include "platform/WorldApp.h"
#include "platform/headless/Screenshot.h"
#include "platform/sdl/SdlRun.h"

namespace {

struct Arguments {
    std::string screenshot;
    platform::ScreenshotOptions size;
    // In main's loop this default comes to 36 frames of 1/60 s.
    double at = 0.6;
};

void usage() { std::fprintf(stderr, "usage: render_demo [--screenshot FILE.png] [--size WxH] [--at SECONDS]\n"); }

// Each option takes the argument after it as its value, so an option given last has none and ends
// in the usage text, as an unknown word does. By the time this returns false the reason is
// printed; main only turns it into status 2.
bool parse(int argc, char** argv, Arguments& out) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--screenshot" && hasValue) {
            out.screenshot = argv[++i];
        } else if (arg == "--size" && hasValue) {
            int w = 0, h = 0;
            char tail = 0;
            // The %c catches whatever follows the height: 540x960 converts two items, 540x960px
            // converts three and is refused, and 540 alone converts one.
            if (std::sscanf(argv[++i], "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0 || w > 8192 || h > 8192) {
                std::fprintf(stderr, "render_demo: --size wants WIDTHxHEIGHT in pixels, such as 540x960\n");
                return false;
            }
            out.size.width = w;
            out.size.height = h;
        } else if (arg == "--at" && hasValue) {
            char* end = nullptr;
            out.at = std::strtod(argv[++i], &end);
            if (*end || out.at < 0 || out.at > 3600) {
                std::fprintf(stderr, "render_demo: --at wants a time in seconds between 0 and 3600\n");
                return false;
            }
        } else {
            usage();
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!parse(argc, argv, args)) return 2;

    engine::World world;
    demo::buildCabin(world.createScene("cabin", 0));

    // A named picture skips the window even where there is a display. The size and the time are
    // used only for a picture.
    if (args.screenshot.empty() && platform::sdl::displayAvailable()) {
        platform::sdl::RunOptions options;
        options.window.title = "skyhost render demo";
        platform::WorldApp app(world);
        platform::RunEnd end = platform::sdl::run(app, options);
        if (!end.message.empty()) std::fprintf(stderr, "render_demo: %s\n", end.message.c_str());
        return end.status;
    }
    if (args.screenshot.empty()) args.screenshot = "render_demo.png";

    // The loop stops at the whole step nearest the time asked for: --at 0.61 runs 37 frames to
    // about 0.617 s, which is closer than 0.600 s. The half step also keeps rounding in the summed
    // time from adding a frame.
    constexpr float kStep = 1.0f / 60;
    while (world.time().time + kStep / 2 < args.at) world.frame(kStep);
    std::string error;
    if (!platform::saveScreenshot(world, args.screenshot, args.size, error)) {
        std::fprintf(stderr, "render_demo: %s\n", error.c_str());
        return 1;
    }
    std::printf("render_demo: wrote %s (%dx%d at %.2f s)\n", args.screenshot.c_str(), args.size.width, args.size.height,
                world.time().time);
    return 0;
}
