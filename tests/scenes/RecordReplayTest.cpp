// A session recorded with --record replays headless to the same trace: a bot's two levels, a
// session that began from stored progress, and what a replay refuses (options that would make
// it another session, a data folder that already holds settings). A replay never touches the
// player's own folder. A recording that cannot be made or written ends the run with a message.
#include "tests/scenes/ProgramRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The run's trace lines with their frames, as text, for comparing two runs line by line.
std::vector<std::string> lines(const ProgramRun& run) {
    std::vector<std::string> out;
    for (const auto& line : run.trace) out.push_back(line.dump());
    return out;
}

// The player's own data folder points into `home` for the runs made while this lives.
class PlayersFolder {
public:
    explicit PlayersFolder(const std::string& home) : home_(home) { setenv("XDG_DATA_HOME", home.c_str(), 1); }
    ~PlayersFolder() { unsetenv("XDG_DATA_HOME"); }
    bool untouched() const { return std::filesystem::is_empty(home_); }

private:
    std::string home_;
};

}  // namespace

TEST(RecordReplayTest, ABotsTwoLevelsRecordedHeadlessReplayToTheSameTraceWithoutTouchingThePlayersFiles) {
    std::string folder = freshFolder("bot");
    std::string recording = folder + "/session.txt";
    ProgramRun played = runProgram("--headless --data-dir " + folder + "/data --seed 21 --autoplay win --levels 2" +
                                   " --record " + recording + " --trace -");
    ASSERT_EQ(played.status, 0) << played.errors;
    ASSERT_TRUE(played.find("panel")) << "the bot reached a result panel";

    PlayersFolder player(freshFolder("home"));
    ProgramRun replayed = runProgram("--headless --script " + recording + " --trace -");
    ASSERT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(lines(replayed), lines(played));
    EXPECT_TRUE(player.untouched()) << "the replay kept its settings in a folder of its own";
}

TEST(RecordReplayTest, ASessionThatBeganFromStoredProgressReplaysFromThatProgress) {
    std::string folder = freshFolder("progress");
    std::filesystem::create_directories(folder + "/data");
    std::ofstream(folder + "/data/settings.json") << "{\"Level\": 6, \"FTUE1\": 1}\n";
    std::ofstream(folder + "/taps.txt") << "at 2.5 tap-object /HUD/StartButtonGreen\nat 3.5 tap 100 500\n";
    std::string recording = folder + "/session.txt";
    ProgramRun played = runProgram("--headless --data-dir " + folder + "/data --script " + folder + "/taps.txt" +
                                   " --max-seconds 6 --record " + recording + " --trace -");
    ASSERT_EQ(played.status, 0) << played.errors;
    ASSERT_TRUE(played.find("text_set", {{"text", "LEVEL 6"}}));

    PlayersFolder player(freshFolder("home"));
    ProgramRun replayed = runProgram("--headless --script " + recording + " --trace -");
    ASSERT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(lines(replayed), lines(played));
    EXPECT_TRUE(player.untouched());
    // A folder of the tester's choosing works too, as long as it holds no settings yet.
    ProgramRun intoFolder = runProgram("--headless --script " + recording + " --data-dir " + folder +
                                       "/empty --trace -");
    ASSERT_EQ(intoFolder.status, 0) << intoFolder.errors;
    EXPECT_EQ(lines(intoFolder), lines(played));
}

TEST(RecordReplayTest, AReplayRefusesWhatWouldMakeItAnotherSession) {
    std::string folder = freshFolder("refusals");
    std::string recording = folder + "/session.txt";
    ProgramRun played = runProgram("--headless --data-dir " + folder + "/data --max-seconds 1 --record " + recording);
    ASSERT_EQ(played.status, 0) << played.errors;
    std::filesystem::create_directories(folder + "/used");
    std::ofstream(folder + "/used/settings.json") << "{\"Level\": 2}\n";
    struct Case {
        std::string arguments, told;
    };
    const Case table[] = {
        {"--seed 4", "brings its own seed; leave out --seed"},
        {"--size 390x844", "brings its own screen size; leave out --size"},
        {"--step 0.02", "brings its own frame times; leave out --step"},
        {"--level 3", "brings its own stored settings; leave out --level"},
        {"--data-dir " + folder + "/used", "holds settings already"},
    };
    for (const Case& c : table) {
        ProgramRun run = runProgram("--headless --script " + recording + " " + c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.errors.find(c.told), std::string::npos) << c.arguments << ": " << run.errors;
    }
}

TEST(RecordReplayTest, ARecordingThatCannotBeWrittenEndsWithStatusTwoBeforeTheRun) {
    std::string folder = freshFolder("unwritable");
    ProgramRun run = runProgram("--headless --data-dir " + folder + " --max-seconds 1 --trace - --record " + folder +
                                "/no-such-folder/session.txt");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("cannot write the recording to"), std::string::npos) << run.errors;
    EXPECT_FALSE(run.find("scene_activated", {{"index", 1}}));
}

TEST(RecordReplayTest, ARecordingThatCannotBeWrittenInFullEndsWithStatusOneAndSaysWhy) {
    struct Case {
        const char* what;
        std::string arguments;
        std::string shellFirst;
        std::string told;
    };
    std::string folder = freshFolder("cut");
    const std::vector<Case> cases = {
        {"a full disk from the start", "--max-seconds 3 --record /dev/full", "",
         "the recording cannot be written to /dev/full (No space left on device)"},
        // Files may grow to 1 KiB: the recording of two levels is cut in the middle of play.
        {"a disk filling up during play", "--autoplay win --levels 2 --record " + folder + "/session.txt",
         "trap \"\" XFSZ; ulimit -f 2",
         "the recording cannot be written to " + folder + "/session.txt (File too large)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run = runProgram("--headless --data-dir " + freshFolder("data") + " --seed 4 --trace - " +
                                        c.arguments,
                                    "", c.shellFirst);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find(c.told), std::string::npos) << run.errors;
    }
}
