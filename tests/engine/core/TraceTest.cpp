// Trace lines: stamped with game time and frame, fields in order, strings escaped.
#include <gtest/gtest.h>

#include "engine/core/Trace.h"
#include "engine/core/World.h"

using namespace engine;

TEST(TraceTest, ALineCarriesTimeFrameEventAndFieldsInOrderWithEscapedText) {
    World world;
    world.frame(0.5f);
    TraceCapture capture;
    Trace::emit("text_set", {{"path", "/HUD/Level \"Bar\""}, {"count", 3}, {"score", nullptr}, {"ok", true}});
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              R"({"t":0.5,"frame":1,"event":"text_set","path":"/HUD/Level \"Bar\"","count":3,"score":null,"ok":true})");
}

TEST(TraceTest, NothingIsWrittenWithoutAWriter) {
    World world;
    Trace::emit("log", {{"message", "unseen"}});  // must not crash or write anywhere
    TraceCapture capture;
    EXPECT_TRUE(capture.lines().empty());
}
