// The boarding level's tap reader on its own: the gate, what counts as one press, what a tap
// may land on, and one choice per open gate. Targets are test bells that count their taps.
#include "tests/game/BoardingTestKit.h"

#include "game/boarding/IInterectable.h"
#include "game/boarding/InputManager.h"

using namespace engine;

namespace {

class Bell : public Component, public IInterectable {
    ENGINE_COMPONENT(Bell)
public:
    int rings = 0;
    void Interect() override { ++rings; }
};

// A camera looking down +Z at two bells on the tap layer (8), a box on the tap layer that
// nothing reacts to, and a bell on layer 0, outside the tap layers.
constexpr const char* kBells = R"({"objects": [
  {"name": "Camera", "position": [0, 1, -6], "components": [{"type": "Camera"}]},
  {"name": "Input", "components": [{"type": "InputManager", "_layerMask": 256}]},
  {"name": "Left", "layer": 8, "position": [-1, 1, 0], "components": [{"type": "BoxCollider"}]},
  {"name": "Right", "layer": 8, "position": [1, 1, 0], "components": [{"type": "BoxCollider"}]},
  {"name": "Crate", "layer": 8, "position": [0, 2.5, 0], "components": [{"type": "BoxCollider"}]},
  {"name": "Untappable", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider"}]}
]})";

class BoardingInputTest : public BoardingTest {
protected:
    void SetUp() override {
        load(kBells);
        input = InputManager::Instance();
        left = &at("/Left").addComponent<Bell>();
        right = &at("/Right").addComponent<Bell>();
        untappable = &at("/Untappable").addComponent<Bell>();
    }
    // The gate opens (or closes) and the reader sees it for one frame.
    void setGate(bool open) {
        input->isActive = open;
        run(kStep);
    }
    Vec2 pointOf(const char* path) { return *screenPointOf(at(path).transform().position()); }

    InputManager* input = nullptr;
    Bell* left = nullptr;
    Bell* right = nullptr;
    Bell* untappable = nullptr;
};

}  // namespace

TEST_F(BoardingInputTest, TheGateIsClosedOnceTheReaderHasStarted) {
    ASSERT_TRUE(input);
    EXPECT_FALSE(input->isActive);
    tapAt(pointOf("/Left"));
    EXPECT_EQ(left->rings, 0);
}

TEST_F(BoardingInputTest, TapsWhileTheGateIsClosedAreDroppedAndNotReplayedWhenItOpens) {
    tapAt(pointOf("/Left"));
    // A press made while closed and still held when the gate opens is not a tap either.
    world->pointer().mousePress(pointOf("/Left"));
    run(kStep);
    setGate(true);
    run(0.5);
    world->pointer().mouseRelease();
    run(kStep);
    EXPECT_EQ(left->rings, 0);

    tapAt(pointOf("/Left"));
    EXPECT_EQ(left->rings, 1);
}

TEST_F(BoardingInputTest, APressSeenAsMouseAndAsABeganTouchInOneFrameIsOnePress) {
    struct Case {
        const char* name;
        bool mouse, touch;
    };
    const Case cases[] = {{"mouse", true, false}, {"touch", false, true}, {"mouse and touch", true, true}};
    for (const Case& c : cases) {
        setGate(false);
        setGate(true);
        left->rings = 0;
        Vec2 point = pointOf("/Left");
        if (c.mouse) world->pointer().mousePress(point);
        if (c.touch) world->pointer().touchBegin(1, point);
        run(kStep);
        world->pointer().mouseRelease();
        world->pointer().touchEnd(1);
        run(0.2);
        EXPECT_EQ(left->rings, 1) << c.name;
    }
}

TEST_F(BoardingInputTest, TapsOnEmptySpaceOnAnObjectThatDoesNotReactOrOutsideTheTapLayersDoNothing) {
    setGate(true);
    const char* places[] = {"/Crate", "/Untappable"};
    for (const char* place : places) tapAt(pointOf(place));
    tapAt({5, 5});  // the corner of the screen: the ray meets nothing
    EXPECT_EQ(untappable->rings, 0);
    EXPECT_EQ(left->rings + right->rings, 0);
    // Nothing was chosen, so the gate still takes a choice.
    tapAt(pointOf("/Right"));
    EXPECT_EQ(right->rings, 1);
}

TEST_F(BoardingInputTest, AnOpenGateTakesOneChoiceAndTheNextOpeningTakesAnother) {
    setGate(true);
    tapAt(pointOf("/Left"));
    tapAt(pointOf("/Right"));
    tapAt(pointOf("/Left"));
    EXPECT_EQ(left->rings, 1);
    EXPECT_EQ(right->rings, 0);

    setGate(false);
    setGate(true);
    tapAt(pointOf("/Right"));
    EXPECT_EQ(right->rings, 1);
    EXPECT_EQ(left->rings, 1);
}
