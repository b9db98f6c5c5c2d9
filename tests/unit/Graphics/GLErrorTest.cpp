// The GL error check names each pending error with the caller's file and line, and is silent otherwise.
#include "Graphics/GLError.h"

#include "Core/ScopedMessageSink.h"

#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <string>

using KestrinEngine::CheckGLError;
using KestrinEngine::GLErrorName;
using KestrinEngine::SourceFileName;

// Checks the two text helpers on their own and then the error check that prints a GL error's name
// with the file and line. The helpers need no GL context, so they are plain tests, while the
// others run on a fixture that provides one. Those raise an error on purpose, capture the output
// and compare it exactly.
TEST(SourceFileName, DropsTheFolders)
{
    EXPECT_STREQ(SourceFileName("/work/src/Graphics/Mesh.cpp"), "Mesh.cpp");
    EXPECT_STREQ(SourceFileName("Mesh.cpp"), "Mesh.cpp");
    EXPECT_STREQ(SourceFileName("C:\\src\\Sprite.cpp"), "Sprite.cpp");
}

TEST(GLErrorName, NamesEveryCode)
{
    struct Case {
        unsigned code;
        const char* name;
    };
    // The last code is not a GL error and stands for any value outside the table.
    const Case cases[] = {
        {GL_INVALID_ENUM, "INVALID_ENUM"},
        {GL_INVALID_VALUE, "INVALID_VALUE"},
        {GL_INVALID_OPERATION, "INVALID_OPERATION"},
        {GL_STACK_OVERFLOW, "STACK_OVERFLOW"},
        {GL_STACK_UNDERFLOW, "STACK_UNDERFLOW"},
        {GL_OUT_OF_MEMORY, "OUT_OF_MEMORY"},
        {GL_INVALID_FRAMEBUFFER_OPERATION, "INVALID_FRAMEBUFFER_OPERATION"},
        {0x1234, "UNKNOWN ERROR"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(GLErrorName(c.code), c.name) << c.code;
}

class GLErrorCheck : public KestrinTest::GLTestContext { };

TEST_F(GLErrorCheck, PrintsNothingWithoutErrors)
{
    KestrinEngine::ScopedMessageSink streams;
    CheckGLError("Quiet.cpp", 1);
    EXPECT_EQ(streams.TakeOutput(), "");
}

TEST_F(GLErrorCheck, PrintsThePendingErrorWithFileAndLineThenDrainsIt)
{
    // 0xFFFF is no GL capability, so this leaves INVALID_ENUM pending.
    glEnable(0xFFFF);
    KestrinEngine::ScopedMessageSink streams;
    CheckGLError("Sprite.cpp", 42);
    // The first call has already taken the error, so this one adds no line with 43.
    CheckGLError("Sprite.cpp", 43);
    EXPECT_EQ(streams.TakeOutput(), "INVALID_ENUM | Sprite.cpp (42)\n");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLErrorCheck, MacroReportsThisFileAndLine)
{
    glEnable(0xFFFF);
    KestrinEngine::ScopedMessageSink streams;
    // The macro must stay on the very next line, or the expected number no longer matches.
    const int line = __LINE__ + 1;
    KESTRIN_CHECK_GL();
    EXPECT_EQ(streams.TakeOutput(), "INVALID_ENUM | GLErrorTest.cpp (" + std::to_string(line) + ")\n");
}
