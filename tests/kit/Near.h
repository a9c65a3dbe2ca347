// Near-equality of points and directions for the tests: each coordinate within a tolerance,
// with a word of what was compared in the failure message.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Math.h"

namespace testkit {

inline void expectNear(engine::Vec3 actual, engine::Vec3 expected, double tolerance = 1e-4,
                       std::string_view what = {}) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " (x)";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " (y)";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what << " (z)";
}

}  // namespace testkit
