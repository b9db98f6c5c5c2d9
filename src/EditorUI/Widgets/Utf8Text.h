// Utf8Text: counting and cutting UTF-8 text by characters, for the text boxes, which edit, move over and
// delete whole characters while their text stays UTF-8 bytes. A character is a lead byte with the
// continuation bytes (10xxxxxx) after it, three at most; a stray continuation byte counts as a character of
// its own, so damaged text is still cut only where it was put together.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace KestrinEngine::Utf8 {

// The number of characters in the text.
std::size_t CharacterCount(const std::string& text);
// The byte offset at which character `index` starts; the text's size for an index at or past its end.
std::size_t ByteOffset(const std::string& text, std::size_t index);
// `count` characters from character `first` on (fewer at the end of the text).
std::string Characters(const std::string& text, std::size_t first, std::size_t count);
// The text cut into its characters, in order.
std::vector<std::string> Split(const std::string& text);

} // namespace KestrinEngine::Utf8
