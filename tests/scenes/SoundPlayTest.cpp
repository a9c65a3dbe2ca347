// The sounds of whole headless plays of the four level kinds, won and lost, read from the
// trace: each sound at the moment of what it belongs to (the tap that starts a level, a seat
// chosen, a verdict, a door or a bin, clapping and anger, food picked up and set down, spilt
// bags, confetti, the stings with their panels, the music from launch); the events of the plays
// are the same with the sound muted, when nothing plays and nothing vibrates; and the mute
// button's choice lasts over a relaunch. A cupboard tapped open creaks.
#include "tests/scenes/ProgramRun.h"

#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Play {
    int level;
    const char* outcome;
    const char* kind;
};
constexpr Play kPlays[] = {{1, "win", "boarding"}, {1, "lose", "boarding"}, {2, "win", "meal"}, {2, "lose", "meal"},
                           {3, "win", "tray"},     {3, "lose", "tray"},     {4, "win", "bins"}, {4, "lose", "bins"}};

std::string playArguments(const Play& play, const std::string& dataDir) {
    return "--headless --data-dir " + dataDir + " --level " + std::to_string(play.level) + " --autoplay " +
           play.outcome + " --levels 1 --seed 5 --trace -";
}

ProgramRun playLevel(const Play& play, bool muted) {
    std::string dir = freshFolder(std::string(play.kind) + "-" + play.outcome + (muted ? "-muted" : ""));
    if (muted) std::ofstream(dir + "/settings.json") << R"({"Muted": 1})";
    return runProgram(playArguments(play, dir));
}

int frameOf(const nlohmann::json& line) { return line["frame"].get<int>(); }

std::vector<const nlohmann::json*> sounds(const ProgramRun& run, const std::string& name) {
    std::vector<const nlohmann::json*> out;
    for (const auto& line : run.trace)
        if (line.value("event", "") == "sound" && line.value("name", "") == name) out.push_back(&line);
    return out;
}

// Whether `name` sounds in the frame of `line` or the next one (an animator takes a trigger set
// after it ran in the frame that follows).
bool soundsWith(const ProgramRun& run, const std::string& name, const nlohmann::json& line) {
    for (const auto* s : sounds(run, name))
        if (frameOf(*s) == frameOf(line) || frameOf(*s) == frameOf(line) + 1) return true;
    return false;
}

// The sound each animator trigger of a play is heard with, by trigger and animated object.
struct TriggerSound {
    const char* trigger;
    const char* path;  // a pattern of the animated object's path
    const char* sound;
};
constexpr TriggerSound kTriggerSounds[] = {{"DoorOpen", "/CabinDoor/.*", "door_open"},
                                           {"DoorOpen", "/Bins/.*/Door", "bin_open"},
                                           {"DoorClose", "/Bins/.*/Door", "bin_close"},
                                           {"Destroy", "/Attendant/Hands/HandR", "seat"},
                                           {"True", "/Attendant/Hands/HandL", "right"},
                                           {"False", "/Attendant/Hands/HandL", "wrong"},
                                           {"Clap", ".*/Model", "clap"},
                                           {"Angry", ".*/Model", "angry"},
                                           {"Angry1", ".*/Model", "angry"},
                                           {"Angry2", ".*/Model", "angry"},
                                           {"Success", "/Crew", "clap"},
                                           {"Fail", "/Crew", "wrong"}};

// The play's events but what the mute silences: sounds and haptics.
std::vector<nlohmann::json> unmutable(const ProgramRun& run) {
    std::vector<nlohmann::json> out;
    for (const auto& line : run.trace)
        if (line.value("event", "") != "sound" && line.value("event", "") != "haptic") out.push_back(line);
    return out;
}

}  // namespace

TEST(SoundPlayTest, EverySoundOfAWholePlayComesWithWhatItBelongsTo) {
    for (const Play& play : kPlays) {
        SCOPED_TRACE(std::string(play.kind) + " " + play.outcome);
        ProgramRun run = playLevel(play, false);
        ASSERT_EQ(run.status, 0) << run.errors;

        auto music = sounds(run, "music");
        ASSERT_EQ(music.size(), 1u) << "the music starts once, at launch, and goes on";
        EXPECT_EQ(frameOf(*music[0]), 0);
        const auto* start = run.find("level_event", {{"name", "LevelStart"}});
        ASSERT_TRUE(start);
        EXPECT_TRUE(soundsWith(run, "click", *start)) << "the tap on the start button is a button press";

        const bool won = std::string(play.outcome) == "win";
        const auto* panel = run.find("panel");
        ASSERT_TRUE(panel);
        EXPECT_TRUE(soundsWith(run, won ? "success" : "fail", *panel)) << "the sting opens with its panel";
        EXPECT_TRUE(sounds(run, won ? "fail" : "success").empty());
        EXPECT_EQ(sounds(run, "confetti").size(), won ? 1u : 0u);

        for (const TriggerSound& expected : kTriggerSounds)
            for (const auto& line : run.trace)
                if (line.value("event", "") == "anim" && line.value("trigger", "") == expected.trigger &&
                    std::regex_match(line["path"].get<std::string>(), std::regex(expected.path))) {
                    EXPECT_TRUE(soundsWith(run, expected.sound, line)) << expected.sound << " with " << line.dump();
                }
        for (const auto& line : run.trace)
            if (line.value("event", "") == "bin_spill") {
                EXPECT_TRUE(soundsWith(run, "spill", line)) << line.dump();
            }
        // Food picked up and set down: one pickup and one drop for every piece a finger took.
        std::size_t grabs = run.count("anim", {{"state", "HandGrab"}}) + run.count("anim", {{"state", "Hand"}});
        if (std::string(play.kind) == "meal" || std::string(play.kind) == "tray") {
            EXPECT_GE(sounds(run, "pickup").size(), 3u);
            EXPECT_EQ(sounds(run, "pickup").size(), sounds(run, "drop").size());
            EXPECT_EQ(sounds(run, "pickup").size(), grabs);
        } else {
            EXPECT_TRUE(sounds(run, "pickup").empty());
        }
    }
}

TEST(SoundPlayTest, MutedNothingPlaysNothingVibratesAndEveryOtherEventOfThePlayIsTheSame) {
    for (const Play& play : kPlays) {
        SCOPED_TRACE(std::string(play.kind) + " " + play.outcome);
        ProgramRun heard = playLevel(play, false);
        ProgramRun muted = playLevel(play, true);
        ASSERT_EQ(heard.status, 0) << heard.errors;
        ASSERT_EQ(muted.status, 0) << muted.errors;
        EXPECT_EQ(muted.count("sound"), 0u);
        EXPECT_GT(heard.count("sound"), 5u);
        EXPECT_EQ(muted.count("haptic"), 0u);
        EXPECT_GT(heard.count("haptic"), 2u);
        EXPECT_EQ(unmutable(heard), unmutable(muted));
    }
}

TEST(SoundPlayTest, TheMuteButtonsChoiceLastsOverARelaunchUntilItIsTappedAgain) {
    std::string dir = freshFolder("player");
    std::string script = dir + "/mute.txt";
    std::ofstream(script) << "at 2.5 tap-object /HUD/MuteButton\n";
    ProgramRun first = runProgram("--headless --data-dir " + dir + " --seed 5 --max-seconds 4 --script " + script +
                                  " --trace -");
    ASSERT_EQ(first.status, 0) << first.errors;
    const auto* stored = first.find("settings_write", {{"key", "Muted"}});
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["value"], 1);
    EXPECT_FALSE(first.find("level_event")) << "the tap on the mute button does not start the level";
    // The button's own click is the last thing heard.
    for (const auto& line : first.trace)
        if (line.value("event", "") == "sound" && line["name"] != "click") {
            EXPECT_LT(frameOf(line), frameOf(*stored)) << line.dump();
        }
    EXPECT_EQ(frameOf(*sounds(first, "click").back()), frameOf(*stored));

    ProgramRun relaunched = runProgram(playArguments({1, "win", "boarding"}, dir));
    ASSERT_EQ(relaunched.status, 0) << relaunched.errors;
    ASSERT_TRUE(relaunched.find("panel", {{"name", "success"}}));
    EXPECT_EQ(relaunched.count("sound"), 0u) << "a whole level played muted, music included";

    ProgramRun unmuted = runProgram("--headless --data-dir " + dir + " --seed 5 --max-seconds 4 --script " + script +
                                    " --trace -");
    const auto* back = unmuted.find("settings_write", {{"key", "Muted"}});
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)["value"], 0);
    ASSERT_EQ(sounds(unmuted, "music").size(), 1u);
    EXPECT_EQ(frameOf(*sounds(unmuted, "music")[0]), frameOf(*back)) << "the music comes back with the unmute";
}

TEST(SoundPlayTest, AKitchenCupboardTappedOpenCreaksAsItSwings) {
    std::string dir = freshFolder("cupboard");
    std::ofstream(dir + "/cupboard.txt") << "at 2.5 tap-object /HUD/FullscreenButton\n"
                                            "at 4 tap-object /Galley/Cupboards/Cupboard1\n";
    ProgramRun run = runProgram("--headless --data-dir " + dir + " --level 2 --seed 5 --max-seconds 5 --script " + dir +
                                "/cupboard.txt --trace -");
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto* tap = run.find("tap", {{"path", "/Galley/Cupboards/Cupboard1"}});
    ASSERT_TRUE(tap);
    ASSERT_EQ(sounds(run, "cupboard").size(), 1u);
    EXPECT_EQ(frameOf(*sounds(run, "cupboard")[0]), frameOf(*tap));
}
