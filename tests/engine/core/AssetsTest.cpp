// Asset paths from data files stay inside the asset folder.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"

using engine::Assets;

TEST(AssetsTest, PathsThatLeaveTheFolderAreRefused) {
    Assets::setRoot("/data/assets");
    EXPECT_EQ(Assets::resolve("scenes/build.json").value(), "/data/assets/scenes/build.json");
    for (const char* bad : {"", "/etc/passwd", "../secret", "scenes/../../x", "a\\b", ".."})
        EXPECT_FALSE(Assets::resolve(bad).has_value()) << bad;
    // Two dots that merely begin a longer name are no step up, so "..x" has to pass while a whole
    // ".." segment is refused.
    EXPECT_TRUE(Assets::resolve("scenes/..x/file").has_value());
    // The root is static and outlives this test; without this, later tests would resolve against
    // /data/assets.
    Assets::setRoot("assets");
}
