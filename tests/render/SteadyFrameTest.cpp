// An idle frame allocates nothing: the whole demo cabin (shapes, outline, shadows, confetti,
// world text) plus a screen panel with text, or plus a canvas of HUD elements, or with the
// game's sounds and music playing and traced, simulated and drawn, with every heap allocation
// of this thread counted. (The GL driver's own threads are
// not ours to count.)
#include <cstdint>

#include "app/DemoCabin.h"
#include "engine/core/Assets.h"
#include "engine/core/FileTraceWriter.h"
#include "engine/core/Trace.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundMixer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/kit/AllocationCount.h"
#include "tests/render/RenderFixture.h"

namespace {

class SteadyFrameTest : public rendertest::RenderTest {
protected:
    // Frames until every list has grown to its size, then the allocations of `frames` more.
    template <class Frame>
    std::size_t allocationsOfSteadyFrames(Frame&& oneFrame, int frames = 30) {
        for (int i = 0; i < 5; ++i) oneFrame();
        std::uint64_t before = threadAllocationCount;
        for (int i = 0; i < frames; ++i) oneFrame();
        return static_cast<std::size_t>(threadAllocationCount - before);
    }
};

TEST_F(SteadyFrameTest, ASteadyFrameOfTheCabinAllocatesNothing) {
    demo::buildCabin(scene());
    std::size_t steady = allocationsOfSteadyFrames([&] {
        world_.frame(1.0f / 60);
        renderer_->screen().roundedRect({40, 820, 460, 100}, engine::Color::white(), 30);
        render::TextStyle style;
        style.fontSize = 56;
        renderer_->screen().text({40, 820, 460, 100}, "Level 3", style);
        context_->bind();
        renderer_->draw(world_);
    });
    ASSERT_GT(renderer_->lastFrame().shapes, 100u);
    ASSERT_GT(renderer_->lastFrame().outlinedShapes, 0u);
    ASSERT_GT(renderer_->lastFrame().quads, 100u) << "confetti, shadows and glyphs are in the frame";
    EXPECT_EQ(steady, 0u);
}

TEST_F(SteadyFrameTest, ASteadyFrameOfTheCabinUnderAHudAllocatesNothing) {
    demo::buildCabin(scene());
    auto oneFrame = [&] {
        world_.frame(1.0f / 60);
        context_->bind();
        renderer_->draw(world_);
    };
    oneFrame();
    std::size_t cabinQuads = renderer_->lastFrame().quads;
    engine::Object& hud = scene().createObject("HUD");
    hud.addComponent<engine::Canvas>();
    auto element = [&](const char* name, engine::Vec2 at, engine::Vec2 size) -> engine::Object& {
        engine::Object& o = hud.addChild(engine::Object::create(name));
        auto& rect = o.addComponent<engine::RectTransform>();
        rect.anchoredPosition = at;
        rect.sizeDelta = size;
        return o;
    };
    engine::Object& bar = element("LevelBar", {0, 800}, {520, 120});
    bar.addComponent<engine::Image>().cornerRadius = 60;
    auto& label = bar.addComponent<engine::Text>();
    label.setText("LEVEL 12");
    label.bold = true;
    engine::Object& start = element("StartButtonGreen", {0, -650}, {700, 190});
    start.addComponent<engine::Image>().color = {0.3f, 0.78f, 0.35f, 1};
    start.addComponent<engine::Button>();
    auto& caption = start.addComponent<engine::Text>();
    caption.setText("TAP TO START");
    caption.outlineWidth = 6;
    std::size_t steady = allocationsOfSteadyFrames(oneFrame);
    ASSERT_GE(renderer_->lastFrame().quads, cabinQuads + 20) << "the HUD's rects and glyphs are in the frame";
    EXPECT_EQ(steady, 0u);
}

TEST_F(SteadyFrameTest, ASteadyFrameWithSoundsAndMusicPlayingAllocatesNothing) {
    demo::buildCabin(scene());
    engine::Assets::setRoot(SKYHOST_SOURCE_DIR "/assets");
    std::string error;
    auto bank = engine::SoundBank::open(true, error);
    ASSERT_TRUE(bank) << error;
    engine::SoundMixer mixer;
    engine::Sound sound(*bank, &mixer);
    auto nowhere = engine::FileTraceWriter::create("/dev/null");
    ASSERT_TRUE(nowhere);
    engine::Trace::attach(*nowhere);
    sound.playMusic("music");
    std::vector<float> speakers(735);  // a 60th of a second of audio
    const char* heard[] = {"click", "pickup", "clap", "success"};
    int frame = 0;
    std::size_t steady = allocationsOfSteadyFrames([&] {
        sound.play(heard[frame++ % 4]);
        world_.frame(1.0f / 60);
        mixer.mix(speakers.data(), static_cast<int>(speakers.size()));
        context_->bind();
        renderer_->draw(world_);
    });
    engine::Trace::detach();
    engine::Assets::setRoot("assets");
    EXPECT_TRUE(mixer.musicPlaying());
    EXPECT_GT(mixer.voicesPlaying(), 1);
    EXPECT_EQ(steady, 0u);
}

}  // namespace
