// The kit file, Resources/<project>/Kits.kit: each of the editor's kits as the names of its archetypes.
// Loading rebuilds the kits from the archetypes loaded by then and shows the kit "Default". Editor only.
#pragma once

#include "Serialization/SerialObject.h"

namespace KestrinEngine {

class KitSerializer : public SerialObject {
public:
    using SerialObject::SerialObject;

    bool Save(const std::string& project) override;
    void Load(const std::string& project, const std::string& item, GameObject* target) override;
};

} // namespace KestrinEngine
