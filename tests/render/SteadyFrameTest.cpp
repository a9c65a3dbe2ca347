// An idle frame allocates nothing: the whole demo cabin (shapes, outline, shadows, confetti,
// world text) plus a screen panel with text, simulated and drawn, with every heap
// allocation of this thread counted. (The GL driver's own threads are not ours to count.)
#include <cstdlib>
#include <new>

#include "app/DemoCabin.h"
#include "tests/render/RenderFixture.h"

namespace {

thread_local bool counting = false;
thread_local std::size_t allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC cannot see that these pair with the operator new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

class SteadyFrameTest : public rendertest::RenderTest {};

TEST_F(SteadyFrameTest, ASteadyFrameOfTheCabinAllocatesNothing) {
    demo::buildCabin(scene());
    auto oneFrame = [&] {
        world_.frame(1.0f / 60);
        renderer_->screen().roundedRect({40, 820, 460, 100}, engine::Color::white(), 30);
        render::TextStyle style;
        style.fontSize = 56;
        renderer_->screen().text({40, 820, 460, 100}, "Level 3", style);
        context_->bind();
        renderer_->draw(world_);
    };
    for (int i = 0; i < 5; ++i) oneFrame();
    ASSERT_GT(renderer_->lastFrame().shapes, 100u);
    ASSERT_GT(renderer_->lastFrame().outlinedShapes, 0u);
    ASSERT_GT(renderer_->lastFrame().quads, 100u) << "confetti, shadows and glyphs are in the frame";

    allocations = 0;
    counting = true;
    for (int i = 0; i < 30; ++i) oneFrame();
    counting = false;
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
