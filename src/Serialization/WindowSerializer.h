// Window preference files, Resources/<project>/Window - <category>.winPref: where one editor window was and
// how large it was. One serializer per editor window; the main window ("Back Window") is saved, never
// restored. The position of a window re-parented into the main window is its place inside it. Editor only.
#pragma once

#include "Serialization/SerialObject.h"

#include <SDL_rect.h>

struct SDL_Window;

namespace KestrinEngine {

class WindowSerializer : public SerialObject {
public:
    WindowSerializer(SerializationHost* engine, std::string name, SDL_Window* window);

    bool Save(const std::string& project) override;
    // Restores the saved size and then the position, exactly as saved; missing values are 200. A placement
    // that does not fit the display's usable area is kept within it, with a warning naming the file.
    void Load(const std::string& project, const std::string& item, GameObject* target) override;

    // The window's place (inside its parent) and size, as Save writes them.
    SDL_Rect Placement() const;
    // The window stands elsewhere or has another size than when its file was last read or written, or than
    // when KeepPlacement was last called: the user moved or resized it. Moves and resizes the editor and the
    // engine make themselves, and those a window system reports without a change, are not.
    bool MovedSinceKept() const;
    // The window's place and size now are the ones the project keeps (the editor calls it once start-up has
    // placed the windows).
    void KeepPlacement();

private:
    SDL_Window* window_;
    SDL_Rect kept_{0, 0, 0, 0};
};

} // namespace KestrinEngine
