// The sorting of script property type keywords into number, string and bool kinds, and the project paths.
#include "Serialization/SerialObject.h"

#include <gtest/gtest.h>

using KestrinEngine::GameObject;
using KestrinEngine::SerialObject;

namespace {

// A minimal concrete SerialObject: Save and Load do nothing, and the using declaration makes
// ProjectFile callable from the tests.
class KeywordSerializer : public SerialObject {
public:
    KeywordSerializer() : SerialObject(nullptr, "Keywords") { }
    bool Save(const std::string&) override { return true; }
    void Load(const std::string&, const std::string&, GameObject*) override { }
    using SerialObject::ProjectFile;
};

} // namespace

TEST(SerialObject, ClassifiesTypeKeywords)
{
    struct Case {
        const char* keyword;
        bool number;
        bool string;
        bool boolean;
    };
    // Case is ignored, so floaT is a number. Containing "range" is enough for a number, which is
    // why orange counts and rangeTexture is not a string. Other words are stricter: "strings" and
    // " float" match no kind. No row expects more than one kind.
    const Case cases[] = {
        {"float", true, false, false},   {"Integer", true, false, false},     {"NUMBER", true, false, false},
        {"orange", true, false, false},  {"ORANGE", true, false, false},      {"rangeTexture", true, false, false},
        {"Texture", false, true, false}, {"STD::STRING", false, true, false}, {"soundevent", false, true, false},
        {"cog", false, true, false},     {"key", false, true, false},         {"BoolLock", false, false, true},
        {"boolx", false, false, true},   {"lock", false, false, true},        {"strings", false, false, false},
        {"table", false, false, false},  {"vector", false, false, false},     {"", false, false, false},
        {" float", false, false, false}, {"floaT", true, false, false},
    };
    const KeywordSerializer serializer;
    for (const auto& c : cases) {
        // All three questions are asked for each keyword, so a keyword claimed by a second kind
        // fails too.
        EXPECT_EQ(serializer.IsNumberType(c.keyword), c.number) << c.keyword;
        EXPECT_EQ(serializer.IsStringType(c.keyword), c.string) << c.keyword;
        EXPECT_EQ(serializer.IsBoolType(c.keyword), c.boolean) << c.keyword;
    }
}

TEST(SerialObject, StartsClean)
{
    const KeywordSerializer serializer;
    EXPECT_FALSE(serializer.IsDirty());
    EXPECT_EQ(serializer.GetName(), "Keywords");
}

TEST(SerialObject, ProjectFilesStayBelowResources)
{
    struct Case {
        const char* project;
        const char* file;
        const char* expected;
    };
    // A null expected path means refusal. The project may be nested, and its backslashes become
    // slashes, but it may not be empty, absolute or contain "..", even after a valid first part.
    // The file must be a single name, so a/b.kit is refused.
    const Case cases[] = {
        {"Config", "Kits.kit", "Resources/Config/Kits.kit"},
        {"Backups/alice/ConfigVersion1__Dec_Sun20_2_5", "Kits.kit",
         "Resources/Backups/alice/ConfigVersion1__Dec_Sun20_2_5/Kits.kit"},
        {"Backups\\Latest\\alice\\Latest", "Project.proj", "Resources/Backups/Latest/alice/Latest/Project.proj"},
        {"../Config", "Kits.kit", nullptr},
        {"/tmp", "Kits.kit", nullptr},
        {"Backups/../../x", "Kits.kit", nullptr},
        {"", "Kits.kit", nullptr},
        {"Config", "../Kits.kit", nullptr},
        {"Config", "a/b.kit", nullptr},
    };
    // Refusals are reported on standard output, so capturing starts before the first call.
    testing::internal::CaptureStdout();
    for (const auto& c : cases) {
        const auto path = KeywordSerializer::ProjectFile(c.project, c.file);
        if (c.expected == nullptr) {
            EXPECT_FALSE(path.has_value()) << c.project << " " << c.file;
        } else {
            // ASSERT rather than EXPECT, because the next line dereferences the optional.
            ASSERT_TRUE(path.has_value()) << c.project;
            // generic_string uses forward slashes on every platform, so one expected text fits
            // all.
            EXPECT_EQ(path->generic_string(), c.expected);
        }
    }
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("ERROR: Refused the project name \"../Config\""), std::string::npos) << output;
}
