// The project file, Resources/<project>/Project.proj: the editor's record of the project's name, the game's
// title, the space names, the backup version counter and the level the game starts with. Editor only.
#pragma once

#include "Serialization/SerialObject.h"

namespace KestrinEngine {

class ProjectSerializer : public SerialObject {
public:
    using SerialObject::SerialObject;

    bool Save(const std::string& project) override;
    // Applies the file to the editor and the engine; "ZInitial Level" comes last and also names the level
    // the editor opens. Nothing is cleared first: space names are only added.
    void Load(const std::string& project, const std::string& item, GameObject* target) override;
};

} // namespace KestrinEngine
