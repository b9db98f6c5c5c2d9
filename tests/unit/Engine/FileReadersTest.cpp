// Every reader of the program's files, given something that is not a readable file where its file should be:
// a folder, a file whose read fails, a link that loops, and an empty file. Each refuses the first three with
// the file's name and the system's reason, and none of the four stops the program.
//
// "A file whose read fails" is a link to /proc/self/mem, whose first page is never mapped, so reading it fails
// with an I/O error. Taking away the read permission would not do: the tests run as root in CI, and root reads
// any file whatever its permissions.
#include "Components/CreditsSpawner.h"
#include "Core/GameObject.h"
#include "Core/InputManager.h"
#include "Core/ScopedMessageSink.h"
#include "Core/TemplateText.h"
#include "EditorUI/Properties/LuaScriptFunctions.h"
#include "Graphics/Font.h"
#include "Graphics/ShaderDescription.h"
#include "Graphics/Texture.h"
#include "Platform/Audio/BankFile.h"
#include "Platform/Audio/Mixer.h"
#include "Platform/Audio/Sample.h"
#include "Platform/OS/KeyValueFile.h"
#include "Platform/OS/WholeFile.h"
#include "Platform/Skeleton/SkeletonJson.h"
#include "Platform/Skeleton/SpineAtlas.h"
#include "Serialization/ArchetypeSerializer.h"
#include "Serialization/GameStartSerializer.h"
#include "Serialization/LevelSerializer.h"
#include "Serialization/SerializerNames.h"
#include "support/FakeSerializationHost.h"
#include "support/MenuScene.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using namespace KestrinEngine;
namespace fs = std::filesystem;

enum class Damage { Folder, FailingRead, LinkLoop, Empty };

struct DamageCase {
    Damage damage;
    const char* what;
    const char* reason; // what the system says of it; null for the empty file, which is the reader's to judge
};

const DamageCase Damages[] = {
    {Damage::Folder, "a folder", "Is a directory"},
    {Damage::FailingRead, "a file whose read fails", "Input/output error"},
    {Damage::LinkLoop, "a link that loops", "Too many levels of symbolic links"},
    {Damage::Empty, "an empty file", nullptr},
};

void Plant(const fs::path& path, Damage damage)
{
    if (path.has_parent_path())
        fs::create_directories(path.parent_path());
    switch (damage) {
    case Damage::Folder: fs::create_directory(path); break;
    case Damage::FailingRead: fs::create_symlink("/proc/self/mem", path); break;
    case Damage::LinkLoop: fs::create_symlink(path.filename(), path); break;
    case Damage::Empty: std::ofstream(path, std::ios::binary); break;
    }
}

// One reader: the file it reads (below the working folder; a "*" in it stands for the case's number, for a
// reader that reports each file once in a run) and a run of it, giving what it returned as text besides its
// messages.
struct Reader {
    const char* name;
    const char* file;
    std::function<std::string(const fs::path& file)> read;
};

std::vector<Reader> Readers()
{
    using KestrinTest::FakeSerializationHost;
    // Both sample kinds report through the mixer's warnings.
    const auto loadSample = [](const fs::path& file) {
        std::string warnings;
        AudioLayer::Mixer::SetWarningHandler([&](const std::string& text) { warnings += text + "\n"; });
        AudioLayer::Result result = AudioLayer::OK;
        AudioLayer::Sample::LoadFile(file, &result);
        AudioLayer::Mixer::SetWarningHandler({});
        return warnings;
    };
    return {
        {"level", "Resources/Config/Level - Main Menu.json",
         [](const fs::path&) {
             FakeSerializationHost host;
             GameObject space("Space");
             LevelSerializer(&host, SerializerNames::Level).Load("Config", "Main Menu", &space);
             return std::string();
         }},
        {"archetype", "Resources/Config/Archetype - Crate.arch",
         [](const fs::path&) {
             FakeSerializationHost host;
             ArchetypeSerializer(&host, SerializerNames::Archetypes).Load("Config", "Crate", nullptr);
             return std::string();
         }},
        {"game start (the JSON layer)", "Resources/Config/GameStart.json",
         [](const fs::path&) {
             FakeSerializationHost host;
             GameStartSerializer(&host, SerializerNames::GameStart).Load("Config", "", nullptr);
             return std::string();
         }},
        {"sound bank", "Resources/Banks/Master Bank.bank",
         [](const fs::path& file) {
             AudioLayer::BankFile bank;
             std::string error;
             AudioLayer::BankFile::Read(file, bank, &error);
             return error;
         }},
        {"Ogg sample", "Resources/Banks/Samples/MainMusic.ogg", loadSample},
        {"WAV sample", "Resources/Banks/Samples/ButtonClick.wav", loadSample},
        {"skeleton", "Resources/Spine/side.skeleton",
         [](const fs::path& file) {
             spine::SkeletonJson reader(nullptr);
             reader.ReadSkeletonDataFile(file.string());
             return reader.GetError();
         }},
        {"atlas", "Resources/Spine/side.atlas",
         [](const fs::path& file) {
             std::string error;
             spine::Atlas::ReadFile(file.c_str(), &error);
             return file.string() + ": " + error;
         }},
        {"texture", "Resources/Textures/Crate*.png",
         [](const fs::path& file) {
             Texture texture(file.filename().c_str(), 0);
             texture.Load();
             return std::string();
         }},
        {"font", "Resources/Fonts/CALIST.TTF",
         [](const fs::path&) {
             Font font("CALIST.TTF", 0);
             font.Load();
             return std::string();
         }},
        {"shader stage", "Resources/Shaders/vertex/basic.vert",
         [](const fs::path& file) {
             std::string text;
             Graphics::ReadShaderTextFile(file.generic_string(), text);
             return std::string();
         }},
        {"input recording", "session.input",
         [](const fs::path& file) {
             Input::InputManager input(false, true, file.c_str(), false);
             input.Update(0.0);
             return std::string();
         }},
        {"credits", "Resources/Credits.txt",
         [](const fs::path&) {
             KestrinTest::MenuScene scene;
             scene.AddObject("Credits", {0.0f, 0.0f}, {1.0f, 1.0f})->AddComponent<CreditsSpawner>();
             scene.Wake();
             scene.Frame();
             return std::string();
         }},
        {"script functions", "Resources/Scripts/Components/Mover.lua",
         [](const fs::path& file) {
             GetLuaScriptFunctions(file.string());
             return std::string();
         }},
        {"generator template", "Resources/ComponentSetter/ExampleComp.h",
         [](const fs::path& file) {
             std::string error;
             TemplateText::ReadWholeFile(file, &error);
             return file.string() + ": " + error;
         }},
        {"settings file", "links.txt",
         [](const fs::path& file) {
             Platform::ReadKeyValueFile(file);
             return std::string();
         }},
    };
}

TEST(FileReaders, RefuseWhatIsNotAReadableFileWithItsNameAndTheReason)
{
    for (const Reader& reader : Readers()) {
        for (const DamageCase& damage : Damages) {
            KestrinTest::TemporaryFolder folder;
            KestrinTest::ScopedWorkingDirectory inFolder(folder.Path());
            std::string file = reader.file;
            if (const std::size_t star = file.find('*'); star != std::string::npos)
                file.replace(star, 1, std::to_string(static_cast<int>(damage.damage)));
            Plant(file, damage.damage);
            std::string said;
            {
                ScopedMessageSink sink;
                EXPECT_NO_THROW(said = reader.read(file)) << reader.name << ", " << damage.what;
                for (const auto& [text, level] : sink.Messages())
                    said += text + "\n";
                said += sink.Output() + sink.Errors();
            }
            if (damage.reason == nullptr)
                continue;
            EXPECT_NE(said.find(file), std::string::npos)
                << reader.name << ", " << damage.what << ": the file is named\n"
                << said;
            EXPECT_NE(said.find(damage.reason), std::string::npos)
                << reader.name << ", " << damage.what << ": the reason is given\n"
                << said;
        }
    }
}

// A pipe is never waited on (a blocking open would wait for a writer that never comes), nor a device read.
TEST(FileReaders, APipeOrADeviceIsRefusedAtOnce)
{
    KestrinTest::TemporaryFolder folder;
    const fs::path pipe = folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const fs::path& path : {pipe, fs::path("/dev/zero")}) {
        const Platform::WholeFile file = Platform::ReadWholeFile(path);
        EXPECT_FALSE(file) << path;
        EXPECT_EQ(file.error, "it is not a regular file") << path;
        EXPECT_FALSE(file.missing) << path;
    }
    const Platform::WholeFile missing = Platform::ReadWholeFile(folder / "absent");
    EXPECT_TRUE(missing.missing);
    EXPECT_EQ(missing.error, "No such file or directory");
    const Platform::WholeFile read = Platform::ReadWholeFile(folder.Write("text", std::string("a\0b", 3)));
    EXPECT_TRUE(read);
    EXPECT_EQ(read.text, std::string("a\0b", 3));
}

} // namespace
