// The haptics of whole headless plays of the four level kinds, won and lost, read from the
// trace: a light impact in the frame of every tap that starts, chooses or opens something and of
// every pick-up, a medium impact in the frame of every dish or tray food set down and every bin
// shut, and success or failure in the frame its result panel opens.
#include "tests/scenes/ProgramRun.h"

#include <string>

namespace {

constexpr int kSuccess = 1, kFailure = 3, kLight = 4, kMedium = 5;

struct Play {
    int level;
    const char* outcome;
    const char* kind;
};
constexpr Play kPlays[] = {{1, "win", "boarding"}, {1, "lose", "boarding"}, {2, "win", "meal"}, {2, "lose", "meal"},
                           {3, "win", "tray"},     {3, "lose", "tray"},     {4, "win", "bins"}, {4, "lose", "bins"}};

ProgramRun play(const Play& p) {
    return runProgram("--headless --data-dir " + freshFolder(std::string("haptic-") + p.kind + "-" + p.outcome) +
                      " --level " + std::to_string(p.level) + " --autoplay " + p.outcome +
                      " --levels 1 --seed 5 --trace -");
}

int frameOf(const nlohmann::json& line) { return line["frame"].get<int>(); }

bool hapticIn(const ProgramRun& run, int kind, int frame) {
    for (const auto& line : run.trace)
        if (line.value("event", "") == "haptic" && line["kind"] == kind && frameOf(line) == frame) return true;
    return false;
}

// Every trace line of `event` whose `field` begins with `prefix` has a haptic of `kind` in its
// frame; how many such lines there were.
std::size_t eachAnswered(const ProgramRun& run, const char* event, const char* field, const std::string& prefix,
                         int kind) {
    std::size_t seen = 0;
    for (const auto& line : run.trace) {
        if (line.value("event", "") != event || !line.contains(field)) continue;
        std::string value = line[field].get<std::string>();
        if (value.rfind(prefix, 0) != 0) continue;
        ++seen;
        EXPECT_TRUE(hapticIn(run, kind, frameOf(line))) << "no haptic " << kind << " with " << line.dump();
    }
    return seen;
}

}  // namespace

TEST(HapticPlayTest, EveryActionOfAWholePlayAnswersInTheHandInItsOwnFrame) {
    for (const Play& p : kPlays) {
        SCOPED_TRACE(std::string(p.kind) + " " + p.outcome);
        ProgramRun run = play(p);
        ASSERT_EQ(run.status, 0) << run.errors;
        std::string kind = p.kind;
        bool won = std::string(p.outcome) == "win";

        const auto* start = run.find("level_event", {{"name", "LevelStart"}});
        ASSERT_TRUE(start);
        EXPECT_TRUE(hapticIn(run, kLight, frameOf(*start))) << "the start tap";
        const auto* panel = run.find("panel");
        ASSERT_TRUE(panel);
        EXPECT_EQ((*panel)["name"], won ? "success" : "fail");
        EXPECT_TRUE(hapticIn(run, won ? kSuccess : kFailure, frameOf(*panel))) << "the result";
        EXPECT_EQ(run.count("haptic", {{"kind", won ? kFailure : kSuccess}}), 0u);

        if (kind == "boarding") {
            EXPECT_GE(eachAnswered(run, "tap", "path", "/Seats/", kLight), 1u) << "seat taps";
        } else if (kind == "meal") {
            EXPECT_GE(eachAnswered(run, "tap", "path", "/Galley/Cupboards/", kLight), 2u) << "cupboard taps";
            EXPECT_EQ(eachAnswered(run, "anim", "path", "/Foods/", kLight), 3u) << "pick-ups";
            EXPECT_EQ(run.count("haptic", {{"kind", kMedium}}), 3u) << "one for each dish set on the tray";
        } else if (kind == "tray") {
            EXPECT_EQ(eachAnswered(run, "anim", "path", "/Attendant/Tray/", kLight), 6u) << "pick-ups";
            // The crew member echoes each delivery's verdict in the frame it is judged.
            std::size_t delivered = 0;
            for (const char* verdict : {"True", "False"})
                for (const auto& line : run.trace)
                    if (line.value("event", "") == "anim" && line.value("path", "") == "/Crew" &&
                        line.value("trigger", "") == verdict) {
                        ++delivered;
                        EXPECT_TRUE(hapticIn(run, kMedium, frameOf(line))) << line.dump();
                    }
            EXPECT_EQ(delivered, 6u) << "deliveries";
            EXPECT_EQ(eachAnswered(run, "anim", "trigger", "DoorClose", kMedium), 1u) << "the open bin shut";
        } else {
            std::size_t shut = eachAnswered(run, "anim", "trigger", "DoorClose", kMedium);
            EXPECT_EQ(shut, won ? 7u : 6u) << "bins shut";
        }
    }
}
