// The instructions drawing one frame of a real level costs on Mesa's software renderer, counted
// by callgrind, which gives the same figure on a busy machine run after run:
//   LP_NUM_THREADS=0 valgrind --tool=callgrind --toggle-collect='*countedFrame*'
//       frame_instructions LEVEL WxH [SECONDS] [FRAMES]
// then divide the collected total by the frames printed. Outside callgrind it only plays.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "game/autoplay/Autoplay.h"
#include "platform/headless/OffscreenContext.h"
#include "render/Gl.h"
#include "render/Renderer.h"

namespace {

// Drawing and finishing one frame: all that callgrind counts.
[[gnu::noinline]] void countedFrame(render::Renderer& renderer, engine::World& world) {
    renderer.draw(world);
    glFinish();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: frame_instructions LEVEL WxH [SECONDS] [FRAMES]\n");
        return 2;
    }
    CommandLine options;
    options.headless = true;
    options.level = std::atoi(argv[1]);
    std::sscanf(argv[2], "%dx%d", &options.width, &options.height);
    const float at = argc > 3 ? std::strtof(argv[3], nullptr) : 6;
    const int frames = argc > 4 ? std::atoi(argv[4]) : 3;
    options.seed = 7;
    auto data = std::filesystem::temp_directory_path() / ("skyhost-instructions-" + std::to_string(getpid()));
    options.dataDir = data.string();
    std::string error;
    auto context = platform::OffscreenContext::create(options.width, options.height, 0, error);
    if (!context) {
        std::fprintf(stderr, "frame_instructions: %s\n", error.c_str());
        return 1;
    }
    {
        GameSession session;
        if (session.open(options)) return 1;
        engine::World& world = session.world();
        render::Renderer renderer;
        Autoplay bot(true);
        // Drawn now and then on the way, and every frame of the last half second, so every
        // shader (and every variant Mesa makes of one for the state it is drawn in) is compiled
        // before counting.
        for (int frame = 0; world.time().time < at; ++frame) {
            bot.beforeFrame(world);
            world.frame(1.0f / 60);
            if (frame % 60 == 0 || world.time().time > at - 0.5f) {
                renderer.draw(world);
                glFinish();
            }
        }
        for (int i = 0; i < frames; ++i) {
            bot.beforeFrame(world);
            world.frame(1.0f / 60);
            countedFrame(renderer, world);
        }
        std::printf("frames %d shapes %zu vertices %zu\n", frames, renderer.lastFrame().shapes,
                    renderer.lastFrame().vertices);
    }
    std::filesystem::remove_all(data);
    return 0;
}
