// UI text: a changed string writes a `text_set` trace line naming the object's path; setting
// the same string again writes nothing.
#include <gtest/gtest.h>

#include "engine/core/Trace.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using uitest::UiTestScene;

TEST(UiTextTest, SettingADifferentStringTracesItAndTheSameStringDoesNot) {
    UiTestScene ui;
    Object& bar = ui.box(ui.canvas("HUD"), "LevelBar", 0, 0, 400, 100);
    auto& label = ui.box(bar, "Label", 0, 0, 400, 100).addComponent<Text>();
    TraceCapture trace;

    label.setText("LEVEL 12");
    label.setText("LEVEL 12");
    label.setText("LEVEL 13");
    EXPECT_EQ(label.text(), "LEVEL 13");
    auto lines = trace.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"("event":"text_set","path":"/HUD/LevelBar/Label","text":"LEVEL 12")"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find(R"("text":"LEVEL 13")"), std::string::npos) << lines[1];
}
