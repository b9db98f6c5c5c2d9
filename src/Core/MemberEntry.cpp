// The writes of a member entry that fall back on its plain store.
#include "Core/MemberEntry.h"

namespace KestrinEngine {

void MemberEntry::Load(void* component, const MemberValue& value) const
{
    if (load)
        load(component, *this, value);
    else
        Store(component, value);
}

bool MemberEntry::Edit(void* component, const MemberValue& value, std::string& refusal) const
{
    if (edit)
        return edit(component, *this, value, refusal);
    Store(component, value);
    return true;
}

} // namespace KestrinEngine
