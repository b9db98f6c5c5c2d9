// The selection and its listener.
#include "EditorUI/Widgets/EditorSelection.h"

namespace KestrinEngine {

void EditorSelection::Select(GameObject* object)
{
    object_ = object;
    if (listener_)
        listener_(object);
}

} // namespace KestrinEngine
