// The properties floor's part of the editor's context.
#include "EditorUI/Properties/PropertiesContext.h"

namespace KestrinEngine {

PropertiesContext::~PropertiesContext() = default;

PropertiesContext& PropertiesContext::Of(EditorContext& context)
{
    return dynamic_cast<PropertiesContext&>(context);
}

const PropertiesContext& PropertiesContext::Of(const EditorContext& context)
{
    return dynamic_cast<const PropertiesContext&>(context);
}

} // namespace KestrinEngine
