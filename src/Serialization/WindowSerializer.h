// Window preference files, Resources/<project>/Window - <category>.winPref: where one editor window was and
// how large it was. One serializer per editor window; the main window ("Back Window") is saved, never
// restored. The position of a window re-parented into the main window is its place inside it. Editor only.
#pragma once

#include "Serialization/SerialObject.h"

struct SDL_Window;

namespace KestrinEngine {

class WindowSerializer : public SerialObject {
public:
    WindowSerializer(SerializationHost* engine, std::string name, SDL_Window* window);

    bool Save(const std::string& project) override;
    // Restores the saved size and then the position, exactly as saved; missing values are 200. A placement
    // that does not fit the display's usable area is kept within it, with a warning naming the file.
    void Load(const std::string& project, const std::string& item, GameObject* target) override;

private:
    SDL_Window* window_;
};

} // namespace KestrinEngine
