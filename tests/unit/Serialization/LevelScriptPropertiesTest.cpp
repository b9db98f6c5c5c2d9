// Script properties in level files: "~~Lua Components" with each declared property's type and value, and
// how stored values are set on the instances when a level loads.
#include "Serialization/LevelSerializer.h"

#include "Core/ArchetypeManager.h"
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Core/ResourceManager.h"
#include "EditorUI/Editing/ObjectSnapshot.h"
#include "Platform/Lua/LuaBinding.h"
#include "Scripting/LuaComponent.h"
#include "Scripting/LuaEngine.h"
#include "Serialization/SerializerNames.h"
#include "support/FakeSerializationHost.h"
#include "support/LevelText.h"
#include "support/ScriptComponentTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace KestrinEngine {
namespace {

// Follows the values of Lua script properties through level text and through copies of objects.
// The script below declares five properties in comments, each with a type and a default, and is
// stored as the component script "Mover" before every test. Tests set values on a script instance,
// write the space with WriteLevel and check the text, or pass text to ReadLevel and check the
// values on the new instance. The last test sends an object through four ways of copying and saves
// each copy to see that its values came along.
const char* PropertiesScript = R"(
--[[ PROPERTY(float) ]]--
speed = 1.5
--[[ PROPERTY(String) ]]--
label = 'plain'
--[[ PROPERTY(bool) ]]--
enabled = false
--[[ PROPERTY(Orange) ]]--
juice = 2
--[[ PROPERTY(table) ]]--
other = 5
function Initialize() end
function Destroy() end
)";

class LevelScriptPropertiesTest : public KestrinTest::ScriptComponentTest {
protected:
    void SetUp() override
    {
        // The base part comes first, and the script must be on disk before a test asks for "Mover"
        // by name.
        ScriptComponentTest::SetUp();
        sandbox.WriteComponentScript("Mover", PropertiesScript);
        host.levelSpace = space.get();
    }
    void ReleaseObjects() override { space.reset(); }

    // Works only for an object that has a LuaComponent, since the pointer is used without a check.
    Lua::LuaRef Instance(GameObject* object) { return object->GetComponent<LuaComponent>()->GetScript("Mover"); }

    KestrinTest::FakeSerializationHost host;
    std::unique_ptr<GameObject> space = std::make_unique<GameObject>("Space");
    LevelSerializer serializer{&host, SerializerNames::Level};
};

TEST_F(LevelScriptPropertiesTest, SavesEachDeclaredPropertyAndReadsItBack)
{
    auto* hero = space->AddChild(new GameObject("Hero"));
    Lua::LuaRef instance = hero->AddComponent<LuaComponent>()->AddScript("Mover");
    instance.Set("speed", 0.1);
    // The quotation marks inside the value show that text is escaped when written and restored
    // when read.
    instance.Set("label", std::string("say \"hi\""));
    instance.Set("enabled", true);
    const std::string text = serializer.WriteLevel(*space);
    // Properties stand in the order the script declares them, not alphabetically. The 0.1 set
    // above is stored as a float, so its nearest float shows up with the digits
    // 0.10000000149011612. The unfamiliar type "Orange" still has its number saved, while "other",
    // declared as a table, is listed with its type and no data.
    EXPECT_NE(text.find("        \"LuaComponent\": {},\n"
                        "        \"~~Lua Components\": {\n"
                        "            \"Mover\": {\n"
                        "                \"speed\": {\n"
                        "                    \"Type\": \"float\",\n"
                        "                    \"Data\": 0.10000000149011612\n"
                        "                },\n"
                        "                \"label\": {\n"
                        "                    \"Type\": \"String\",\n"
                        "                    \"Data\": \"say \\\"hi\\\"\"\n"
                        "                },\n"
                        "                \"enabled\": {\n"
                        "                    \"Type\": \"bool\",\n"
                        "                    \"Data\": true\n"
                        "                },\n"
                        "                \"juice\": {\n"
                        "                    \"Type\": \"Orange\",\n"
                        "                    \"Data\": 2.0\n"
                        "                },\n"
                        "                \"other\": {\n"
                        "                    \"Type\": \"table\"\n"
                        "                }\n"
                        "            }\n"
                        "        }\n"),
              std::string::npos)
        << text;

    auto fresh = std::make_unique<GameObject>("Fresh");
    ASSERT_TRUE(serializer.ReadLevel(text, *fresh, "saved"));
    ASSERT_EQ(fresh->GetChildren().size(), 1u);
    Lua::LuaRef loaded = Instance(fresh->GetChildren()[0]);
    // Compared as a float, because the digits in the file are those of 0.1f and not of the double
    // 0.1.
    EXPECT_EQ(loaded.Get("speed").Cast<float>(), 0.1f);
    EXPECT_EQ(loaded.Get("label").ToString(), "say \"hi\"");
    EXPECT_TRUE(loaded.Get("enabled").Cast<bool>());
    // Object keys can contain digits made from object ids, and the loaded object has an id of its
    // own, so both texts are compared with the keys taken out.
    EXPECT_EQ(KestrinTest::WithoutObjectKeys(serializer.WriteLevel(*fresh)), KestrinTest::WithoutObjectKeys(text));
    fresh.reset();
}

TEST_F(LevelScriptPropertiesTest, StoredValuesAreSetByTheirJsonForm)
{
    // The form of "Data" decides and "Type" does not: "enabled" says float but holds true and
    // becomes a boolean. The number 1e39 is beyond the float range and gives nil, as do null and
    // the array. "other" has no data and keeps the script's 5, and "extra" is set although the
    // script does not declare it.
    const std::string level =
        R"({"~~Space": "S", "H1": {"~~Name": "H", "LuaComponent": {}, "~~Lua Components": {"Mover": {
        "speed": {"Type": "float", "Data": 3},
        "juice": {"Type": "Orange", "Data": 1e39},
        "enabled": {"Type": "float", "Data": true},
        "label": {"Type": "string", "Data": null},
        "other": {"Type": "table"},
        "extra": {"Type": "float", "Data": 4.5},
        "ignored": {"Type": "float", "Data": [1]}
    }}}})";
    ASSERT_TRUE(serializer.ReadLevel(level, *space, "hand-written"));
    Lua::LuaRef instance = Instance(space->GetChildren()[0]);
    EXPECT_EQ(instance.Get("speed").Cast<double>(), 3.0);
    EXPECT_TRUE(instance.Get("juice").IsNil());
    EXPECT_TRUE(instance.Get("enabled").Cast<bool>());
    EXPECT_TRUE(instance.Get("label").IsNil());
    EXPECT_EQ(instance.Get("other").Cast<double>(), 5.0);
    EXPECT_EQ(instance.Get("extra").Cast<double>(), 4.5);
    EXPECT_TRUE(instance.Get("ignored").IsNil());

    // A nil property is saved as null, so it stays nil.
    EXPECT_NE(serializer.WriteLevel(*space).find("\"Type\": \"String\",\n                    \"Data\": null"),
              std::string::npos);
}

TEST_F(LevelScriptPropertiesTest, ValuesOfTheWrongKindAndUnsafeScriptNames)
{
    auto* hero = space->AddChild(new GameObject("Hero"));
    Lua::LuaRef instance = hero->AddComponent<LuaComponent>()->AddScript("Mover");
    instance.Set("speed", Lua::LuaRef::NewTable(L));
    const std::string text = serializer.WriteLevel(*space);
    // The line break directly after the type means that no comma and no "Data" follow: a property
    // of the wrong kind is still listed, without a value.
    EXPECT_NE(text.find("\"Type\": \"float\"\n"), std::string::npos) << text;
    EXPECT_TRUE(HasMessage("the property speed of Mover holds a table, not a float value, and is not saved"));

    // The object has no "LuaComponent" member, so the script block alone must bring the component.
    // Both entries are unusable, one for its name and one for its value.
    const std::string level =
        R"({"~~Space": "S", "H1": {"~~Name": "H", "~~Lua Components": {"../Mover": {}, "Mover": 5}}})";
    ASSERT_TRUE(serializer.ReadLevel(level, *space, "hand-written"));
    EXPECT_TRUE(HasMessage("Refused the script name \"../Mover\""));
    // The hero made above is still the first child, so the object just read is the last one. It
    // has its component although neither script entry could be used.
    EXPECT_NE(space->GetChildren().back()->GetComponent<LuaComponent>(), nullptr);
}

// Every way a copy is made (the editor's duplicate and an archetype's "Add" copy the object, play spawns an
// archetype, undoing a deletion restores a snapshot) gives the copy its scripts as the original holds them:
// each entry holds its script, counted as one more holder, and is saved with the values it carries.
TEST_F(LevelScriptPropertiesTest, CopiesHoldTheirScriptsAndAreSavedWithTheirValues)
{
    // Each route returns a copy that sits somewhere below the level space. The loop relies on this
    // when it writes the space and when it takes the copy out again through its parent.
    struct Case {
        const char* route;
        std::function<GameObject*(const GameObject& original)> copy;
    };
    const Case cases[] = {
        {"script component copy",
         [this](const GameObject& original) {
             GameObject* copy = space->AddChild(new GameObject("Copy"));
             copy->AddComponent<LuaComponent>()->CopyFrom(*original.GetComponent<LuaComponent>());
             return copy;
         }},
        {"object copy (duplicate, archetype Add)",
         [this](const GameObject& original) {
             GameObject* copy = space->AddChild(new GameObject("Copy"));
             copy->CopyFrom(original);
             return copy;
         }},
        {"archetype spawn",
         [this](const GameObject& original) {
             // The manager lives only inside this function, and so does its hold on the prototype.
             // The loop allows one more holder than before the copy, so the prototype's share must
             // be gone when the function returns, leaving only the spawned object's.
             ArchetypeManager archetypes(&host);
             auto* prototype = new GameObject("Hero");
             prototype->CopyFrom(original);
             archetypes.Table()["Hero"] = prototype;
             return archetypes.Spawn("Hero");
         }},
        {"undo of a deletion",
         [this](const GameObject& original) {
             // The snapshot also ends with the function, so the restored object has to carry its
             // script and values on its own.
             const ObjectSnapshot snapshot(original);
             return snapshot.Restore(*space, nullptr);
         }},
    };
    // The script resource shared by the instances. It is compared by address, to show that a copy
    // refers to the same script instead of loading another.
    LuaScript* script = resources.GetResource<LuaScript>(0, "Components/Mover.lua");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        // The original is not put into the space, so every value found in the written level
        // belongs to the copy.
        auto original = std::make_unique<GameObject>("Hero");
        Lua::LuaRef values = original->AddComponent<LuaComponent>()->AddScript("Mover");
        // All three values differ from the script's defaults of 1.5, 'plain' and false, so a copy
        // that merely ran the script again would be noticed.
        values.Set("speed", 7.0);
        values.Set("label", std::string("carried"));
        values.Set("enabled", true);
        // Counted after the original has its script, so the copy alone accounts for the one holder
        // expected on top.
        const int holders = script->GetUserCount();

        GameObject* copy = c.copy(*original);
        ASSERT_NE(copy, nullptr);
        const LuaBox* box = copy->GetComponent<LuaComponent>()->FindScript("Mover");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->script.Get(), script);
        EXPECT_EQ(script->GetUserCount(), holders + 1);

        const std::string text = serializer.WriteLevel(*space);
        EXPECT_NE(text.find("\"Type\": \"float\",\n                    \"Data\": 7.0\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\"Data\": \"carried\""), std::string::npos) << text;
        EXPECT_NE(text.find("\"Type\": \"bool\",\n                    \"Data\": true"), std::string::npos) << text;
        // The copy is taken out of its parent before it is deleted, so the parent keeps no pointer
        // to it and the next route starts with a space free of earlier copies.
        copy->GetParent()->RemoveChild(copy);
        delete copy;
    }
}

} // namespace
} // namespace KestrinEngine
