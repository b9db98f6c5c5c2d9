// Shader description files: pairs of stage and file words become stage file paths.
#include "Graphics/ShaderDescription.h"

#include <gtest/gtest.h>

using KestrinEngine::Graphics::ReadShaderTextFile;
using KestrinEngine::Graphics::ShaderDescription;

TEST(ShaderDescription, ParsesPairsIntoStagePaths)
{
    struct Case {
        const char* text;
        const char* vertex;
        const char* fragment;
        const char* geometry;
    };
    // A file word becomes Resources/Shaders/, the stage word as folder, the word itself and the
    // stage's extension. An empty string in a row means that the path must stay empty.
    const Case cases[] = {
        {"vertex a\nfragment b\n", "Resources/Shaders/vertex/a.vert", "Resources/Shaders/fragment/b.frag", ""},
        // The last pair counts without a final line break.
        {"vertex a\nfragment b", "Resources/Shaders/vertex/a.vert", "Resources/Shaders/fragment/b.frag", ""},
        {"vertex a fragment b geometry rope", "Resources/Shaders/vertex/a.vert", "Resources/Shaders/fragment/b.frag",
         "Resources/Shaders/geometry/rope.geom"},
        {"  \t\r\nvertex\n\n a \r\n fragment\tb\r\n", "Resources/Shaders/vertex/a.vert",
         "Resources/Shaders/fragment/b.frag", ""},
        // Stage words are exact; other pairs are read and ignored.
        {"Vertex a fragment b", "", "Resources/Shaders/fragment/b.frag", ""},
        {"tessellation t vertex a", "Resources/Shaders/vertex/a.vert", "", ""},
        // A later pair replaces an earlier one.
        {"vertex a vertex c fragment b", "Resources/Shaders/vertex/c.vert", "Resources/Shaders/fragment/b.frag", ""},
        // A lone word at the end has no file word and is dropped.
        {"vertex a fragment", "Resources/Shaders/vertex/a.vert", "", ""},
        {"", "", "", ""},
        {"vertex sub\\dir", "Resources/Shaders/vertex/sub/dir.vert", "", ""},
    };
    for (const auto& c : cases) {
        // Each row needs a new description, because Parse leaves paths alone that its text does
        // not name. With a shared one, the vertex path of one row would show up in the next.
        ShaderDescription description;
        description.Parse(c.text);
        EXPECT_EQ(description.vertexPath, c.vertex) << '"' << c.text << '"';
        EXPECT_EQ(description.fragmentPath, c.fragment) << '"' << c.text << '"';
        EXPECT_EQ(description.geometryPath, c.geometry) << '"' << c.text << '"';
    }
}

TEST(ShaderDescription, ParsingKeepsPathsThatTheTextDoesNotName)
{
    ShaderDescription description;
    description.vertexPath = "old.vert";
    description.geometryPath = "old.geom";
    // Names just the fragment stage, so the other two must keep their old values. Whoever parses a
    // second text into the same description gets a mix of both.
    description.Parse("fragment b");
    EXPECT_EQ(description.vertexPath, "old.vert");
    EXPECT_EQ(description.fragmentPath, "Resources/Shaders/fragment/b.frag");
    EXPECT_EQ(description.geometryPath, "old.geom");
}

TEST(ShaderDescription, MissingOrEscapingDescriptionLeavesPathsAlone)
{
    // One name without a file, one that climbs out with "..", and one absolute path. Each must
    // give false and leave the description as it was, so a caller can keep using the earlier
    // paths.
    for (const char* name : {"no such shader", "../../etc/passwd", "/etc/hostname"}) {
        ShaderDescription description;
        description.vertexPath = "kept";
        EXPECT_FALSE(description.ReadFile(name)) << name;
        EXPECT_EQ(description.vertexPath, "kept") << name;
    }
}

TEST(ShaderDescription, StageFilesOutsideTheResourceFoldersAreRefused)
{
    // Starts with text in it, so that the empty check below proves that a refusal clears the
    // output. A caller must not expect its old content to survive a failed read.
    std::string text = "unchanged";
    // The path begins in the vertex folder and ends in .vert, but its three ".." cancel vertex,
    // Shaders and Resources. What remains is etc/hostname.vert, next to the Resources folder.
    EXPECT_FALSE(ReadShaderTextFile("Resources/Shaders/vertex/../../../etc/hostname.vert", text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(ReadShaderTextFile("/etc/hostname", text));
}
