// The look components as plain data on the simulated clock: camera shake, confetti and the
// light, with no GL involved.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/look/CameraImpulse.h"
#include "engine/look/Light.h"
#include "engine/look/Outline.h"
#include "engine/look/ParticleBurst.h"

using namespace engine;

namespace {

// Puts look components into a World that moves on only when a test steps it, then reads the
// components' own numbers back. Offsets and particle positions follow from the number of frames
// and the seed, so two runs can be compared for exact equality. Every test builds its own World.
// The order of adding, configuring and activating a component matters, since becoming active can
// already start it.
constexpr float kStep = 1.0f / 60;

TEST(CameraImpulseTest, AShakeStartsAtOnceDiesAwayAndReplaysTheSame) {
    // One whole shake in a World of its own: an idle frame, the impulse, then 40 frames with the
    // offset noted after each. Entry i is therefore the offset i + 1 frames after the impulse.
    auto shake = [](std::vector<Vec3>& offsets) {
        World world;
        auto& impulse = world.createScene("s", 0).createObject("Rig").addComponent<CameraImpulse>();
        world.frame(kStep);
        EXPECT_EQ(impulse.currentOffset(), Vec3{}) << "idle until an impulse";
        impulse.generateImpulse(2);
        for (int i = 0; i < 40; ++i) {
            world.frame(kStep);
            offsets.push_back(impulse.currentOffset());
        }
        return impulse.duration;
    };
    std::vector<Vec3> first, second;
    float duration = shake(first);
    shake(second);
    EXPECT_EQ(first, second);
    float early = 0, late = 0;
    // The peak of six frames is compared, as a single offset may happen to be small in the middle
    // of a swing.
    for (int i = 0; i < 6; ++i) early = std::max(early, first[i].length());
    for (int i = 14; i < 20; ++i) late = std::max(late, first[i].length());
    EXPECT_GT(early, 0.05f);
    EXPECT_LT(late, early / 2);
    // The first entry past the end of the shake: a duration of 0.51 is 30.6 frames, cut to 30, and
    // one more gives entry 31, noted after 32 frames or 0.533 s. The duration must stay under 39
    // frames, or this reads past the 40 entries.
    int settled = static_cast<int>(duration / kStep) + 1;
    EXPECT_EQ(first[settled], Vec3{});
    EXPECT_EQ(first.back(), Vec3{});
}

TEST(CameraImpulseTest, ANewImpulseDuringAShakeNeverWeakensIt) {
    World world;
    auto& impulse = world.createScene("s", 0).createObject("Rig").addComponent<CameraImpulse>();
    impulse.generateImpulse(3);
    world.frame(kStep);
    impulse.generateImpulse(0.1f);
    float strongest = 0;
    for (int i = 0; i < 5; ++i) {
        world.frame(kStep);
        strongest = std::max(strongest, impulse.currentOffset().length());
    }
    EXPECT_GT(strongest, 0.1f * impulse.amplitude * 1.5f);
}

TEST(ParticleBurstTest, TheSameSeedThrowsTheSameConfettiAndAnotherSeedDoesNot) {
    auto throwAt = [](int seed, int frames) {
        World world;
        auto& burst = world.createScene("s", 0).createObject("Confetti").addComponent<ParticleBurst>();
        // The seed is set when the component is already on an active object, and it must still
        // count as long as no frame has run.
        burst.seed = seed;
        for (int i = 0; i < frames; ++i) world.frame(kStep);
        std::vector<Vec3> positions;
        for (std::size_t i = 0; i < burst.particleCount(); ++i) positions.push_back(burst.particle(i).position);
        return positions;
    };
    EXPECT_EQ(throwAt(4, 30), throwAt(4, 30));
    EXPECT_NE(throwAt(4, 30), throwAt(5, 30));
    EXPECT_EQ(throwAt(4, 30).size(), 90u);
}

TEST(ParticleBurstTest, PiecesFlyUpThenFallAndAreGoneAfterTheirLifetime) {
    World world;
    Object& o = world.createScene("s", 0).createObject("Confetti");
    o.transform().setPosition({0, 1, 0});
    o.setActive(false);
    auto& burst = o.addComponent<ParticleBurst>();
    // Cleared while the object is hidden, otherwise showing it would start the burst before play()
    // does.
    burst.playOnEnable = false;
    o.setActive(true);
    EXPECT_FALSE(burst.playing());
    burst.play();
    auto meanHeight = [&] {
        float sum = 0;
        for (std::size_t i = 0; i < burst.particleCount(); ++i) sum += burst.particle(i).position.y;
        return sum / burst.particleCount();
    };
    double start = world.time().time;
    for (int i = 0; i < 18; ++i) world.frame(kStep);
    float rising = meanHeight();
    EXPECT_GT(rising, 1.3f);
    // Now 138 frames or 2.3 s in all, which must be less than the lifetime: with no piece left the
    // mean would be 0 / 0 and the comparison would fail.
    for (int i = 0; i < 120; ++i) world.frame(kStep);
    EXPECT_LT(meanHeight(), rising);
    Particle p = burst.particleAt(0, start + 0.5);
    EXPECT_GT(p.size, 0);
    EXPECT_NE(std::find(burst.colors.begin(), burst.colors.end(), p.color), burst.colors.end());
    while (world.time().time - start < burst.lifetime) world.frame(kStep);
    EXPECT_FALSE(burst.playing());
    EXPECT_EQ(burst.particleCount(), 0u);
}

TEST(ParticleBurstTest, ShowingTheObjectPlaysTheBurst) {
    World world;
    Object& o = world.createScene("s", 0).createObject("Confetti");
    o.setActive(false);
    auto& burst = o.addComponent<ParticleBurst>();
    world.frame(kStep);
    EXPECT_FALSE(burst.playing());
    o.setActive(true);
    // Checked with no frame in between, so setActive() itself has to start the burst.
    EXPECT_TRUE(burst.playing());
}

TEST(LightTest, TheFirstActiveLightIsUsedAndDefaultsStandInForNone) {
    World world;
    Scene& scene = world.createScene("s", 0);
    Lighting defaults = Light::current();
    EXPECT_NEAR(defaults.direction.length(), 1, 1e-4);
    EXPECT_LT(defaults.direction.y, 0) << "the default light comes from above";
    Object& o = scene.createObject("Sun");
    o.transform().lookAt({0, -1, 0});
    auto& light = o.addComponent<Light>();
    light.intensity = 0.9f;
    Lighting lit = Light::current();
    EXPECT_NEAR(lit.direction.y, -1, 1e-4);
    EXPECT_EQ(lit.intensity, 0.9f);
    o.setActive(false);
    EXPECT_EQ(Light::current().intensity, defaults.intensity);
}

TEST(OutlineTest, AnOutlineIsVisibleOnlyWhenActiveEnabledAndNotErased) {
    World world;
    Object& seat = world.createScene("s", 0).createObject("Seat");
    auto& outline = seat.addComponent<Outline>();
    EXPECT_TRUE(outline.visible());
    outline.eraseRenderer = true;
    EXPECT_FALSE(outline.visible());
    outline.eraseRenderer = false;
    seat.setActive(false);
    EXPECT_FALSE(outline.visible());
}

}  // namespace
