// Shaders compile and link from their description files and report every failure with the stage's own log.
#include "Graphics/Shader.h"

#include "Core/ScopedMessageSink.h"

#include "support/GLTestContext.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>

using KestrinEngine::Graphics::ReadShaderTextFile;
using KestrinEngine::Graphics::Shader;
using KestrinTest::ScopedWorkingDirectory;
using KestrinTest::TemporaryFolder;

namespace {

// The smallest pair that links: the fragment stage reads no input, so nothing has to match an
// output of the vertex stage.
constexpr const char* GoodVertex = "#version 410 core\nlayout(location = 0) in vec3 position;\n"
                                   "void main() { gl_Position = vec4(position, 1.0); }\n";
constexpr const char* GoodFragment = "#version 410 core\nout vec4 colour;\nvoid main() { colour = vec4(1.0); }\n";
// The undeclared name is what the compile log is later searched for, so it must not occur in the
// other sources or in a heading.
constexpr const char* BrokenFragment =
    "#version 410 core\nout vec4 colour;\nvoid main() { colour = undeclaredThing; }\n";

class ShaderTest : public KestrinTest::GLTestContext {
protected:
    // Loads a shader and returns what it printed.
    static std::string LoadPrinting(Shader& shader)
    {
        // The sink has to exist before Load, as it collects what is printed during its lifetime.
        KestrinEngine::ScopedMessageSink streams;
        shader.Load();
        return streams.TakeOutput();
    }

    // Counts the stages still attached after Load, whether or not they compiled: a geometry stage
    // whose file is absent counts too. The start value 0 stands if the query fails and writes
    // nothing.
    static GLint AttachedStages(const Shader& shader)
    {
        GLint count = 0;
        glGetProgramiv(shader.GetProgram(), GL_ATTACHED_SHADERS, &count);
        return count;
    }

    static bool Linked(const Shader& shader)
    {
        // Starts as GL_FALSE because a failed query leaves the variable untouched; the result is
        // then "not linked" and not a random value.
        GLint linked = GL_FALSE;
        glGetProgramiv(shader.GetProgram(), GL_LINK_STATUS, &linked);
        return linked == GL_TRUE;
    }

    TemporaryFolder folder_;
};

} // namespace

TEST_F(ShaderTest, StandardShadersLinkSilently)
{
    // Shader files are found by paths relative to the working directory, so it must be the source
    // root for as long as the loop loads them.
    ScopedWorkingDirectory inSource(ScopedWorkingDirectory::SourceRoot());
    for (const char* name : {"minimal", "minimalInstanced", "text", "DebugText", "Particle", "Bezier", "SolidColor",
                             "BasicPostProcess", "BloomPostProcess", "BlurPostProcess"}) {
        Shader shader(name, 0);
        EXPECT_EQ(LoadPrinting(shader), "") << name;
        EXPECT_TRUE(shader.IsLoaded()) << name;
        EXPECT_TRUE(Linked(shader)) << name;
        // Bezier has a geometry stage besides the vertex and fragment stages that the others have.
        EXPECT_EQ(AttachedStages(shader), std::string(name) == "Bezier" ? 3 : 2) << name;
    }
}

TEST_F(ShaderTest, StandardShadersDeclareTheUniformsTheEngineSets)
{
    ScopedWorkingDirectory inSource(ScopedWorkingDirectory::SourceRoot());
    const char* postUniforms =
        "sampler2D scene, sampler2D bloomBlur, float exposure, float saturation, float gamma, float fade";
    // Types and names that the sources must declare. The check runs one way: an extra uniform in a
    // shader is not reported, a missing or retyped one is.
    const std::map<std::string, std::string> expected = {
        {"minimal", "mat4 object_to_world_transform, mat4 world_to_screen_transform, vec3 player_world_position, "
                    "vec2 texOffset, int mirrorX, vec2 frameSize, vec4 tint, float time, int paused"},
        {"minimalInstanced", "mat4 world_to_screen_transform, vec3 player_world_position, vec2 frameSize, float time, "
                             "int paused"},
        {"text", "mat4 object_to_world_transform, mat4 world_to_screen_transform, float time, vec4 color"},
        {"DebugText", "mat4 projection, vec4 textColor"},
        {"Particle", "mat4 world_to_screen_transform, vec4 gradient_start_, vec4 gradient_end_"},
        {"Bezier", "mat4 world_to_screen_transform, int detail, float thickness, vec4 tint"},
        {"SolidColor", "mat4 projection, vec4 color"},
        {"BasicPostProcess", postUniforms},
        {"BloomPostProcess", postUniforms},
        {"BlurPostProcess", "int horizontal"},
    };
    // Matches plain declarations of one type and one name. An array or a uniform with an initial
    // value does not match, so such a uniform would count as missing if it were listed.
    const std::regex declaration(R"(uniform\s+(\w+)\s+(\w+)\s*;)");
    const std::regex entry(R"((\w+) (\w+))");
    for (const auto& [name, uniforms] : expected) {
        Shader shader(name.c_str(), 0);
        // Parsing the description is enough to get the paths. The sources are then read as text,
        // so a uniform that the linker drops because no stage uses it still counts as declared.
        shader.ParseShaderFile();
        std::map<std::string, std::string> declared;
        for (const std::string& path : {shader.GetDescription().vertexPath, shader.GetDescription().fragmentPath,
                                        shader.GetDescription().geometryPath}) {
            std::string source;
            // A shader without a geometry stage has an empty path here, which is no error.
            if (path.empty())
                continue;
            ASSERT_TRUE(ReadShaderTextFile(path, source)) << path;
            // Group 2 is the name and group 1 the type. Declarations from all stages go into one
            // map, so a uniform shared by two stages has one entry, with the type from the stage
            // read last.
            for (std::sregex_iterator it(source.begin(), source.end(), declaration), end; it != end; ++it)
                declared[(*it)[2]] = (*it)[1];
        }
        // Looking up a missing name inserts an empty type, so the comparison fails with the
        // uniform's name in the message.
        for (std::sregex_iterator it(uniforms.begin(), uniforms.end(), entry), end; it != end; ++it)
            EXPECT_EQ(declared[(*it)[2]], (*it)[1]) << name << ": uniform " << (*it)[2];
    }
}

TEST_F(ShaderTest, FailingFragmentStagePrintsItsOwnCompileLog)
{
    folder_.Write("Resources/Shaders/broken.shader", "vertex good\nfragment broken\n");
    folder_.Write("Resources/Shaders/vertex/good.vert", GoodVertex);
    folder_.Write("Resources/Shaders/fragment/broken.frag", BrokenFragment);
    // Entered after the files are written; from here the relative shader paths lead into the
    // temporary folder.
    ScopedWorkingDirectory inFolder(folder_.Path());

    Shader shader("broken", 0);
    const std::string printed = LoadPrinting(shader);
    const std::string heading =
        "ERROR::SHADER::FRAGMENT::COMPILATION_FAILED\nOn file: Resources/Shaders/fragment/broken.frag\n";
    const size_t at = printed.find(heading);
    ASSERT_NE(at, std::string::npos) << printed;
    const size_t linking = printed.find("ERROR::SHADER::LINKING_FAILED\nOn shader: broken\n");
    ASSERT_NE(linking, std::string::npos) << printed;
    // The stage's log is what stands between the end of its heading and the linking message.
    // Searching just this part shows that the log follows its own heading.
    const std::string log = printed.substr(at + heading.size(), linking - at - heading.size());
    EXPECT_NE(log.find("undeclaredThing"), std::string::npos) << "the fragment stage's own log: " << log;
    // The vertex stage compiled, so nothing may be reported in its name.
    EXPECT_EQ(printed.find("VERTEX"), std::string::npos) << printed;
    // Loaded means that Load has run, not that the program can be used. The link status has to be
    // asked for separately.
    EXPECT_TRUE(shader.IsLoaded());
    EXPECT_FALSE(Linked(shader));
}

TEST_F(ShaderTest, LastPairCountsWithoutFinalLineBreak)
{
    // No line break after the last word. A reader that stores a pair when it meets the break would
    // lose the fragment stage.
    folder_.Write("Resources/Shaders/tight.shader", "vertex good\nfragment good");
    folder_.Write("Resources/Shaders/vertex/good.vert", GoodVertex);
    folder_.Write("Resources/Shaders/fragment/good.frag", GoodFragment);
    ScopedWorkingDirectory inFolder(folder_.Path());

    Shader shader("tight", 0);
    EXPECT_EQ(LoadPrinting(shader), "");
    EXPECT_EQ(shader.GetDescription().fragmentPath, "Resources/Shaders/fragment/good.frag");
    EXPECT_TRUE(Linked(shader));
    EXPECT_EQ(AttachedStages(shader), 2);
}

TEST_F(ShaderTest, MissingOrEscapingDescriptionReportsEveryStageAndStillCountsAsLoaded)
{
    ScopedWorkingDirectory inFolder(folder_.Path());
    for (const char* name : {"nothing", "../../etc/passwd"}) {
        Shader shader(name, 0);
        const std::string printed = LoadPrinting(shader);
        // With no description read, both paths stay empty, which is why the messages name no file.
        // Each stage still goes through opening and compiling, and linking is tried after that.
        // Other output around these lines is allowed.
        for (const std::string& line : {std::string("vert shader failed to open (location given: )\n"),
                                        std::string("frag shader failed to open (location given: )\n"),
                                        std::string("ERROR::SHADER::VERTEX::COMPILATION_FAILED\nOn file: \n"),
                                        std::string("ERROR::SHADER::FRAGMENT::COMPILATION_FAILED\nOn file: \n"),
                                        "ERROR::SHADER::LINKING_FAILED\nOn shader: " + std::string(name) + "\n"})
            EXPECT_NE(printed.find(line), std::string::npos) << name << ": " << line << " in\n" << printed;
        EXPECT_TRUE(shader.IsLoaded()) << name;
    }
}

TEST_F(ShaderTest, MissingGeometryFileIsReportedAndLinkFails)
{
    // The description names a geometry file that is not written, while the other two stages are
    // complete.
    folder_.Write("Resources/Shaders/rope.shader", "vertex good\nfragment good\ngeometry gone\n");
    folder_.Write("Resources/Shaders/vertex/good.vert", GoodVertex);
    folder_.Write("Resources/Shaders/fragment/good.frag", GoodFragment);
    ScopedWorkingDirectory inFolder(folder_.Path());

    Shader shader("rope", 0);
    const std::string printed = LoadPrinting(shader);
    EXPECT_NE(printed.find("geom shader failed to open\n"), std::string::npos) << printed;
    EXPECT_NE(
        printed.find("ERROR::SHADER::GEOMETRY::COMPILATION_FAILED\nOn file: Resources/Shaders/geometry/gone.geom\n"),
        std::string::npos)
        << printed;
    // The geometry stage is attached although it had no source to compile.
    EXPECT_EQ(AttachedStages(shader), 3);
}

TEST_F(ShaderTest, UseMakesTheProgramCurrentOnlyOnceLoaded)
{
    ScopedWorkingDirectory inSource(ScopedWorkingDirectory::SourceRoot());
    Shader shader("SolidColor", 0);
    // Clears the current program first, so that a Use before Load that does bind something is
    // noticed.
    glUseProgram(0);
    shader.Use();
    // A start value that no query returns as a program, so a query that writes nothing cannot pass
    // for 0.
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);

    LoadPrinting(shader);
    shader.Use();
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, static_cast<GLint>(shader.GetProgram()));
    shader.SetUniform4f("color", glm::vec4(0.25f, 0.5f, 0.75f, 1.0f));
    GLfloat colour[4] = {};
    // Reads the value back from the program object itself. All four components are exact in
    // binary, so the comparison needs no tolerance.
    glGetUniformfv(shader.GetProgram(), shader.GetUniformLocation("color"), colour);
    EXPECT_EQ(glm::vec4(colour[0], colour[1], colour[2], colour[3]), glm::vec4(0.25f, 0.5f, 0.75f, 1.0f));
    // Leaves no program current when the shader goes out of scope.
    glUseProgram(0);
}

TEST_F(ShaderTest, OutOfDateWhenAStageFileIsWrittenAfterTheLoad)
{
    folder_.Write("Resources/Shaders/plain.shader", "vertex good\nfragment good\n");
    folder_.Write("Resources/Shaders/vertex/good.vert", GoodVertex);
    const auto fragment = folder_.Write("Resources/Shaders/fragment/good.frag", GoodFragment);
    ScopedWorkingDirectory inFolder(folder_.Path());

    Shader shader("plain", 0);
    LoadPrinting(shader);
    // Created after the load, so it holds just what the two IsOutOfDate calls print. The first
    // must add nothing, since the final comparison covers the whole text.
    KestrinEngine::ScopedMessageSink streams;
    EXPECT_FALSE(shader.IsOutOfDate());
    // Sets the time forward instead of writing the file again: a rewrite could fall within the
    // file system's time resolution and look no newer than the load.
    std::filesystem::last_write_time(fragment, std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
    EXPECT_TRUE(shader.IsOutOfDate());
    EXPECT_EQ(streams.TakeOutput(), "plain has been updated since load\n");
}
