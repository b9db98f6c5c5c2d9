// The message lines: the echo and the window.
#include "EditorUI/Widgets/EditorMessageLines.h"

#include "Core/Messages.h"
#include "EditorUI/Widgets/EditorColours.h"

namespace KestrinEngine {

void EditorMessageLines::Push(int colour, const std::string& text) const
{
    if (echo_)
        LogMessage("[editor " + EditorColours::Name(colour) + "] " + text + "\n", StandardOutput);
    if (show_)
        show_(colour, text);
}

} // namespace KestrinEngine
