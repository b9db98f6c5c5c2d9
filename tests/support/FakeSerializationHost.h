// Stand-ins for the engine and the editor as the serializers see them: the engine's fields as plain fields,
// and the editor's messages and kit calls recorded for the test to look at.
#pragma once

#include "Serialization/EditorLink.h"
#include "Serialization/PlainSerializationHost.h"

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace KestrinTest {

// Keeps everything in public fields: a test fills in what the serializer should read, runs it,
// then looks at what was recorded. Nothing is drawn or loaded.
class FakeEditorLink : public KestrinEngine::EditorLink {
public:
    void PushMessage(unsigned colour, const std::string& text) override { messages.emplace_back(colour, text); }
    // The accessors that return references hand out the fields themselves, so what the serializer
    // writes through them shows up directly in the test.
    std::string& ProjectName() override { return projectName; }
    std::string& StartLevel() override { return startLevel; }
    std::unordered_set<std::string>& SpaceNames() override { return spaceNames; }
    std::vector<std::string>& SpaceOrder() override { return spaceOrder; }
    void RefreshProperties() override { ++refreshes; }
    int& VersionNumber() override { return versionNumber; }
    // Reports only what the test put in kits; kits recorded by AddKit do not appear here.
    std::vector<std::pair<std::string, std::vector<std::string>>> ListKits() const override { return kits; }
    // Empties both records of added kits but leaves currentKit as it was.
    void ForgetKits() override { addedKits.clear(), unloadedNames.clear(), ++forgets; }
    // Each call appends one entry to both lists, so the same index in addedKits and unloadedNames
    // belongs to the same call. The prototype pointers are stored without taking ownership.
    void AddKit(const std::string& name, const std::vector<KestrinEngine::GameObject*>& prototypes,
                const std::vector<std::string>& unloaded) override
    {
        addedKits.emplace_back(name, prototypes);
        unloadedNames.emplace_back(name, unloaded);
    }
    // Only a kit added since the last ForgetKits can become current. With "Walls" added, asking
    // for "Doors" leaves currentKit unchanged.
    void SetCurrentKit(const std::string& name) override
    {
        for (const auto& kit : addedKits) {
            if (kit.first == name) {
                currentKit = name;
            }
        }
    }
    void RebuildQuickWindow() override { ++quickWindowRebuilds; }

    std::vector<std::pair<unsigned, std::string>> messages;
    std::string projectName;
    std::string startLevel;
    std::unordered_set<std::string> spaceNames;
    std::vector<std::string> spaceOrder;
    int refreshes = 0;
    int versionNumber = 0;
    std::vector<std::pair<std::string, std::vector<std::string>>> kits; // what ListKits reports
    std::vector<std::pair<std::string, std::vector<KestrinEngine::GameObject*>>> addedKits;
    std::vector<std::pair<std::string, std::vector<std::string>>> unloadedNames; // per added kit

    int forgets = 0;
    std::string currentKit;
    int quickWindowRebuilds = 0;
};

using FakeSerializationHost = KestrinEngine::PlainSerializationHost;

} // namespace KestrinTest
