// The `tap` trace line names what the game's input did with the press: a bot's taps through
// all four level kinds name the button, seat, cupboard door, dish, tray piece or bin door they
// acted on, and a tap the game ignores (a seat while the boarding gate is still closed) names
// nothing.
#include "tests/scenes/ProgramRun.h"

#include <fstream>

TEST(TapTraceRunTest, EveryTapOfABotsFourLevelsNamesWhatItActedOn) {
    std::string data = freshFolder("bot");
    ProgramRun run = runProgram("--headless --data-dir " + data + " --seed 5 --autoplay win --levels 4 --trace -");
    ASSERT_EQ(run.status, 0) << run.errors;
    const char* acted[] = {"/HUD/", "/Seats/Seat", "/Galley/Cupboards/", "/Foods/", "/Attendant/Tray/", "/Bins/"};
    std::size_t taps = 0, inWorld = 0;
    for (const auto& line : run.trace) {
        if (line.value("event", "") != "tap") continue;
        ++taps;
        ASSERT_TRUE(line["path"].is_string()) << line.dump();
        std::string path = line["path"];
        bool known = false;
        for (const char* start : acted) known = known || path.rfind(start, 0) == 0;
        EXPECT_TRUE(known) << line.dump();
        inWorld += path.rfind("/HUD/", 0) != 0;
    }
    EXPECT_GE(taps, 12u);
    EXPECT_GE(inWorld, 4u + 3u + 6u + 7u) << "four seats, three dishes, six tray pieces, seven bins";
}

TEST(TapTraceRunTest, ATapOnASeatBeforeTheGateOpensNamesNothing) {
    std::string data = freshFolder("early");
    std::ofstream(data + "/taps.txt") << "at 2.5 tap-object /HUD/StartButtonGreen\nat 6.3 tap-object /Seats/Seat2C\n";
    ProgramRun run = runProgram("--headless --data-dir " + data + " --seed 5 --script " + data + "/taps.txt" +
                                " --max-seconds 7 --trace -");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.count("tap"), 2u);
    EXPECT_TRUE(run.find("tap", {{"path", nullptr}}));
    EXPECT_FALSE(run.find("tap", {{"path", "/Seats/Seat2C"}}));
}
