// The activation a widget reports and the call of its function.
#include "EditorUI/Widgets/EditorActivation.h"

namespace KestrinEngine {

void EditorActivation::Call(ActivateFunction function) const
{
    if (function != nullptr && context_ != nullptr)
        function(*context_);
}

} // namespace KestrinEngine
