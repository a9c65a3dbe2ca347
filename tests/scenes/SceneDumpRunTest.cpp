// skyhost --dump-scene: a scene of the build list comes out as the loader made it, templates
// placed and overrides applied; the dump is a scene file that loads back to the same dump; a
// name that is no scene and a file that does not load are refused.
#include "tests/scenes/ProgramRun.h"

#include <fstream>

namespace {

using nlohmann::json;

const json* child(const json& object, const std::string& name) {
    const json& list = object.contains("children") ? object["children"] : object["objects"];
    for (const json& c : list)
        if (c["name"] == name) return &c;
    return nullptr;
}

const json* component(const json& object, const std::string& type) {
    for (const json& c : object["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

}  // namespace

TEST(SceneDumpRunTest, ASceneOfTheBuildListComesOutWithItsInstancesExpanded) {
    ProgramRun run = runProgram("--dump-scene Boarding");
    ASSERT_EQ(run.status, 0) << run.errors;
    json dump = json::parse(run.output);
    const json* seats = child(dump, "Seats");
    ASSERT_TRUE(seats);
    const json* seat = child(*seats, "Seat2C");  // a selectableSeat with its own ticket and sign
    ASSERT_TRUE(seat);
    EXPECT_EQ((*seat)["position"], json({0.85, 0, 8}));
    ASSERT_TRUE(component(*seat, "TargetArmChair"));
    EXPECT_EQ((*component(*seat, "TargetArmChair"))["ticketId"], 3);
    const json* sign = child(*seat, "Sign");
    ASSERT_TRUE(sign && child(*sign, "Text"));
    EXPECT_EQ((*component(*child(*sign, "Text"), "WorldText"))["text"], "2C");
}

TEST(SceneDumpRunTest, ADumpIsASceneFileThatLoadsBackToTheSameDump) {
    for (const char* scene : {"Boot", "MealOrdering", "OverheadBins"}) {
        ProgramRun first = runProgram(std::string("--dump-scene ") + scene);
        ASSERT_EQ(first.status, 0) << scene << ": " << first.errors;
        std::string file = freshFolder(std::string("dump-") + scene) + "/" + scene + ".json";
        std::ofstream(file) << first.output;
        ProgramRun again = runProgram("--dump-scene " + file);
        ASSERT_EQ(again.status, 0) << scene << ": " << again.errors;
        EXPECT_EQ(again.output, first.output) << scene;
    }
}

TEST(SceneDumpRunTest, WhatCannotBeDumpedIsRefusedWithAMessage) {
    std::string folder = freshFolder("refused");
    std::ofstream(folder + "/Broken.json") << R"({"objects": [{"name": "Cabin", "components": [{"type": "Seat"}],
                                                  "scale": [1, 2]}]})";
    struct Case {
        std::string scene;
        int status;
        std::string message;
    };
    for (const Case& c : {Case{"Lounge", 2, "\"Lounge\" is neither a scene of scenes/build.json"},
                          Case{folder + "/Broken.json", 1, folder + "/Broken.json: /Cabin: scale"}}) {
        ProgramRun run = runProgram("--dump-scene " + c.scene);
        EXPECT_EQ(run.status, c.status) << c.scene;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_EQ(run.output, "") << c.scene;
    }
}
