// ChooserOption: one choice of a chooser button or of the drop-down list, with its colour and its rendered
// text; the list that holds it owns it, and the text texture goes with it.
#pragma once

#include <SDL.h>

#include <string>
#include <utility>

namespace KestrinEngine {

struct ChooserOption {
    ChooserOption(int colour, SDL_Texture* texture, std::string text)
        : colour(colour)
        , texture(texture)
        , text(std::move(text))
    {
    }
    ~ChooserOption()
    {
        if (texture)
            SDL_DestroyTexture(texture);
    }
    ChooserOption(const ChooserOption&) = delete;
    ChooserOption& operator=(const ChooserOption&) = delete;

    int colour;
    SDL_Texture* texture;
    std::string text;
};

} // namespace KestrinEngine
