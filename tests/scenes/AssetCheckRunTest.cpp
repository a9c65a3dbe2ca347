// skyhost --check on copies of the asset folder with broken files: every broken file is listed
// with the loader's message and the run ends with status 1. (The shipped folder is checked by
// the shipped_assets_load test.)
#include "tests/scenes/ProgramRun.h"

#include <fstream>

namespace {

std::string copyOfAssets(const std::string& name) {
    std::string assets = freshFolder(name);
    std::filesystem::copy(SKYHOST_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
    return assets;
}

}  // namespace

TEST(AssetCheckRunTest, EveryBrokenFileIsListedWithEachOfItsMistakes) {
    std::string assets = copyOfAssets("two-broken");
    std::ofstream(assets + "/scenes/TrayService.json") << R"({"objects": [
        {"name": "Cabin", "components": [{"type": "NoSuchThing"}]},
        {"name": "Galley", "components": [{"type": "Shape", "kind": "Blob", "size": [1, 2]}]}]})";
    std::ofstream(assets + "/templates/kitchenCupboard.json") << R"({"name": "Cupboard", "layer": "five"})";

    ProgramRun run = runProgram("--check --assets " + assets);
    EXPECT_EQ(run.status, 1);
    for (const char* mistake : {"scenes/TrayService.json: /Cabin: unknown component type \"NoSuchThing\"",
                                "scenes/TrayService.json: /Galley: Shape.kind: expected one of Box, RoundedBox",
                                "scenes/TrayService.json: /Galley: Shape.size: expected [x, y, z], got [1, 2]"})
        EXPECT_NE(run.errors.find(mistake), std::string::npos) << mistake << " not in:\n" << run.errors;
    EXPECT_NE(run.errors.find("templates/kitchenCupboard.json: /Cupboard: layer"), std::string::npos) << run.errors;
    // Files that do not place the broken template are not listed.
    for (const char* healthy : {"scenes/Boot.json", "templates/seat.json"})
        EXPECT_EQ(run.errors.find(healthy), std::string::npos) << healthy << ": " << run.errors;
}

TEST(AssetCheckRunTest, ABrokenBuildListIsListedAndTheSceneFilesAreStillChecked) {
    std::string assets = copyOfAssets("broken-list");
    std::ofstream(assets + "/scenes/build.json") << R"({"scenes": ["Boot", "Boarding", "Lounge"]})";
    std::ofstream(assets + "/scenes/Boot.json") << R"({"objects": [{"name": "Splash", "active": 1}]})";

    ProgramRun run = runProgram("--check --assets " + assets);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("scenes/build.json: scenes[2]: \"Lounge\""), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("scenes/Boot.json: /Splash: active"), std::string::npos) << run.errors;
}
