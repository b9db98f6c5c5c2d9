// What the object editor makes of a script property's type keyword (the text of its PROPERTY(<type>)
// marker): the widget that shows the value, where a chooser's options come from, the value kind the widget
// writes back ("number", "string", "bool" or "Range") and, for a range, its bounds. Keywords are compared
// exactly, letter case included; a keyword that contains "Range" is a slider written Range#<min>#<max>. This
// is the one table of keywords the property rows use; a keyword it does not know is an invalid property.
#pragma once

#include <string>

namespace KestrinEngine {

enum class ScriptPropertyWidget {
    Invalid, // no row: the keyword is unknown, or a range keyword that does not read
    Bank, // banks are not property values: the row says to use a sound event
    NumberBox,
    TextBox,
    Chooser,
    CheckBox,
    RangeSlider,
};

// Where a chooser's options come from (after "None", unless the kind says it has none).
enum class ScriptPropertyOptions {
    None,
    Keys, // the input manager's key names
    Skeletons, // the Spine skeletons of the level resource lists
    Animations, // the animations of the skeleton chosen beside the chooser
    Levels, // the project's spaces
    Objects, // the objects directly in the level space
    Components, // the component scripts
    Functions, // per component script, "##<script>" and its functions
    SoundEvents, // the sound events of the bank engine
    Shaders, // the shaders of the level resource lists
    Textures, // the textures of the level resource lists
};

struct ScriptPropertyKind {
    ScriptPropertyWidget widget = ScriptPropertyWidget::Invalid;
    ScriptPropertyOptions options = ScriptPropertyOptions::None;
    // The value kind the widget writes back with; empty for the kinds that make no value widget.
    std::string tag;
    // Choosers: the first option is "None".
    bool offersNone = false;
    // Check boxes: the EditorCheckBox style (0 check mark, 1 X mark, 2 lock).
    int checkBoxStyle = 0;
    // Ranges: minimum <= maximum.
    float minimum = 0.0f;
    float maximum = 0.0f;
};

// The keyword the property rows give the skeleton chooser that stands beside an animation chooser.
inline constexpr const char* AnimationAtlasKeyword = "Animation-Atlas";

// The kind of a type keyword.
ScriptPropertyKind ClassifyScriptProperty(const std::string& keyword);

// True for the keywords of animation properties, which take two choosers: a skeleton and its animation.
bool IsAnimationKeyword(const std::string& keyword);

// Reads "Range#<minimum>#<maximum>" from the "Range" on: each bound a whole decimal number, nothing else in
// between or after. Reversed bounds are swapped. False when the text after "Range" does not read so.
bool ParseRangeKeyword(const std::string& keyword, float& minimum, float& maximum);

} // namespace KestrinEngine
