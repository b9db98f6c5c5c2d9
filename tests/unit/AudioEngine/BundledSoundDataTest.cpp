// The bundled project's sound files agree with the bundled banks: every sound event names a bank of
// Banks.json and an event of that bank, every parameter is one of that event's, and every global variable
// it follows is in Global Vars.json. The music then plays and follows "Paused".
#include "support/AudioEngineFixture.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>

using namespace KestrinEngine;

namespace {

// Fills an engine's lists from the project's JSON files and checks each link while it is made,
// then plays the result. The order matters: cues come first because events look them up by name,
// global variables next because parameters keep a pointer to them, and sound events last. The same
// engine then measures the music before and after "Paused" is set.
rapidjson::Document ReadConfig(const char* name)
{
    std::ifstream file(KestrinTest::ScopedWorkingDirectory::SourceRoot() / "Resources/Config" / name);
    std::stringstream text;
    text << file.rdbuf();
    rapidjson::Document json;
    // Parse copies the strings into the document, so the document can be returned after the text
    // is gone.
    json.Parse(text.str().c_str());
    // A file that cannot be opened leaves the text empty, which is a parse error too, so this also
    // reports a missing file.
    EXPECT_FALSE(json.HasParseError()) << name;
    return json;
}

TEST(BundledSoundDataTest, SoundEventsPlayTheBundledBanks)
{
    KestrinTest::OfflineAudio offline;
    // Declared before the engine, so the directory stays in force until the engine has been
    // destroyed.
    KestrinTest::ScopedWorkingDirectory directory(KestrinTest::ScopedWorkingDirectory::SourceRoot());
    BankEngine engine;
    ASSERT_TRUE(engine.IsRunning());

    const rapidjson::Document banks = ReadConfig("Banks.json");
    for (const auto& bank : banks.GetObject()) {
        const std::string path = bank.value.GetString();
        // Searching from position 0 only makes this a prefix test. It must hold before the six
        // characters are cut off: "bank:/Master Bank" becomes "Master Bank.bank".
        ASSERT_EQ(path.rfind("bank:/", 0), 0u) << path;
        engine.banks.push_back(std::make_unique<BankCue>(bank.name.GetString(), path.substr(6) + ".bank"));
        EXPECT_TRUE(engine.banks.back()->HasBank()) << path;
    }
    const rapidjson::Document globals = ReadConfig("Global Vars.json");
    for (const auto& global : globals.GetObject()) {
        auto variable = std::make_unique<GlobalVariable>();
        variable->name = global.name.GetString();
        variable->value = global.value.GetFloat();
        engine.globalVariables.push_back(std::move(variable));
    }
    const rapidjson::Document events = ReadConfig("Sound Events.json");
    for (const auto& entry : events.GetObject()) {
        auto event = std::make_unique<SoundEvent>(entry.name.GetString());
        for (const auto& holder : entry.value["2Bank List"].GetObject()) {
            BankCue* cue = engine.FindBank(holder.value["1Name"].GetString());
            ASSERT_NE(cue, nullptr) << entry.name.GetString();
            const std::string eventPath = holder.value["2EventName"].GetString();
            const auto found = std::find(cue->eventPaths.begin(), cue->eventPaths.end(), eventPath);
            ASSERT_NE(found, cue->eventPaths.end()) << eventPath;
            event->AddCue(cue);
            // AddCue appends a holder, so the new one is last.
            const int index = static_cast<int>(event->holders.size()) - 1;
            // The event is chosen by its index in the cue's path list, and this must come before
            // the parameters are read, since they belong to the chosen event.
            event->SetEventToUse(index, static_cast<int>(found - cue->eventPaths.begin()));
            std::vector<ParameterValue>& params = *event->GetParameters(index);
            // Equal counts, together with the name check in the loop, mean that neither the file
            // nor the bank has a parameter the other lacks, as long as no name is repeated.
            EXPECT_EQ(params.size(), holder.value["3Parameters"].MemberCount()) << eventPath;
            for (ParameterValue& value : params) {
                ASSERT_TRUE(holder.value["3Parameters"].HasMember(value.values.name)) << eventPath;
                const auto& stored = holder.value["3Parameters"][value.values.name];
                value.values.defaultvalue = stored["Default Value"].GetFloat();
                value.usesGlobal = stored["Uses Global"].GetBool();
                const std::string global = stored["Global Name"].GetString();
                value.globalValue = engine.FindGlobalVariable(global);
                // The file writes the text "nullptr" for a parameter that follows no variable; a
                // different name has to be found.
                EXPECT_TRUE(global == "nullptr" || value.globalValue) << global;
            }
        }
        engine.soundEvents.push_back(std::move(event));
    }
    for (const char* name : {"MainMusic", "MainMenuLoad", "UnderworldLoaded", "Jump", "ButtonClick"})
        EXPECT_NE(engine.FindSoundEvent(name), nullptr) << name;

    engine.PlaySoundEvent("MainMusic", nullptr);
    EXPECT_TRUE(engine.GetIsPlaying("MainMusic"));
    // The same stretch of the loop, heard before and after the pause takes effect.
    const auto measure = [&engine] {
        // Seeks to 470 ms and throws away 30 ms, so both measurements start at 500 ms, after a
        // change of level has had time to settle.
        engine.SetSoundEventPosition(470.0f, "MainMusic", 0, 0);
        KestrinTest::MixMilliseconds(*engine.mStudioSystem, 30);
        return KestrinTest::Rms(KestrinTest::MixMilliseconds(*engine.mStudioSystem, 2000));
    };
    const double playing = measure();
    EXPECT_GT(playing, 0.02);
    engine.SetGlobalVariable("Paused", 1.0f);
    engine.UpdateSoundEvent("MainMusic");
    // Dividing by the first level cancels the loudness of the recording itself and leaves only the
    // effect of the parameter.
    EXPECT_NEAR(measure() / playing, 0.35, 0.01);
}

} // namespace
