// The cheat list and the generated cheat script: a golden script, escaping that Lua reads back exactly,
// literal marker replacement, refused names and the list's removal order.
#include "Core/CheatCreator.h"
#include "Core/Messages.h"
#include "Scripting/LuaScript.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <optional>
#include <sstream>

using namespace KestrinEngine;
using KestrinTest::TemporaryFolder;

namespace {

// The temporary folder is made only for its Read method; the file itself comes from the test data.
std::string Fixture(const std::string& name)
{
    TemporaryFolder reader;
    return reader.Read(std::filesystem::path(KESTRIN_TEST_DATA_DIR) / "Generators" / name);
}

// Each test gets its own folder, with a template but no CheatScript.lua until the test writes one.
// The folder is declared before the creator, which needs its path.
class CheatCreatorTest : public testing::Test {
protected:
    // The creator already exists when this runs, so the template is not there at its construction;
    // it has to be there by the time WriteCheatScript is called.
    void SetUp() override
    {
        folder_.Write("CheatTemplate.lua", Fixture("CheatTemplate.lua"));
        SetMessageSink([this](const std::string& text, int level) { messages_.emplace_back(text, level); });
    }
    // The sink captures the fixture, so it has to go before the fixture does.
    void TearDown() override { SetMessageSink({}); }

    TemporaryFolder folder_;
    CheatCreator creator_{folder_.Path()};
    std::vector<std::pair<std::string, int>> messages_;
};

} // namespace

TEST_F(CheatCreatorTest, GoldenScript)
{
    ASSERT_TRUE(creator_.AddCheat("Player:SetGravity(0)", "F", "Fly"));
    // This command holds what a careless replacement would damage: quotes, backslashes, a line
    // break, "$5", which a regex replacement reads as a group, and the text of the second marker,
    // which must stay as typed and not be filled in.
    ASSERT_TRUE(creator_.AddCheat("print(\"money: $5 \\\\o/\")\nprint('REPLACE_2')", "M", "Say"));
    ASSERT_TRUE(creator_.AddCheat("Kestrin:SkipToEnd()", "Num9", "Skip_2"));
    ASSERT_EQ(creator_.WriteCheatScript(), GeneratorResult::Created);
    EXPECT_EQ(folder_.Read("CheatScript.lua"), Fixture("CheatScript.golden.lua"));
}

TEST_F(CheatCreatorTest, EscapedCommandsReadBackExactly)
{
    // Between them the commands hold both kinds of quotes, a backslash, a line feed, a carriage
    // return, a tab, a bell character, and "$1" and "%d", which replacement and format functions
    // treat as placeholders.
    const std::string commands[] = {"print(\"a\")", "x = 'back\\slash'", "two\nlines\r\tand a tab", "bell\a$1 %d"};
    for (std::size_t i = 0; i < std::size(commands); ++i)
        ASSERT_TRUE(creator_.AddCheat(commands[i], "A", "Cheat" + std::to_string(i)));
    // The template is the first marker alone, so the result is just the declarations and can run
    // without the engine's tables.
    const std::string script = creator_.BuildScript("REPLACE_1");

    lua_State* state = luaL_newstate();
    // Zero means that the text compiled and ran; otherwise the error message is on top of the
    // stack.
    ASSERT_EQ(luaL_dostring(state, script.c_str()), 0) << lua_tostring(state, -1);
    for (std::size_t i = 0; i < std::size(commands); ++i) {
        // Commands are numbered by their place in the list, while the flags carry the cheat's
        // name: the first cheat gives command0 and canCheat0.
        lua_getglobal(state, ("command" + std::to_string(i)).c_str());
        std::size_t length = 0;
        // The length is taken along, so the comparison covers the whole Lua string and does not
        // stop at a zero byte.
        const char* value = lua_tolstring(state, -1, &length);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(std::string(value, length), commands[i]);
        lua_pop(state, 1);
        lua_getglobal(state, ("canCheat" + std::to_string(i)).c_str());
        // Lua counts everything but nil and false as true, so a flag that was not declared would
        // fail here.
        EXPECT_TRUE(lua_toboolean(state, -1));
        lua_pop(state, 1);
    }
    lua_close(state);
}

TEST_F(CheatCreatorTest, EmptyListReplacesBothMarkersByNothing)
{
    // An empty list is no failure: the result is a complete script whose LogicUpdate does nothing.
    ASSERT_EQ(creator_.WriteCheatScript(), GeneratorResult::Created);
    EXPECT_EQ(folder_.Read("CheatScript.lua"),
              "-- Cheats of the level designers; generated parts between the markers.\n"
              "CheatScript = {}\n\n\nfunction CheatScript:LogicUpdate(event)\n\nend\n\n"
              "return CheatScript\n");
}

TEST_F(CheatCreatorTest, NamesAndKeysMustBeIdentifiers)
{
    struct Case {
        const char* key;
        const char* name;
    };
    // The key is written after "Keys." and the name after "can", so both become Lua source. "F) or
    // os.exit() or (x" would add code to the condition, and "end" is a reserved word that cannot
    // follow the dot. "9lives" is refused although "can9lives" would be valid Lua: the name must
    // be an identifier by itself.
    const Case refused[] = {
        {"F", "../../evil"}, {"F", "Fly Fast"}, {"F", ""}, {"F", "9lives"}, {"F) or os.exit() or (x", "Fly"},
        {"end", "Fly"},      {"", "Fly"}};
    for (const auto& c : refused)
        EXPECT_FALSE(creator_.AddCheat("x()", c.key, c.name)) << c.key << " / " << c.name;
    EXPECT_TRUE(creator_.GetCheats().empty());
    // One message for each of the seven refusals, and none of those cheats is listed.
    EXPECT_EQ(messages_.size(), std::size(refused));
    for (const auto& message : messages_)
        EXPECT_EQ(message.second, Warning);
}

TEST_F(CheatCreatorTest, RemovingMovesTheLastIntoTheFreedPlace)
{
    creator_.AddCheat("a()", "A", "First");
    creator_.AddCheat("b()", "B", "Second");
    creator_.AddCheat("c()", "C", "Third");
    creator_.RemoveCheat("first"); // names match exactly
    EXPECT_EQ(creator_.GetCheats().size(), 3u);
    // First stood at place 0, so Third moves there from the end and Second stays at place 1. The
    // order of adding is therefore not kept after a removal.
    creator_.RemoveCheat("First");
    ASSERT_EQ(creator_.GetCheats().size(), 2u);
    EXPECT_EQ(creator_.GetCheats()[0]->name, "Third");
    EXPECT_EQ(creator_.GetCheats()[1]->name, "Second");
}

TEST_F(CheatCreatorTest, MissingTemplateWritesNothing)
{
    // A script from before must survive a failed write, so the template has to be read before this
    // file is touched.
    folder_.Write("CheatScript.lua", "-- the previous script\n");
    std::filesystem::remove(folder_ / "CheatTemplate.lua");
    // The missing template gives Failed, not Kept, although the old script stays in both cases.
    EXPECT_EQ(creator_.WriteCheatScript(), GeneratorResult::Failed);
    EXPECT_EQ(folder_.Read("CheatScript.lua"), "-- the previous script\n");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].first.find("cannot be read"), std::string::npos);
}

// The list lasts one run; the next run's creator reads the cheats back from the script it finds, so that its
// first write keeps them.
TEST_F(CheatCreatorTest, ALaterRunReadsTheWrittenCheatsBack)
{
    // The first command already contains escaped quotes, so reading may undo only the one level
    // that writing added. The second has a backslash and a line break, and the third is empty but
    // must still come back as a cheat.
    const std::string commands[] = {"print(\"say \\\"hi\\\"\")", "x = 'back\\slash'\nprint(x)", ""};
    ASSERT_TRUE(creator_.AddCheat(commands[0], "F1", "Greet"));
    ASSERT_TRUE(creator_.AddCheat(commands[1], "Num0", "Slash_2"));
    ASSERT_TRUE(creator_.AddCheat(commands[2], "A", "Nothing"));
    ASSERT_EQ(creator_.WriteCheatScript(), GeneratorResult::Created);

    // A second creator on the same folder plays the next run: it shares nothing with the first but
    // the file.
    CheatCreator later(folder_.Path());
    ASSERT_EQ(later.ReadCheatScript(), 3u);
    ASSERT_EQ(later.GetCheats().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Comparing by index also checks that the cheats come back in the order they were written.
        EXPECT_EQ(later.GetCheats()[i]->command, commands[i]);
        EXPECT_EQ(later.GetCheats()[i]->key, creator_.GetCheats()[i]->key);
        EXPECT_EQ(later.GetCheats()[i]->name, creator_.GetCheats()[i]->name);
    }
    // Read once per run: the list is the truth afterwards.
    later.RemoveCheat("Greet");
    // Greet is still in the file on disk at this point, so a second read that did its work would
    // bring the removed cheat back.
    EXPECT_EQ(later.ReadCheatScript(), 0u);
    ASSERT_TRUE(later.AddCheat("print(4)", "B", "Four"));
    // This creator has not written before and has no question function, yet it may replace the
    // file, because the file is one that the generator wrote.
    ASSERT_EQ(later.WriteCheatScript(), GeneratorResult::Created);
    const std::string script = folder_.Read("CheatScript.lua");
    EXPECT_EQ(script.find("canGreet"), std::string::npos) << script;
    for (const char* kept : {"canSlash_2", "canNothing", "canFour"})
        EXPECT_NE(script.find(kept), std::string::npos) << kept << "\n" << script;
}

TEST_F(CheatCreatorTest, ReadingTheScriptKeepsListedNamesAndSkipsWhatIsNoCheck)
{
    // Only the first line is taken, despite its indent and its "\r\n" ending. Hop is in the list
    // already, "end" is a reserved word, "1 two" is no identifier, the quote inside "a"b" is not
    // escaped, the string of canCut has no end, and the last line is no check at all.
    folder_.Write(
        "CheatScript.lua",
        "  if (event.Input:KeyTriggered(Keys.G) and canGo == true) then Kestrin:ExecuteLuaString(\"go()\") end\r\n"
        "if (event.Input:KeyTriggered(Keys.H) and canHop == true) then Kestrin:ExecuteLuaString(\"hop()\") end\n"
        "if (event.Input:KeyTriggered(Keys.end) and canBad == true) then Kestrin:ExecuteLuaString(\"x\") end\n"
        "if (event.Input:KeyTriggered(Keys.J) and can1 two == true) then Kestrin:ExecuteLuaString(\"x\") end\n"
        "if (event.Input:KeyTriggered(Keys.K) and canOpen == true) then Kestrin:ExecuteLuaString(\"a\"b\") end\n"
        "if (event.Input:KeyTriggered(Keys.L) and canCut == true) then Kestrin:ExecuteLuaString(\"cut\n"
        "print(\"a hand-written line\")\n");
    // Added before the read, so there is a listed Hop for the script's own Hop to meet: the
    // command stays "mine()" and does not become "hop()".
    ASSERT_TRUE(creator_.AddCheat("mine()", "M", "Hop"));
    EXPECT_EQ(creator_.ReadCheatScript(), 1u);
    ASSERT_EQ(creator_.GetCheats().size(), 2u);
    EXPECT_EQ(creator_.GetCheats()[0]->command, "mine()");
    EXPECT_EQ(creator_.GetCheats()[1]->name, "Go");
    EXPECT_EQ(creator_.GetCheats()[1]->key, "G");
    EXPECT_EQ(creator_.GetCheats()[1]->command, "go()");

    // A missing folder counts as a script without cheats: zero is returned and nothing is
    // reported, just as for the skipped lines above.
    CheatCreator withoutScript(folder_ / "nowhere");
    EXPECT_EQ(withoutScript.ReadCheatScript(), 0u);
    EXPECT_TRUE(messages_.empty());
}

// A script this generator wrote is rewritten without a question; any other CheatScript.lua (hand-made, or
// generated and then edited by hand) only after the question names it and is answered Yes, once per text.
TEST_F(CheatCreatorTest, AScriptItDidNotWriteIsReplacedOnlyAfterAYes)
{
    std::string generated;
    {
        // The earlier creator lives only in this block, so the cases below get its text and not
        // its list.
        CheatCreator earlier(folder_.Path());
        ASSERT_TRUE(earlier.AddCheat("print(\"old\")", "O", "Old"));
        ASSERT_EQ(earlier.WriteCheatScript(), GeneratorResult::Created);
        generated = folder_.Read("CheatScript.lua");
    }
    const struct {
        const char* what;
        std::optional<std::string> present; // the script on disk before; none: no script
        // What the question function returns if it is called; in the first two cases false makes
        // no difference, because no question is due.
        bool answer;
        GeneratorResult result;
        bool asked;
    } cases[] = {
        {"no script", std::nullopt, false, GeneratorResult::Created, false},
        {"a generated script", generated, false, GeneratorResult::Created, false},
        {"a hand-made script kept", "print('mine')\n", false, GeneratorResult::Kept, true},
        {"a hand-made script replaced", "print('mine')\n", true, GeneratorResult::Created, true},
        {"a generated script edited by hand", generated + "-- my note\n", false, GeneratorResult::Kept, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a script. Removing a file that is not there is no error, which
        // the first case needs.
        std::filesystem::remove(folder_ / "CheatScript.lua");
        if (c.present)
            folder_.Write("CheatScript.lua", *c.present);
        std::vector<std::vector<std::string>> asked;
        // The function captures the local list and the case by reference; both are declared before
        // the creator and so outlive it.
        CheatCreator creator(folder_.Path(), [&](const std::vector<std::string>& files) {
            asked.push_back(files);
            return c.answer;
        });
        // Reading first is what carries the cheat Old over from a generated script into the new
        // one.
        creator.ReadCheatScript();
        ASSERT_TRUE(creator.AddCheat("go()", "G", "Go"));
        EXPECT_EQ(creator.WriteCheatScript(), c.result);
        // Either one question that names just this file, or no question at all.
        EXPECT_EQ(asked, c.asked ? std::vector<std::vector<std::string>>{{(folder_ / "CheatScript.lua").string()}}
                                 : std::vector<std::vector<std::string>>{});
        const std::string script = folder_.Read("CheatScript.lua");
        // Only cases that put a script on disk expect Kept, so the optional holds a value here.
        if (c.result == GeneratorResult::Kept) {
            EXPECT_EQ(script, *c.present);
            continue;
        }
        EXPECT_NE(script.find("canGo"), std::string::npos) << script;
        // Old may appear only where the generated text was on disk. An empty optional compares
        // unequal to a string, so the case without a script expects no Old either.
        EXPECT_EQ(script.find("canOld") != std::string::npos, c.present == generated) << script;
        // Written once, the script is its own: the next write asks nothing more.
        asked.clear();
        ASSERT_TRUE(creator.AddCheat("hop()", "H", "Hop"));
        EXPECT_EQ(creator.WriteCheatScript(), GeneratorResult::Created);
        EXPECT_TRUE(asked.empty());
    }
}

// The template shipped in the bundled project's script folder: the generated script is a component script
// that compiles, with or without cheats, and declares one boolean property per cheat.
TEST(CheatCreatorBundled, WritesAScriptFromTheShippedTemplate)
{
    TemporaryFolder folder;
    const std::filesystem::path scripts = std::filesystem::path(KESTRIN_SOURCE_DIR) / "Resources/Scripts/Components";
    // The template is copied, so the generated script lands in the temporary folder and not in the
    // source tree.
    folder.Write("CheatTemplate.lua", folder.Read(scripts / "CheatTemplate.lua"));
    std::vector<std::pair<std::string, int>> messages;
    SetMessageSink([&](const std::string& text, int level) { messages.emplace_back(text, level); });
    CheatCreator creator(folder.Path());
    // The first pass writes with an empty list, the second replaces that script with one for two
    // cheats.
    for (int cheats = 0; cheats < 2; ++cheats) {
        if (cheats == 1) {
            ASSERT_TRUE(creator.AddCheat("Kestrin:SkipToEnd()", "F", "Fly"));
            ASSERT_TRUE(creator.AddCheat("print(\"hi\")", "G", "Greet"));
        }
        ASSERT_EQ(creator.WriteCheatScript(), GeneratorResult::Created);
        const std::string script = folder.Read("CheatScript.lua");
        EXPECT_EQ(script.find("REPLACE"), std::string::npos);
        lua_State* state = luaL_newstate();
        // Loading compiles the text without running it, so the script may name engine tables that
        // this bare state does not have.
        EXPECT_EQ(luaL_loadstring(state, script.c_str()), 0) << lua_tostring(state, -1) << "\n" << script;
        lua_close(state);
        std::istringstream text(script);
        const std::vector<LuaProperty> properties = LuaScript::ScanProperties(text);
        // No property in the first pass and two in the second, in the order in which the cheats
        // were added.
        ASSERT_EQ(properties.size(), static_cast<std::size_t>(cheats * 2));
        if (cheats == 1) {
            EXPECT_EQ(properties[0].name, "canFly");
            EXPECT_EQ(properties[1].name, "canGreet");
        }
    }
    // The sink captures a local vector, and a plain TEST has no TearDown to drop it.
    SetMessageSink({});
    EXPECT_TRUE(messages.empty());
}

namespace {

// The game's controls of a key: each script of the folder that reads it from Keys (field, or index in either
// quotes; not another table's field, not a longer name), then the engine's own keys; the cheat script and its
// template do not count.
TEST_F(CheatCreatorTest, TheControlsOfAKeyAreTheScriptsThatReadItAndTheEnginesOwnKeys)
{
    // Three reads that count, one in each spelling, and Keys.ZZ, which must not pass for a read of
    // Z.
    folder_.Write("Runner.lua", "if input:KeyDown(Keys[\"A\"]) then run() end\nif input:KeyTriggered(Keys.W) then\n"
                                "jump() end\nlocal q = Keys['Q']\nlocal long = Keys.ZZ\n");
    // The second reader of A, and MyKeys.D, which must not count for D although it ends in
    // "Keys.D".
    folder_.Write("Walker.lua", "local a = Keys.A\nlocal d = MyKeys.D\nlocal s = Keys.Space -- jump\n");
    // G is read only by the cheat script, so it must stay free: otherwise a cheat would show up as
    // a control of the game on its own key.
    folder_.Write("CheatScript.lua", "if (event.Input:KeyTriggered(Keys.G) and canX == true) then end\n");
    // Not a Lua file, so N has no use although the text would match.
    folder_.Write("Notes.txt", "Keys.N\n");
    const struct {
        const char* key;
        std::vector<std::string> uses;
    } cases[] = {
        {"A", {"read by Runner.lua", "read by Walker.lua"}},
        {"W", {"read by Runner.lua"}},
        {"Q", {"read by Runner.lua"}},
        {"Space", {"read by Walker.lua"}},
        {"Z", {}},
        {"D", {}},
        {"G", {}},
        {"N", {}},
        {"F1", {"the game takes a screenshot with it"}},
        {"F2", {"the game shows the frame rate with it"}},
        {"F3", {}},
    };
    // For A the order matters too: Runner.lua comes before Walker.lua. F1 and F2 have a use
    // without a script that reads them, F3 has none.
    for (const auto& c : cases)
        EXPECT_EQ(creator_.ControlUsesOf(c.key), c.uses) << c.key;
}

TEST_F(CheatCreatorTest, TheCheatOnAKeyIsAnyButTheOneOfThatName)
{
    ASSERT_TRUE(creator_.AddCheat("a()", "G", "First"));
    ASSERT_TRUE(creator_.AddCheat("b()", "H", "Second"));
    // The second argument names the cheat to leave out, so a cheat being entered again does not
    // clash with itself. "Other" is not in the list and so leaves out nothing.
    EXPECT_EQ(creator_.FindCheatOnKey("G", "Other"), creator_.FindCheat("First"));
    EXPECT_EQ(creator_.FindCheatOnKey("G", "First"), nullptr);
    EXPECT_EQ(creator_.FindCheatOnKey("J", "Other"), nullptr);
}

} // namespace
