// The interface dump of whole-program tests (KESTRIN_UI_DUMP): every editor window with its rectangle on the
// screen and the widgets of the lists it shows, the game window's rectangle, the selection with its
// transform, the main camera, the undo stack and the activation fields, as one JSON object. The format is
// documented in the README.
#pragma once

#include "Platform/JsonValue.h"

#include <string>

namespace KestrinEngine {

class EditorEngine;

Platform::JsonValue DescribeInterface(const EditorEngine& editor, const std::string& label);

} // namespace KestrinEngine
