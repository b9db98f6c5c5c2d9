// Dropped sound banks joining the bank list: a bank that loads and is new is listed; one that does not load,
// one whose file or bytes a listed bank has, and one whose name is taken are not, and a copy the drop made
// for them is removed while a file the folder held before is kept.
#include "EditorUI/Editing/BankImport.h"

#include "AudioEngine/BankEngine.h"
#include "Core/ScopedMessageSink.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "support/AudioEngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace KestrinEngine {
namespace {

namespace fs = std::filesystem;
using Outcome = BankImport::Outcome;

const char* const RainBank = R"({
  "format": "kestrin-bank", "version": 1,
  "events": [ { "path": "event:/Weather/Rain", "source": { "silence": 10 } } ] })";
const char* const WindBank = R"({
  "format": "kestrin-bank", "version": 1,
  "events": [ { "path": "event:/Weather/Wind", "source": { "silence": 10 } } ] })";

class BankImportTest : public KestrinTest::AudioEngineFixture {
protected:
    // The names of the listed banks, in list order.
    std::vector<std::string> Listed() const
    {
        std::vector<std::string> names;
        for (const auto& bank : bank_->banks)
            names.push_back(bank->GetName());
        return names;
    }
};

TEST_F(BankImportTest, OnlyABankThatLoadsAndIsNotListedJoinsTheList)
{
    ScopedMessageSink quiet;
    // The folder holds a damaged bank of its own before any drop.
    folder_.Write("Resources/Banks/Broken.bank", "{ damaged");
    const std::string master = (folder_ / "Resources/Banks/Master Bank.bank").string();
    struct Case {
        const char* what;
        std::string dropped; // a path on the desktop, or a file of the project's own folder
        std::string contents; // written to the desktop file; unused for a file of the folder
        Outcome outcome;
        bool fileStays; // Resources/Banks/<file name> exists afterwards
        int colour;
        const char* line;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"not a bank", "Desktop/Bad.bank", "not really a bank", Outcome::DidNotLoad, false, EditorColours::Red,
         "Error: Bad.bank did not load as a sound bank, so it was not added. Its copy in Resources/Banks was removed.",
         {"Master"}},
        {"a damaged bank of the folder, kept", "Desktop/Broken.bank", "another file", Outcome::DidNotLoad, true,
         EditorColours::Red, "Error: Broken.bank did not load as a sound bank, so it was not added.", {"Master"}},
        {"the project's own master bank", master, "", Outcome::AlreadyListed, true, EditorColours::Yellow,
         "The bank Master Bank.bank is loaded already, as Master: it was not added again.", {"Master"}},
        {"a copy of the master bank's bytes", "Desktop/Master Copy.bank", KestrinTest::kTestMasterBank,
         Outcome::AlreadyListed, false, EditorColours::Yellow,
         "The bank Master Copy.bank is loaded already, as Master: it was not added again. Its copy in "
         "Resources/Banks was removed.",
         {"Master"}},
        {"a new bank", "Desktop/Rain.bank", RainBank, Outcome::Added, true, EditorColours::Green,
         "Added the bank Rain (1 event)", {"Master", "Rain"}},
        {"the same bank again", "Desktop/Rain.bank", RainBank, Outcome::AlreadyListed, true, EditorColours::Yellow,
         "The bank Rain.bank is loaded already, as Rain: it was not added again.", {"Master", "Rain"}},
        {"another bank under a listed name", "Desktop/Master.bank", WindBank, Outcome::NameTaken, false,
         EditorColours::Red,
         "Error: A bank named Master is listed already; rename Master.bank to add it. Its copy in Resources/Banks "
         "was removed.",
         {"Master", "Rain"}},
    };
    for (const Case& c : cases) {
        std::string path = c.dropped;
        if (!fs::path(path).is_absolute())
            path = folder_.Write(c.dropped, c.contents).string();
        const ResourceImport::ImportResult imported = ResourceImport::ImportIntoResources(path, "Banks");
        int colour = -1;
        std::string line;
        const Outcome outcome = BankImport::AddImportedBank(bank_.get(), imported, [&](int shown, const std::string& text) {
            colour = shown;
            line = text;
        });
        EXPECT_EQ(outcome, c.outcome) << c.what;
        EXPECT_EQ(fs::exists(imported.target), c.fileStays) << c.what;
        EXPECT_EQ(colour, c.colour) << c.what;
        EXPECT_EQ(line, c.line) << c.what;
        EXPECT_EQ(Listed(), c.listed) << c.what;
    }
    // The master bank's events are listed once, and the kept damaged file is the folder's own.
    EXPECT_EQ(cue_->eventPaths.size(), 4u);
    EXPECT_EQ(folder_.Read("Resources/Banks/Broken.bank"), "{ damaged");
}

TEST_F(BankImportTest, WithoutASoundEngineNothingJoinsAndTheCopyGoes)
{
    const fs::path path = folder_.Write("Desktop/Rain.bank", RainBank);
    const ResourceImport::ImportResult imported = ResourceImport::ImportIntoResources(path.string(), "Banks");
    ASSERT_EQ(imported.outcome, ResourceImport::ImportOutcome::Copied);
    std::string line;
    EXPECT_EQ(BankImport::AddImportedBank(nullptr, imported, [&](int, const std::string& text) { line = text; }),
              Outcome::NoSoundEngine);
    EXPECT_EQ(line, "Error: There is no sound engine to load Rain.bank into. Its copy in Resources/Banks was removed.");
    EXPECT_FALSE(fs::exists(imported.target));
}

} // namespace
} // namespace KestrinEngine
