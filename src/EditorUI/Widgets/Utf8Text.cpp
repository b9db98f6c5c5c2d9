// Counting and cutting UTF-8 text by characters.
#include "EditorUI/Widgets/Utf8Text.h"

namespace KestrinEngine::Utf8 {

namespace {

// Walks UTF-8 text one character at a time: NextCharacter finds each boundary by skipping
// continuation bytes, and the counting and cutting functions are loops over it. Positions are
// found by walking from the start, so a call takes longer the further into the text it reaches.
bool IsContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

// The byte after the character that starts at `at`.
std::size_t NextCharacter(const std::string& text, std::size_t at)
{
    // The step is at least one byte, so the loops over it end even on damaged text. For the bytes
    // C3 A9 41 it goes from 0 to 2, then to 3.
    std::size_t next = at + 1;
    for (int continuation = 0; continuation < 3 && next < text.size() && IsContinuation(text[next]); ++continuation)
        ++next;
    return next;
}

} // namespace

std::size_t CharacterCount(const std::string& text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at = NextCharacter(text, at))
        ++count;
    return count;
}

std::size_t ByteOffset(const std::string& text, std::size_t index)
{
    std::size_t at = 0;
    for (std::size_t character = 0; character < index && at < text.size(); ++character)
        at = NextCharacter(text, at);
    return at;
}

std::string Characters(const std::string& text, std::size_t first, std::size_t count)
{
    // The offset is at most the text's size, so substr cannot throw, and a start past the end
    // gives an empty string.
    const std::size_t from = ByteOffset(text, first);
    std::size_t to = from;
    for (std::size_t character = 0; character < count && to < text.size(); ++character)
        to = NextCharacter(text, to);
    return text.substr(from, to - from);
}

std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> characters;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t next = NextCharacter(text, at);
        characters.push_back(text.substr(at, next - at));
        at = next;
    }
    return characters;
}

} // namespace KestrinEngine::Utf8
