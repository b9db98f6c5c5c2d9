// The type keywords of script properties.
#include "EditorUI/Properties/ScriptPropertyKinds.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace KestrinEngine {

namespace {

// Decides from the keyword alone which widget edits a script property and how.
// ClassifyScriptProperty walks a constant table of exact spellings and copies the first matching
// row into its result; a keyword the table lacks can still become a slider when ParseRangeKeyword
// reads two bounds out of it. Whatever passes neither test keeps the default kind, Invalid. No
// state is kept between calls.
struct KeywordRow {
    // An initializer_list does not own its array; the arrays behind these lists last because the
    // rows are initialised in place in a table at namespace scope.
    std::initializer_list<const char*> keywords;
    ScriptPropertyWidget widget;
    ScriptPropertyOptions options;
    const char* tag;
    bool offersNone;
    int checkBoxStyle;
};

using Widget = ScriptPropertyWidget;
using Options = ScriptPropertyOptions;

// Exact keywords, in the order they are tried; a keyword containing "Range" is tried after all of them.
const KeywordRow keywordRows[] = {
    {{"Float", "Int", "Double", "float", "int", "double", "integer", "Integer"},
     Widget::NumberBox,
     Options::None,
     "number",
     false,
     0},
    {{"String", "string", "std::string"}, Widget::TextBox, Options::None, "string", false, 0},
    {{"Key"}, Widget::Chooser, Options::Keys, "string", true, 0},
    {{"Atlas", "Skeleton"}, Widget::Chooser, Options::Skeletons, "string", true, 0},
    {{AnimationAtlasKeyword}, Widget::Chooser, Options::Skeletons, "string", false, 0},
    {{"Animation", "Ani"}, Widget::Chooser, Options::Animations, "string", true, 0},
    {{"Level"}, Widget::Chooser, Options::Levels, "string", true, 0},
    {{"Cog"}, Widget::Chooser, Options::Objects, "string", true, 0},
    {{"Component"}, Widget::Chooser, Options::Components, "string", true, 0},
    {{"Function"}, Widget::Chooser, Options::Functions, "string", true, 0},
    {{"SoundEvent", "Sound"}, Widget::Chooser, Options::SoundEvents, "string", true, 0},
    {{"Shader"}, Widget::Chooser, Options::Shaders, "string", true, 0},
    {{"Texture", "Image"}, Widget::Chooser, Options::Textures, "string", true, 0},
    {{"bool", "Bool", "Boolean"}, Widget::CheckBox, Options::None, "bool", false, 0},
    {{"Lock", "Boollock"}, Widget::CheckBox, Options::None, "bool", false, 2},
    {{"BoolX", "Boolx"}, Widget::CheckBox, Options::None, "bool", false, 1},
    {{"Bank"}, Widget::Bank, Options::None, "", false, 0},
};

constexpr std::string_view RangeWord = "Range";

// The whole text as a finite decimal number.
bool ReadBound(std::string_view text, float& value)
{
    double read = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, read);
    // 1e39 fits a double but not a float, and "5px" stops before the end: both fail, and value is
    // then left as it was.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(static_cast<float>(read)))
        return false;
    value = static_cast<float>(read);
    return true;
}

} // namespace

bool ParseRangeKeyword(const std::string& keyword, float& minimum, float& maximum)
{
    const std::size_t word = keyword.find(RangeWord);
    if (word == std::string::npos)
        return false;
    // For "Range#10#-5" the rest is "#10#-5"; without its first mark it splits at index 2 into 10
    // and -5, which are swapped below. A third mark would fall into the second bound and make it
    // unreadable.
    std::string_view rest = std::string_view(keyword).substr(word + RangeWord.size());
    if (rest.empty() || rest.front() != '#')
        return false;
    rest.remove_prefix(1);
    const std::size_t separator = rest.find('#');
    if (separator == std::string_view::npos)
        return false;
    float low = 0.0f;
    float high = 0.0f;
    if (!ReadBound(rest.substr(0, separator), low) || !ReadBound(rest.substr(separator + 1), high))
        return false;
    if (low > high)
        std::swap(low, high);
    // Written only once both bounds have read, so a failed call leaves the caller's values alone.
    minimum = low;
    maximum = high;
    return true;
}

bool IsAnimationKeyword(const std::string& keyword)
{
    // Must name the same keywords as the Animation row of the table: one missing here would get a
    // single chooser, with no skeleton beside it and so no animations to offer.
    return keyword == "Animation" || keyword == "Ani";
}

ScriptPropertyKind ClassifyScriptProperty(const std::string& keyword)
{
    ScriptPropertyKind kind;
    for (const KeywordRow& row : keywordRows) {
        if (std::none_of(row.keywords.begin(), row.keywords.end(),
                         [&](const char* candidate) { return keyword == candidate; }))
            continue;
        kind.widget = row.widget;
        kind.options = row.options;
        kind.tag = row.tag;
        kind.offersNone = row.offersNone;
        kind.checkBoxStyle = row.checkBoxStyle;
        return kind;
    }
    // "Range#0" has no second bound: the parse fails and the kind stays Invalid.
    if (keyword.find(RangeWord) != std::string::npos && ParseRangeKeyword(keyword, kind.minimum, kind.maximum)) {
        kind.widget = Widget::RangeSlider;
        kind.tag = "Range";
    }
    return kind;
}

} // namespace KestrinEngine
