// The driver's part of the editor's context.
#include "EditorUI/DriverContext.h"

namespace KestrinEngine {

DriverContext::~DriverContext() = default;

DriverContext& DriverContext::Of(EditorContext& context)
{
    return dynamic_cast<DriverContext&>(context);
}

const DriverContext& DriverContext::Of(const EditorContext& context)
{
    return dynamic_cast<const DriverContext&>(context);
}

} // namespace KestrinEngine
