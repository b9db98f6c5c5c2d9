// The sound files: banks, sound events with their holders and parameters, and global variables, saved from
// and loaded into the audio engine's records.
#include "Serialization/SoundSerializer.h"

#include "AudioEngine/BankEngine.h"
#include "Core/ScopedMessageSink.h"
#include "Serialization/SerializerNames.h"
#include "support/AudioEngineFixture.h"
#include "support/FakeSerializationHost.h"

#include <gtest/gtest.h>

namespace KestrinEngine {
namespace {

// A second bank: one event with one parameter.
const char* const MusicBank = R"({
  "format": "kestrin-bank", "version": 1,
  "events": [
    { "path": "event:/Music/Intro", "bus": "Music", "source": { "tone": 330, "milliseconds": 500, "amplitude": 0.3 } },
    { "path": "event:/Music/Theme", "bus": "Music", "loop": true, "source": { "tone": 220, "milliseconds": 1000, "amplitude": 0.4 },
      "parameters": [ { "name": "Intensity", "minimum": 0, "maximum": 1, "gain": [[0, 1], [1, 0.5]] } ] }
  ] })";

// Saves records from the engine in bank_ to JSON files in a temporary folder, or loads prepared
// files into it, and then checks the text, the records and the messages.
class SoundSerializerTest : public KestrinTest::AudioEngineFixture {
protected:
    void SetUp() override
    {
        // The base part must run first, because the lines below already use folder_ and bank_.
        AudioEngineFixture::SetUp();
        folder_.Write("Resources/Banks/Music.bank", MusicBank);
        // Saving does not create this directory: MissingFilesAreReportedOneByOne removes it and
        // expects Save to fail.
        std::filesystem::create_directories("Resources/Config");
        host.bankEngine = bank_.get();
    }

    // A fresh audio engine with only its master banks, as at the start of a run.
    void RestartAudio()
    {
        // Resetting first destroys the old engine before the new one is built. Assignment alone
        // would construct the new engine while the old one still exists.
        bank_.reset();
        bank_ = std::make_unique<BankEngine>();
        // The host holds a plain pointer, which must follow the new engine. Pointers to the old
        // engine's records are invalid from here on, so tests look records up again by name.
        host.bankEngine = bank_.get();
    }

    // The sink lives only for this call, so the returned text holds what the action logged and
    // nothing from before it.
    std::string Capture(const std::function<void()>& action)
    {
        KestrinEngine::ScopedMessageSink streams;
        action();
        return streams.TakeOutput();
    }

    KestrinTest::FakeSerializationHost host;
    // Not attached to the host by default; a test that checks editor messages sets host.editor
    // itself.
    KestrinTest::FakeEditorLink editor;
    SoundSerializer serializer{&host, SerializerNames::Sound};
};

TEST_F(SoundSerializerTest, RoundTripOfBanksEventsAndVariables)
{
    // The saved files are compared as whole texts, so records left from the fixture would break
    // the comparison.
    bank_->banks.clear();
    bank_->soundEvents.clear();
    bank_->globalVariables.clear();
    bank_->banks.push_back(std::make_unique<BankCue>("Music", "Music.bank"));
    // The record is held by a unique_ptr, so this pointer stays valid when the vector grows or
    // moves its elements.
    BankCue* music = bank_->banks.back().get();
    bank_->globalVariables.push_back(std::make_unique<GlobalVariable>(GlobalVariable{"Danger", 0.25f}));
    auto theme = std::make_unique<SoundEvent>("Theme");
    theme->AddCue(music);
    // Holder 0 switches to event 1 of the bank, counted from zero: "event:/Music/Theme". Its
    // parameter Intensity is what the next line counts, as "event:/Music/Intro" has none.
    theme->SetEventToUse(0, 1);
    ASSERT_EQ(theme->GetParameters(0)->size(), 1u);
    (*theme->GetParameters(0))[0].values.defaultvalue = 0.5f;
    (*theme->GetParameters(0))[0].globalValue = bank_->globalVariables.back().get();
    bank_->soundEvents.push_back(std::move(theme));
    // An event without holders is saved with its name alone and must come back with an empty
    // holder list.
    bank_->soundEvents.push_back(std::make_unique<SoundEvent>("Silent"));
    ASSERT_TRUE(serializer.Save("Config"));

    EXPECT_EQ(folder_.Read("Resources/Config/Banks.json"), "{\n    \"Music\": \"bank:/Music\"\n}\n");
    EXPECT_EQ(folder_.Read("Resources/Config/Global Vars.json"), "{\n    \"Danger\": 0.25\n}\n");
    // Keys are written in sorted order: Silent comes before Theme although it was added later, and
    // the leading digits put "1Name" ahead of "2Bank List". Only globalValue was set above, and
    // the file says both which variable it is and that it is used.
    EXPECT_EQ(folder_.Read("Resources/Config/Sound Events.json"),
              "{\n"
              "    \"Silent\": {\n        \"1Name\": \"Silent\"\n    },\n"
              "    \"Theme\": {\n"
              "        \"1Name\": \"Theme\",\n"
              "        \"2Bank List\": {\n"
              "            \"Music\": {\n"
              "                \"1Name\": \"Music\",\n"
              "                \"2EventName\": \"event:/Music/Theme\",\n"
              "                \"3Parameters\": {\n"
              "                    \"Intensity\": {\n"
              "                        \"Default Value\": 0.5,\n"
              "                        \"Global Name\": \"Danger\",\n"
              "                        \"Uses Global\": true\n"
              "                    }\n"
              "                }\n"
              "            }\n"
              "        }\n"
              "    }\n"
              "}\n");

    // Without a new engine the old records would still be there, and the checks below would prove
    // nothing about the files.
    RestartAudio();
    serializer.Load("Config", "", nullptr);
    ASSERT_NE(bank_->FindBank("Music"), nullptr);
    EXPECT_TRUE(bank_->FindBank("Music")->HasBank());
    ASSERT_NE(bank_->FindGlobalVariable("Danger"), nullptr);
    EXPECT_EQ(bank_->FindGlobalVariable("Danger")->value, 0.25f);
    SoundEvent* loaded = bank_->FindSoundEvent("Theme");
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->holders.size(), 1u);
    EXPECT_EQ(loaded->holders[0]->cue, bank_->FindBank("Music"));
    // The file holds the event's path, not its index. Finding 1 again shows that the path was
    // looked up in the loaded bank.
    EXPECT_EQ(loaded->holders[0]->eventToUse, 1);
    EXPECT_EQ(loaded->holders[0]->eventPath, "event:/Music/Theme");
    const ParameterValue& parameter = (*loaded->GetParameters(0))[0];
    EXPECT_EQ(parameter.values.defaultvalue, 0.5f);
    // The file links the variable by name, and loading turns that name into a pointer to the new
    // engine's own record.
    EXPECT_EQ(parameter.globalValue, bank_->FindGlobalVariable("Danger"));
    EXPECT_TRUE(parameter.usesGlobal);
    ASSERT_NE(bank_->FindSoundEvent("Silent"), nullptr);
    EXPECT_TRUE(bank_->FindSoundEvent("Silent")->holders.empty());

    // A second load changes nothing and doubles nothing.
    serializer.Load("Config", "", nullptr);
    EXPECT_EQ(bank_->banks.size(), 1u);
    EXPECT_EQ(bank_->soundEvents.size(), 2u);
    EXPECT_EQ(bank_->globalVariables.size(), 1u);
    EXPECT_EQ(bank_->FindSoundEvent("Theme")->holders.size(), 1u);
}

// A listed bank whose file is missing now keeps its entry with the path it was listed with: once the file is
// back, the next start loads it again. A bank made without a file name is left out rather than saved blank.
TEST_F(SoundSerializerTest, ABankThatDidNotLoadKeepsThePathOfItsFile)
{
    bank_->banks.clear();
    bank_->soundEvents.clear();
    bank_->globalVariables.clear();
    // No Gone.bank exists yet, so the cue has no bank behind it but still knows its file name,
    // from which "bank:/Gone" is saved.
    bank_->banks.push_back(std::make_unique<BankCue>("Gone", "Gone.bank"));
    ASSERT_FALSE(bank_->banks.back()->HasBank());
    bank_->banks.push_back(std::make_unique<BankCue>("Nameless", ""));
    // Save returns true although Nameless is dropped: leaving out a bank without a file is
    // reported but is no failure.
    const std::string output = Capture([&] { EXPECT_TRUE(serializer.Save("Config")); });
    EXPECT_EQ(folder_.Read("Resources/Config/Banks.json"), "{\n    \"Gone\": \"bank:/Gone\"\n}\n");
    EXPECT_NE(output.find("the bank Nameless names no file and is left out"), std::string::npos) << output;

    folder_.Write("Resources/Banks/Gone.bank", MusicBank);
    // The new engine knows nothing of Gone, so the entry found below can come only from
    // Banks.json.
    RestartAudio();
    Capture([&] { serializer.LoadBanks("Config"); });
    BankCue* back = bank_->FindBank("Gone");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->HasBank());
    // Gone.bank was given the text of MusicBank, which lists two events.
    EXPECT_EQ(back->eventPaths.size(), 2u);
}

TEST_F(SoundSerializerTest, BlankAndShortBankPathsMakeNoBank)
{
    host.editor = &editor;
    // Only Music has a usable path. Empty is blank, Short is shorter than the prefix "bank:/", and
    // Number is not a string; these three get the same report.
    folder_.Write("Resources/Config/Banks.json",
                  R"({"Empty": "", "Short": "bank", "Number": 5, "Music": "bank:/Music"})");
    // Counted beforehand, so the check does not depend on how many banks the fixture provides.
    const std::size_t before = bank_->banks.size();
    Capture([&] { serializer.LoadBanks("Config"); });
    EXPECT_EQ(bank_->banks.size(), before + 1);
    std::vector<std::pair<unsigned, std::string>> expected;
    // The reports follow the sorted names, not the file, where Short stands before Number. Each
    // name gives a red error and then a purple help line, six messages in all.
    for (const char* name : {"Empty", "Number", "Short"}) {
        expected.emplace_back(EditorLink::Red, std::string("Error: A bank was not found: ") + name);
        expected.emplace_back(EditorLink::Purple, "Help: The file name was blank!");
    }
    EXPECT_EQ(editor.messages, expected);
}

TEST_F(SoundSerializerTest, HolderEntriesThatNameNothing)
{
    // A value that is not a number still makes its variable, with the value 0, as the check on
    // Text shows.
    folder_.Write("Resources/Config/Global Vars.json", R"({"Three": 3, "Text": "x"})");
    folder_.Write("Resources/Config/Sound Events.json", R"({"Zap": {"1Name": "Zap", "2Bank List": {
        "Absent": {"1Name": "Absent", "2EventName": "event:/SFX/Beep"},
        "Master": {"1Name": "Master", "2EventName": "event:/SFX/Unknown",
                   "3Parameters": {"Distance": {"Default Value": 7, "Global Name": "Nobody", "Uses Global": 1},
                                   "Unknown": {"Default Value": 9.0}}}}}})");
    const std::string output = Capture([&] { serializer.Load("Config", "", nullptr); });
    EXPECT_EQ(bank_->FindGlobalVariable("Three")->value, 3.0f);
    EXPECT_EQ(bank_->FindGlobalVariable("Text")->value, 0.0f);
    SoundEvent* zap = bank_->FindSoundEvent("Zap");
    ASSERT_NE(zap, nullptr);
    // Two entries are listed but one holder remains: Absent names no known bank and is dropped,
    // while Master keeps its holder although its event is unknown.
    ASSERT_EQ(zap->holders.size(), 1u);
    EXPECT_EQ(zap->holders[0]->cue, cue_);
    // With no event of the listed path, the holder stays on event 0 and the warning checked below
    // names the path.
    EXPECT_EQ(zap->holders[0]->eventToUse, 0);
    // The stored parameters are still matched by name against those of event 0, so Distance
    // receives its 7, written in the file as an integer.
    const ParameterValue& distance = (*zap->GetParameters(0))[0];
    EXPECT_EQ(distance.values.defaultvalue, 7.0f);
    EXPECT_EQ(distance.globalValue, nullptr);
    // The file asks for a global variable, but Nobody names none, so the parameter ends up without
    // a link and with the flag off.
    EXPECT_FALSE(distance.usesGlobal);
    EXPECT_NE(output.find("WARNING: Sound event Zap: the bank Master has no event event:/SFX/Unknown"),
              std::string::npos)
        << output;
    // No Banks.json was written here. LoadBanks reports that, and the sound events are loaded all
    // the same.
    EXPECT_NE(output.find("KestrinEngine::SoundSerializer::LoadBanks"), std::string::npos);
}

// Every holder with a bank reaches the file: holders on two banks are both saved and load back; a second
// holder on a bank the event already uses cannot be written under its key, so the file is left as it was and
// the save reports the failure; a holder without a bank has nothing to store and is left out with a warning.
TEST_F(SoundSerializerTest, HoldersAreSavedOrTheFileIsLeftAsItWas)
{
    BankCue* music = nullptr;
    bank_->banks.push_back(std::make_unique<BankCue>("Music", "Music.bank"));
    music = bank_->banks.back().get();
    ASSERT_TRUE(music->HasBank());
    // Differs from anything the cases would save, so an untouched file can be told from a
    // rewritten one.
    const std::string earlier = R"({"Old": {"1Name": "Old"}})";
    const struct {
        const char* what;
        std::vector<BankCue*> holders; // null: a holder without a bank
        bool saved;
        std::vector<std::string> savedBanks;
        const char* message; // a part of the one message the save logs; none: no message
    } cases[] = {
        {"two banks", {cue_, music}, true, {"Master", "Music"}, nullptr},
        {"Master twice", {cue_, cue_}, false, {}, "The sound event Mixed uses the bank Master twice"},
        {"Music twice after Master",
         {cue_, music, music},
         false,
         {},
         "The sound event Mixed uses the bank Music twice"},
        {"one without a bank", {cue_, nullptr}, true, {"Master"}, "a bank entry without a bank is left out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Put back for each case, since a successful save in an earlier case has replaced it.
        folder_.Write("Resources/Config/Sound Events.json", earlier);
        bank_->soundEvents.clear();
        auto event = std::make_unique<SoundEvent>("Mixed");
        for (BankCue* cue : c.holders)
            event->AddCue(cue);
        bank_->soundEvents.push_back(std::move(event));
        // A new sink per case keeps the messages of earlier cases out of the count.
        KestrinEngine::ScopedMessageSink sink;
        EXPECT_EQ(serializer.SaveSoundEvents("Config"), c.saved);
        // Taken before the load further down, so only what the save logged is counted.
        const auto messages = sink.Messages();
        if (c.message) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_NE(messages[0].first.find(c.message), std::string::npos) << messages[0].first;
        } else {
            // The streamed text is evaluated only when the expectation fails, that is, when there
            // is a first message to show.
            EXPECT_TRUE(messages.empty()) << messages[0].first;
        }
        // A refused save ends the case here: the file must equal the earlier text, and there is
        // nothing new to load back.
        if (!c.saved) {
            EXPECT_EQ(folder_.Read("Resources/Config/Sound Events.json"), earlier);
            continue;
        }
        // Emptied so that the event found below must come from the file.
        bank_->soundEvents.clear();
        serializer.LoadSoundEvents("Config");
        const SoundEvent* loaded = bank_->FindSoundEvent("Mixed");
        ASSERT_NE(loaded, nullptr);
        std::vector<std::string> banks;
        for (const auto& holder : loaded->holders)
            banks.push_back(holder->cue ? holder->cue->GetName() : "");
        // For the holders Master and null, the list is just Master: the entry without a bank
        // leaves no blank holder behind.
        EXPECT_EQ(banks, c.savedBanks);
    }
}

TEST_F(SoundSerializerTest, MissingFilesAreReportedOneByOne)
{
    // The only one of the three files that exists, so the load has to report the other two.
    folder_.Write("Resources/Config/Global Vars.json", R"({"Wind": 0.5})");
    const std::string output = Capture([&] { serializer.Load("Config", "", nullptr); });
    // The quoted number is matched as part of the message, so a report that carries another number
    // fails the test.
    EXPECT_NE(output.find("ERROR: Line: \"165\" -- bankData.loadFromFile(dirPath). Serialization/SoundSerializer"),
              std::string::npos);
    EXPECT_NE(output.find("ERROR: Function: \"KestrinEngine::SoundSerializer::LoadSoundEvents\" -- "
                          "Resources/Config/Sound Events.json. "),
              std::string::npos);
    EXPECT_NE(output.find("ERROR: Line: \"190\""), std::string::npos);
    // The variables file was found, so this report must not appear. The next check shows that Wind
    // was loaded despite the two missing files.
    EXPECT_EQ(output.find("\"213\""), std::string::npos);
    ASSERT_NE(bank_->FindGlobalVariable("Wind"), nullptr);

    // Without the directory none of the three files can be written. All three reports are
    // expected, so one failed file must not keep the next from being tried.
    std::filesystem::remove_all("Resources/Config");
    const std::string saved = Capture([&] { EXPECT_FALSE(serializer.Save("Config")); });
    for (const char* line : {"\"68\"", "\"131\"", "\"153\""}) {
        EXPECT_NE(saved.find(line), std::string::npos) << line;
    }
}

} // namespace
} // namespace KestrinEngine
