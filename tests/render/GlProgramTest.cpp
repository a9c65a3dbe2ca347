// Shader programs: a program that builds is usable, and one that does not stops the process with
// the part that failed (the vertex or fragment shader's compile, or the link) and the driver's log.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless/OffscreenContext.h"
#include "render/GlProgram.h"

namespace {

const char* kVertex = R"(
in vec3 aPosition;
out vec3 vColor;
void main() { vColor = aPosition; gl_Position = vec4(aPosition, 1.0); }
)";
const char* kFragment = R"(
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";
// Reads a varying the vertex shader does not write: each compiles, the pair does not link.
const char* kUnmatchedFragment = R"(
precision mediump float;
in vec2 vNotWritten;
out vec4 fragColor;
void main() { fragColor = vec4(vNotWritten, 0.0, 1.0); }
)";
const char* kBroken = "void main() { this is not GLSL; }\n";

class GlProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        context_ = platform::OffscreenContext::create(16, 16, 0, error);
        if (!context_) GTEST_SKIP() << "no offscreen GL here: " << error;
    }
    std::unique_ptr<platform::OffscreenContext> context_;
};

TEST_F(GlProgramTest, AProgramThatBuildsIsLinked) {
    render::GlProgram program("test", kVertex, kFragment);
    EXPECT_NE(program.id(), 0u);
    GLint linked = 0;
    glGetProgramiv(program.id(), GL_LINK_STATUS, &linked);
    EXPECT_TRUE(linked);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

using GlProgramDeathTest = GlProgramTest;

TEST_F(GlProgramDeathTest, AFailedBuildNamesWhatFailed) {
    struct Case {
        const char* what;
        const char* vertex;
        const char* fragment;
        const char* message;
    };
    const Case cases[] = {
        {"a broken vertex shader", kBroken, kFragment, "the test shader failed to compile \\(vertex\\)"},
        {"a broken fragment shader", kVertex, kBroken, "the test shader failed to compile \\(fragment\\)"},
        {"shaders that compile but do not match", kVertex, kUnmatchedFragment, "the test shader failed to link"},
    };
    // The GL driver runs threads of its own: the child process starts afresh rather than forked.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DEATH(render::GlProgram("test", c.vertex, c.fragment), c.message);
    }
}

}  // namespace
