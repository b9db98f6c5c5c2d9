// Sound banks nobody here wrote, or damaged eight ways: each is refused with the reason, the studio system
// keeps the reason for the engine to report, and nothing crashes or asks for memory without bound.
#include "Platform/Audio/BankFile.h"

#include "support/AudioTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace KestrinEngine::AudioLayer;
using StudioSystem = KestrinEngine::AudioLayer::Studio::System;

namespace {

// Reads the bank as raw bytes, so offsets worked out from the string are offsets in the file. If
// the file can't be opened the result is an empty string rather than an error, which the caller's
// size check turns into a failure.
std::string BundledMasterBank()
{
    std::ifstream file(KESTRIN_SOURCE_DIR "/Resources/Banks/Master Bank.bank", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A bank of one event whose fields are `event`, written after its path.
std::string OneEvent(const std::string& event)
{
    // The raw string stops inside the event's object and the tail closes the object, the list and
    // the bank. The joining comma is added here, so `event` starts with its first field and has no
    // comma of its own; an empty `event` leaves an event with only a path.
    return R"({"format": "kestrin-bank", "version": 1, "events": [{"path": "event:/A")" +
           (event.empty() ? "" : ", " + event) + "}]}";
}

} // namespace

TEST(BankFile, DamagedBanksAreRefusedWithTheirReason)
{
    const std::string bundled = BundledMasterBank();
    // Stops here if the bank was not read: with an empty string `find` gives npos, `colon + 1`
    // wraps to 0, and the cases cut from the bank would no longer test what they say.
    ASSERT_GT(bundled.size(), 1000u);
    // The bank's outer object is already one level deep at this colon, so 255 of the inserted
    // brackets fit within the 256 levels. The next bracket, at `colon + 1 + 255`, is the one the
    // first case expects to be named.
    const std::size_t colon = bundled.find(':');
    struct Case {
        const char* what;
        std::string text;
        std::string reason; // the start of the reason given
    };
    // The random bytes carry an explicit length of 12 because they contain a zero byte, where a
    // plain C string would end.
    const Case cases[] = {
        {"deep nesting after the first colon",
         bundled.substr(0, colon + 1) + std::string(100000, '[') + bundled.substr(colon + 1),
         "not JSON: arrays and objects nest deeper than 256 levels at byte " + std::to_string(colon + 1 + 255)},
        {"a million opening brackets", std::string(1000000, '['), "not JSON: arrays and objects nest deeper than 256"},
        {"cut in half", bundled.substr(0, bundled.size() / 2), "not JSON: "},
        {"cut to one byte", bundled.substr(0, 1), "not JSON: "},
        {"empty", "", "not JSON: The document is empty. at byte 0"},
        {"random bytes", std::string("\x9c\xff\x01\x00garbage\x80", 12), "not JSON: Invalid value. at byte 0"},
        {"an array at the top", "[" + bundled + "]", "not a kestrin-bank file of version 1"},
        {"a version that is text", R"({"format": "kestrin-bank", "version": "1"})",
         "not a kestrin-bank file of version 1"},
        {"vcas that are not a list", R"({"format": "kestrin-bank", "version": 1, "vcas": "Music"})",
         "\"vcas\" of the bank is not a list"},
        {"a vca that is not text", R"({"format": "kestrin-bank", "version": 1, "vcas": ["Music", 4]})",
         "a name in \"vcas\" is not text"},
        {"events that are not a list", R"({"format": "kestrin-bank", "version": 1, "events": {}})",
         "\"events\" of the bank is not a list"},
        {"a volume that is text", OneEvent(R"("volume": "loud")"), "\"volume\" of \"event:/A\" is not a number"},
        {"a loop that is text", OneEvent(R"("loop": "yes")"), "\"loop\" of \"event:/A\" is not true or false"},
        {"a bus that is a number", OneEvent(R"("bus": 3)"), "\"bus\" of \"event:/A\" is not text"},
        {"a file that is a number", OneEvent(R"("source": {"file": 7})"),
         "\"file\" of the source of \"event:/A\" is not text"},
        {"a gain point of text", OneEvent(R"("parameters": [{"name": "P", "gain": [["0", 1]]}])"),
         "a gain point of \"P\" is not a number"},
        {"a parameter minimum of text", OneEvent(R"("parameters": [{"name": "P", "minimum": "0"}])"),
         "\"minimum\" of parameter \"P\" is not a number"},
        {"a volume beyond the float range", OneEvent(R"("volume": 1e300)"),
         "\"volume\" of \"event:/A\" is out of range"},
        {"a silence of the largest int", OneEvent(R"("source": {"silence": 2147483647})"),
         "\"silence\" of the source of \"event:/A\" is longer than ten minutes"},
        {"a tone of a billion milliseconds", OneEvent(R"("source": {"tone": 440, "milliseconds": 1e9})"),
         "\"milliseconds\" of the source of \"event:/A\" is longer than ten minutes"},
        {"a fade-out beyond the float range", OneEvent(R"("fadeOutMs": -1e100)"),
         "\"fadeOutMs\" of \"event:/A\" is out of range"},
    };
    KestrinTest::TemporaryFolder folder;
    for (const Case& c : cases) {
        const auto path = folder.Write("Damaged.bank", c.text);
        BankFile bank;
        // One event is put in beforehand so that a refused read which emptied the target or added
        // to it would change the count checked below.
        bank.events.resize(1);
        std::string error;
        EXPECT_EQ(BankFile::Read(path, bank, &error), ERR_FILE_BAD) << c.what;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "begins with" test. It lets a case such as the bank cut in half give just "not JSON: "
        // without fixing the parser's wording or offset.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.what << ": " << error;
        EXPECT_EQ(bank.events.size(), 1u) << c.what << ": a refused bank leaves the target as it was";
    }
}

TEST(BankFile, ValuesAtTheLimitsStillRead)
{
    KestrinTest::TemporaryFolder folder;
    // Each value sits on the accepted side of a limit: 600000 ms is exactly ten minutes, and
    // 3.4e38 is just under the largest float. The fade-out of -20 is in range but negative, and
    // reads as 0 instead of being refused.
    const auto path =
        folder.Write("Edge.bank", OneEvent(R"("fadeOutMs": -20, "volume": 3.4e38, "source": {"silence": 600000})"));
    BankFile bank;
    std::string error;
    ASSERT_EQ(BankFile::Read(path, bank, &error), OK) << error;
    ASSERT_EQ(bank.events.size(), 1u);
    EXPECT_EQ(bank.events[0].fadeOutMs, 0);
    EXPECT_EQ(bank.events[0].milliseconds, 600000);
}

TEST(BankFile, TheStudioSystemKeepsTheReasonOfTheLastRefusal)
{
    KestrinTest::OfflineAudio offline;
    KestrinTest::TemporaryFolder folder;
    StudioSystem* system = nullptr;
    ASSERT_EQ(StudioSystem::create(&system), OK);
    ASSERT_EQ(system->initialize(8, STUDIO_INIT_NORMAL, INIT_NORMAL, nullptr), OK);
    // The text before the brackets is 10 bytes long and opens one level, so bracket 256 is the
    // first too deep: byte 10 + 255 = 265, as expected below.
    const auto damaged = folder.Write("Deep.bank", "{\"format\":" + std::string(100000, '['));
    const auto first = folder.Write("First.bank", OneEvent(""));
    // Same contents as the first bank under another file name, so its event path is already taken
    // when it loads.
    const auto second = folder.Write("Second.bank", OneEvent(""));
    Studio::Bank bank;
    EXPECT_EQ(system->loadBankFile(damaged.string().c_str(), STUDIO_LOAD_BANK_NORMAL, &bank), ERR_FILE_BAD);
    EXPECT_EQ(system->getLastBankError(), "not JSON: arrays and objects nest deeper than 256 levels at byte 265");
    // The order of the loads matters: this success follows a refusal, so the empty reason shows
    // that a good load clears the old one.
    EXPECT_EQ(system->loadBankFile(first.string().c_str(), STUDIO_LOAD_BANK_NORMAL, &bank), OK);
    EXPECT_EQ(system->getLastBankError(), "");
    // This file is well formed and is refused only because the first bank is still loaded.
    EXPECT_EQ(system->loadBankFile(second.string().c_str(), STUDIO_LOAD_BANK_NORMAL, &bank), ERR_FILE_BAD);
    EXPECT_EQ(system->getLastBankError(), "the event event:/A is in a bank loaded before");
    // Comes straight after a refusal that left a reason, so a stale one would show up here.
    EXPECT_EQ(system->loadBankFile((folder.Path() / "Missing.bank").string().c_str(), STUDIO_LOAD_BANK_NORMAL, &bank),
              ERR_FILE_NOTFOUND);
    EXPECT_EQ(system->getLastBankError(), "") << "a missing file is said by its result";
    system->release();
}
