// What makes sounds play from scene data, on small worlds: a button's click (its canvas's
// sound), an object shown with a sound cue, background music from a cue, an animator entering a
// state with a sound (once, however its clip loops) and a clip event's sound at its time, a body
// let fall, and the mute switch with its look.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/sound/MuteButton.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundCue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "tests/kit/TestFolder.h"

using namespace engine;

namespace {

// Drives buttons, cues, animators and bodies in a small world and listens at the far end, where
// the sound service calls its device. The fixture installs a service over a bank without samples,
// and the components reach it through that installed service. The Ear notes each call with the
// game time, so the tests can check order and moment as well as names. Animation files are written
// to a temporary folder that serves as the asset root for the length of a test.
constexpr float kStep = 1.0f / 64;

struct HeardSound {
    std::string name;
    double time;
};

// Keeps what the service hands the device, with the game time it was asked for.
struct Ear : SoundOutput {
    std::vector<HeardSound> heard;
    void play(const SoundClip& clip) override { heard.push_back({clip.name, world().time().time}); }
    void playMusic(const SoundClip& clip) override { heard.push_back({"music:" + clip.name, world().time().time}); }
    // The time is left at 0 without asking the world: the service stops its device when it is
    // destroyed, and the fixture's world is already gone by then.
    void stopAll() override { heard.push_back({"stop", 0}); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& h : heard) out.push_back(h.name);
        return out;
    }
};

class SoundTriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testkit::freshFolder("assets");
        std::filesystem::create_directories(folder / "anim");
        // Paths such as "anim/idle.json" are looked up under this root, so it must be set before
        // an animator loads its controller. TearDown puts the usual root back for other tests.
        Assets::setRoot(folder.string());
        std::string error;
        bank = SoundBank::parse(R"({"sounds": {
            "click": {"layers": [{"hold": 0.02}]}, "clap": {"layers": [{"hold": 0.02}]},
            "thud": {"layers": [{"hold": 0.02}]}, "fanfare": {"layers": [{"hold": 0.02}]},
            "tune": {"stepSeconds": 0.2, "lines": [{"notes": "C4 E4"}]}}})",
                                false, error);
        ASSERT_TRUE(bank) << error;
        sound = std::make_unique<Sound>(*bank, &ear);
        Sound::install(sound.get());
    }
    void TearDown() override {
        // The installed pointer is not an owner, so it is cleared before the fixture destroys the
        // service it points to.
        Sound::install(nullptr);
        Assets::setRoot("assets");
        std::filesystem::remove_all(folder);
    }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the next line runs. The subfolder must exist already.
    void write(const std::string& path, std::string_view text) { std::ofstream(folder / path) << text; }
    void run(float seconds) {
        // Rounds to whole frames: 0.5 s is 32 steps of 1/64 s. That step is exact in binary, so
        // game time adds up without drift.
        for (int frames = static_cast<int>(seconds / kStep + 0.5f); frames > 0; --frames) world.frame(kStep);
    }

    std::filesystem::path folder;
    std::unique_ptr<SoundBank> bank;
    Ear ear;
    std::unique_ptr<Sound> sound;
    // Declared after the service and the device, so it is destroyed before them and its objects
    // never outlive what they play through.
    World world;
    Scene& scene = world.createScene("cabin", 1);
};

}  // namespace

TEST_F(SoundTriggerTest, AButtonClickPlaysItsCanvasSoundAndASilentCanvasPlaysNone) {
    Object& hud = scene.createObject("HUD");
    hud.addComponent<Canvas>().clickSound = "click";
    Button& start = hud.addChild(Object::create("Start")).addComponent<Button>();
    Object& quiet = scene.createObject("Quiet");
    quiet.addComponent<Canvas>();
    Button& other = quiet.addChild(Object::create("Other")).addComponent<Button>();
    start.click();
    other.click();
    // A button that is not interactable ignores the click, so of the three clicks only the first
    // one sounds.
    start.interactable = false;
    start.click();
    EXPECT_EQ(ear.names(), std::vector<std::string>{"click"});
}

TEST_F(SoundTriggerTest, ACueSoundsEachTimeItsObjectIsShownAndAMusicCueStartsTheMusicOnce) {
    auto panel = Object::create("SuccessPanel");
    // Hidden before the cue is added and before it joins the scene, so the first showing is the
    // one made below.
    panel->setActive(false);
    panel->addComponent<SoundCue>().sound = "fanfare";
    Object& shown = scene.addRoot(std::move(panel));
    // This object is already active when the cue is added, but the cue has no sound yet and stays
    // silent. Turning the object off and on lets it start with its fields set.
    auto& music = scene.createObject("Managers").addComponent<SoundCue>();
    EXPECT_TRUE(ear.heard.empty());
    music.sound = "tune";
    music.music = true;
    music.object().setActive(false);
    music.object().setActive(true);
    shown.setActive(true);
    shown.setActive(false);
    shown.setActive(true);
    EXPECT_EQ(ear.names(), (std::vector<std::string>{"music:tune", "fanfare", "fanfare"}));
}

TEST_F(SoundTriggerTest, AStateSoundPlaysOnEntryOnlyAndAClipEventSoundAtItsTime) {
    write("anim/idle.json", R"({"length": 1, "loop": true})");
    // The clip is a quarter of a second long and loops, so a sound tied to the loop instead of the
    // entry would be heard several times in the second below.
    write("anim/clap.json", R"({"length": 0.25, "loop": true})");
    write("anim/shut.json", R"({"length": 0.5, "events": [{"t": 0.25, "sound": "thud"}]})");
    write("anim/crowd.json", R"({"defaultState": "Idle", "states": [
        {"name": "Idle", "clip": "anim/idle.json"},
        {"name": "Clap", "clip": "anim/clap.json", "sound": "clap"},
        {"name": "Shut", "clip": "anim/shut.json"}],
        "transitions": [{"trigger": "Clap", "to": "Clap"}, {"trigger": "Shut", "to": "Shut"}]})");
    auto& animator = scene.createObject("Crowd").addComponent<Animator>();
    animator.controller = "anim/crowd.json";
    run(0.5f);
    EXPECT_TRUE(ear.heard.empty()) << "the default state has no sound";
    animator.setTrigger("Clap");
    run(1.0f);  // four loops of the clap
    EXPECT_EQ(ear.names(), std::vector<std::string>{"clap"});
    ear.heard.clear();
    double asked = world.time().time;
    animator.setTrigger("Shut");
    run(1.0f);
    ASSERT_EQ(ear.names(), std::vector<std::string>{"thud"});
    // The trigger is taken up in the next frame, so the event is expected one step after its 0.25
    // s. With a step of tolerance either way, it may come from 0.25 to about 0.281 s.
    EXPECT_NEAR(ear.heard[0].time - asked, 0.25 + kStep, kStep + 1e-6);
}

TEST_F(SoundTriggerTest, ABodyLetFallPlaysItsReleaseSoundOnce) {
    auto& bag = scene.createObject("Bag").addComponent<Rigidbody>();
    // Only the change from kinematic to free counts as letting go, so the body has to be held
    // first. The second release below changes nothing and stays silent.
    bag.setKinematic(true);
    bag.releaseSound = "thud";
    bag.setKinematic(false);
    bag.setKinematic(false);
    bag.setKinematic(true);
    EXPECT_EQ(ear.names(), std::vector<std::string>{"thud"});
}

TEST_F(SoundTriggerTest, TheMuteSwitchMutesAndUnmutesAndShowsWhichByItsLook) {
    Object& hud = scene.createObject("HUD");
    hud.addComponent<Canvas>().clickSound = "click";
    Object& mute = hud.addChild(Object::create("MuteButton"));
    Button& button = mute.addComponent<Button>();
    Object& on = mute.addChild(Object::create("SoundOn"));
    Object& off = mute.addChild(Object::create("SoundOff"));
    auto& switcher = mute.addComponent<MuteButton>();
    // Both looks are set before the object is turned off and on, because the switch applies them
    // when it is shown.
    switcher.soundOn = Ref<Object>(&on);
    switcher.soundOff = Ref<Object>(&off);
    mute.setActive(false);
    mute.setActive(true);  // shows the state it finds
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());

    button.click();
    EXPECT_TRUE(sound->muted());
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
    // The click is heard before the stop, so the button plays its sound first and only then does
    // the switch mute the service.
    EXPECT_EQ(ear.names(), (std::vector<std::string>{"click", "stop"}));

    button.click();  // muted: the click itself is silent
    EXPECT_FALSE(sound->muted());
    EXPECT_TRUE(on.activeSelf());
    // The click's sound is asked for while the service is still muted and is dropped. No music was
    // requested earlier, so the unmuting has nothing to start again.
    EXPECT_EQ(ear.names(), (std::vector<std::string>{"click", "stop"}));
}
