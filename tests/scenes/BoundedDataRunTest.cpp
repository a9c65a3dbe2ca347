// Data edits that once hung the program or overflowed its stack, each on a copy of the shipped
// assets: the program ends with status 1 (never a signal, never a hang) and a message naming
// the file and the place in it, showing only the start of any bad value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/kit/LevelCycle.h"
#include "tests/kit/OversizedJson.h"
#include "tests/scenes/ProgramRun.h"

using testkit::childChain;
using testkit::nestedLists;
using testkit::numberList;

namespace {

const std::string kShipped = SKYHOST_SOURCE_DIR "/assets";

// One asset file of the copy, with the first `find` in its text replaced.
struct Edit {
    std::string what;
    std::string file;  // "scenes/Boarding.json"
    std::string find;
    std::string replaceWith;
    std::vector<std::string> says;  // every one must be in the program's errors
};

}  // namespace

TEST(BoundedDataRunTest, EachEditEndsTheRunWithStatusOneAndAMessageNamingItsPlace) {
    const std::string sceneStart = "{\n  \"objects\": [\n";
    std::string levelScenes;  // the build list after its boot scene: `, "Boarding", ...`
    for (std::size_t i = 1; i < testkit::buildScenes().size(); ++i)
        levelScenes += ", \"" + testkit::buildScenes()[i] + "\"";
    const std::vector<Edit> edits = {
        {"a child chain 8,000 deep",
         "scenes/Boarding.json",
         sceneStart,
         sceneStart + childChain(8000) + ",\n",
         {"scenes/Boarding.json: line 3, column", "nest deeper than 200 levels"}},
        {"a child chain deeper than objects may nest",
         "scenes/Boarding.json",
         sceneStart,
         sceneStart + childChain(60) + ",\n",
         {"scenes/Boarding.json: /A/A/A", "children", "deeper than 50 levels"}},
        {"a field holding lists 48,000 deep",
         "scenes/Boarding.json",
         R"("_tickets": [)",
         R"("_tickets": [)" + nestedLists(48000) + ", ",
         {"scenes/Boarding.json: line", "nest deeper than 200 levels"}},
        {"a long list for a whole number",
         "scenes/Boarding.json",
         sceneStart,
         sceneStart + R"({"name": "Long", "components": [{"type": "Camera", "priority": )" + numberList(100000) +
             "}]},\n",
         {"scenes/Boarding.json: /Long", "Camera.priority", "got [0, 1, 2"}},
        {"a build list holding only the boot scene",
         "scenes/build.json",
         levelScenes,
         "",
         {"scenes/build.json: scenes: only the boot scene is listed"}},
        {"an animator state with speed 1e30",
         "anim/door.json",
         R"({"name": "Closed",)",
         R"({"name": "Closed", "speed": 1e30,)",
         {"Animator.controller", "anim/door.json: states[0]: speed must be from 0 to 100, not 1e+30"}},
        {"a looping clip 1e-30 s long",
         "anim/passenger_idle.json",
         R"("length": 2,)",
         R"("length": 1e-30,)",
         {"Animator.controller", "anim/passenger_idle.json: the clip: length must be from 0.01 to 600, not 1e-30"}},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        std::string assets = freshFolder("assets");
        std::filesystem::copy(kShipped, assets, std::filesystem::copy_options::recursive);
        std::string text = testkit::fileText(assets + "/" + edit.file);
        std::size_t at = text.find(edit.find);
        ASSERT_NE(at, std::string::npos) << edit.file << " no longer holds " << edit.find;
        text.replace(at, edit.find.size(), edit.replaceWith);
        std::ofstream(assets + "/" + edit.file, std::ios::trunc) << text;

        ProgramRun run = runProgram("--headless --max-seconds 60 --assets " + assets + " --level 1 --data-dir " +
                                    freshFolder("data"));
        EXPECT_EQ(run.status, 1) << "(-1: ended by a signal)\n" << run.errors;
        for (const std::string& part : edit.says)
            EXPECT_NE(run.errors.find(part), std::string::npos) << "\"" << part << "\" not in:\n" << run.errors;
        EXPECT_LT(run.errors.size(), 2000u) << "a message shows only the start of a bad value";
    }
}
