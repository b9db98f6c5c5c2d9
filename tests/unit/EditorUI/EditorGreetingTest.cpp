// The back window's greeting: the table file, fixed greetings, word lists and the welcome for everybody else.
#include "EditorUI/EditorGreeting.h"

#include "support/ScopedEnvironment.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace KestrinEngine {
namespace {

using KestrinTest::ScopedEnvironment;
using KestrinTest::TemporaryFolder;

// Checks how a user name becomes a greeting through a table loaded from a text file. Greet looks
// the name up: a fixed text is returned as it is, word lists are combined using numbers from the
// caller's draw function, and an unknown name gets the plain welcome. Passing the draw function in
// makes the random choice repeatable here.
TEST(EditorGreeting, AnEmptyTableWelcomesEverybody)
{
    EXPECT_EQ(EditorGreeting::Greet("alice", {}, [] { return 0u; }), "Welcome, alice");
    EXPECT_EQ(EditorGreeting::Greet("", {}, [] { return 0u; }), "Welcome, ");
}

TEST(EditorGreeting, FixedTextsAndWordLists)
{
    TemporaryFolder folder;
    // A value without semicolons is a fixed text; otherwise semicolons part the fields and bars
    // part the words to choose from.
    folder.Write("greetings.conf", "alice = Good luck, Alice!\n"
                                   "bob = Hello|Howdy ; the ; brave|mighty ; level|world ; builder|designer\n"
                                   "carol = Hi ; ; quiet ; coder ; friend\n"
                                   "dave = Hi ; ; ; coder ; friend\n");
    ScopedEnvironment environment;
    environment.Set("KESTRIN_GREETINGS_CONFIG", (folder / "greetings.conf").string());
    // LoadTable() takes no path here, so the environment variable has to lead to this file first.
    ASSERT_EQ(EditorGreeting::TablePath(), folder / "greetings.conf");
    const GreetingTable table = EditorGreeting::LoadTable();
    EXPECT_EQ(table.count("dave"), 0u) << "a word list without words is left out";

    EXPECT_EQ(EditorGreeting::Greet("alice", table, [] { return 7u; }), "Good luck, Alice!");
    // One draw per list: titles, openings, first words, second words.
    std::vector<unsigned> draws{1, 2, 3, 4};
    // Captured by reference, so it also counts the draws.
    std::size_t next = 0;
    // Taken modulo two words per list, the draws 1, 2, 3, 4 give indexes 1, 0, 1, 0: designer,
    // Hello, mighty, level.
    EXPECT_EQ(EditorGreeting::Greet("bob", table, [&] { return draws[next++]; }), "Hello the mighty level designer.");
    EXPECT_EQ(next, 4u);
    // The empty second field is skipped without leaving a double space, and in a one-word list any
    // draw picks that word.
    EXPECT_EQ(EditorGreeting::Greet("carol", table, [] { return 5u; }), "Hi quiet coder friend.");
    // Names are matched with their case, so "Bob" misses the entry "bob".
    EXPECT_EQ(EditorGreeting::Greet("Bob", table, [] { return 0u; }), "Welcome, Bob");
    EXPECT_EQ(EditorGreeting::Greet("dave", table, [] { return 0u; }), "Welcome, dave");
}

TEST(EditorGreeting, NoFileNoTable)
{
    TemporaryFolder folder;
    EXPECT_TRUE(EditorGreeting::LoadTable(folder / "missing.conf").empty());
}

} // namespace
} // namespace KestrinEngine
