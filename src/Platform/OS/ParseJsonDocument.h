// Parsing a JSON file's text into a RapidJSON document, for every reader of RapidJSON files (levels,
// archetypes, sound banks, skeletons): iterative, so that deep nesting never reaches the stack, and bounded in
// depth, so that a damaged file is turned away with a reason instead of filling memory. Also the readers'
// checked conversion of a JSON number to a float.
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>

namespace KestrinEngine::Platform {

// Arrays and objects nested deeper than this are refused; the system's own files need fewer than twenty.
inline constexpr unsigned JsonNestingLimit = 256;

// Parses the whole of `text` into `document`. False, with `reason` saying what went wrong and at which byte,
// when the text is not one JSON value (a NUL byte after the value included) or nests arrays and objects deeper
// than `nestingLimit`; `document` is then null.
bool ParseJsonDocument(std::string_view text, rapidjson::Document& document, std::string& reason,
                       unsigned nestingLimit = JsonNestingLimit);

// The number `value` holds, as a float; false when it holds no number or one beyond the float range (whose
// conversion would be undefined).
bool ReadJsonFloat(const rapidjson::Value& value, float& result);

} // namespace KestrinEngine::Platform
