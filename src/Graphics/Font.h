// The font resource: a TrueType file below Resources/Fonts/ whose first 128 character codes are rasterised
// once, 128 pixels high, into one single-channel (GL_RED) texture per character, with each character's
// metrics. Text drawers draw one quad per character and scale the 128-pixel metrics to their size. Loaded on
// the main thread (it makes GL textures); the glyph map is used from the main thread only.
#pragma once

#include "Core/Resource.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <map>
#include <string>

struct FT_FaceRec_;

namespace KestrinEngine {

struct Glyph {
    GLuint texture = 0; // the coverage bitmap as a GL_RED texture; 0 for a character without one
    glm::ivec2 size{0}; // bitmap width and height in pixels
    glm::ivec2 bearing{0}; // pen position to the bitmap's left (x) and top (y) edge, y upward
    unsigned advance = 0; // horizontal pen advance in 1/64 pixel
};

class Font : public Resource {
public:
    // The pixel height glyphs are rasterised at.
    static constexpr int RasterHeight = 128;

    Font(const char* name, int priority);
    ~Font() override;

    // Rasterises characters 0 to 127; failures are printed on standard output and leave the font unloaded.
    void Load() override;
    std::string GetDirectory() const override { return "Resources/Fonts/"; }
    bool LoadsAsync() const override { return false; }

    // The glyph of a character; a character without one gets an empty glyph (it draws nothing and does not
    // move the pen), which is added to the map.
    const Glyph& GetGlyph(char c) { return glyphs_[c]; }
    const std::map<char, Glyph>& GetGlyphs() const { return glyphs_; }

private:
    FT_FaceRec_* face_ = nullptr;
    // The font file's bytes, which FreeType reads from for as long as the face lives.
    std::string fileBytes_;
    std::map<char, Glyph> glyphs_;
};

} // namespace KestrinEngine
