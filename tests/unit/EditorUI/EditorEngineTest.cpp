// The editor driver's event answer and its message window.
#include "EditorUI/EditorEngine.h"

#include <gtest/gtest.h>

using namespace KestrinEngine;

TEST(EditorEngine, ClosingTheEditorEndsTheRunOtherEventsDoNot)
{
    EditorEngine editor(nullptr, false);
    SDL_Event event{};
    event.type = SDL_QUIT;
    EXPECT_TRUE(editor.HandleEvent(event));
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP, SDL_MOUSEMOTION, SDL_WINDOWEVENT}) {
        event.type = type;
        EXPECT_FALSE(editor.HandleEvent(event)) << type;
    }
}

TEST(EditorEngine, MessagesAreColouredByLevel)
{
    EditorEngine editor(nullptr, false);
    struct Case { int level; Uint8 r, g, b; };
    const Case cases[] = {{0, 255, 255, 255}, {1, 255, 255, 255}, {2, 255, 255, 0}, {3, 200, 0, 200},
                          {4, 0, 255, 0},     {5, 255, 0, 0},     {6, 255, 255, 255}, {-1, 255, 255, 255}};
    for (const auto& c : cases)
        editor.PushLogMessage(c.level, "level " + std::to_string(c.level));
    ASSERT_EQ(editor.MessageLines().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& line = editor.MessageLines()[i];
        EXPECT_EQ(line.text, "level " + std::to_string(cases[i].level));
        EXPECT_EQ(line.colour.r, cases[i].r) << cases[i].level;
        EXPECT_EQ(line.colour.g, cases[i].g) << cases[i].level;
        EXPECT_EQ(line.colour.b, cases[i].b) << cases[i].level;
    }
}
