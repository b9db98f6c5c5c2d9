// The editing floor's part of the editor's context.
#include "EditorUI/Editing/EditingContext.h"

namespace KestrinEngine {

EditingContext::~EditingContext() = default;

EditingContext& EditingContext::Of(EditorContext& context)
{
    return dynamic_cast<EditingContext&>(context);
}

const EditingContext& EditingContext::Of(const EditorContext& context)
{
    return dynamic_cast<const EditingContext&>(context);
}

} // namespace KestrinEngine
