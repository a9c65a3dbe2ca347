// The skyhost command line: what to run (window or headless), where data lives, and the
// automation switches. Parsing never exits; a bad argument comes back as an error message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool headless = false;
    bool fullscreen = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    std::optional<std::uint64_t> seed;
    float step = 1.0f / 60.0f;
    std::optional<int> level;
    std::optional<double> maxSeconds;
    std::optional<int> levels;
    std::optional<std::string> trace;  // "-" is standard output
    std::optional<std::string> script;
    std::optional<std::string> record;    // where to write a recording of the session
    std::optional<std::string> autoplay;  // "win" or "lose"
    std::optional<std::string> screenshot;
    std::optional<double> screenshotAt;
    int width = 540;
    int height = 960;
    bool sizeGiven = false;                   // --size was on the command line (a recording brings its own)
    bool stepGiven = false;                   // and --step
    std::optional<int> samples;               // multisampling of the window or the screenshot: 0, 2 or 4
    bool reportFps = false;                   // window only: print the frame rate after frame 660, then end
    bool check = false;                       // --check: load every scene and template, print each error
    std::optional<std::string> dumpScene;     // --dump-scene: a build list scene's name or a file's path
    std::optional<std::string> schemaDir;     // --schema: where to write the scene files' schemas
    std::optional<std::string> referenceDir;  // --reference: where to write the field reference
    bool help = false;

    // Fills `out` from the arguments after the program name; false with `error` set on a bad one.
    static bool parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static const char* usage();
};
