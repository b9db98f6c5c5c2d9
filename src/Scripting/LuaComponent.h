// LuaComponent: attaches Lua component scripts to its object.
#pragma once

#include "Core/Component.h"

namespace KestrinEngine {

class LuaComponent : public Component {
public:
    explicit LuaComponent(GameObject* owner);
    ~LuaComponent() override;
};

} // namespace KestrinEngine
