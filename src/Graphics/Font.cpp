// Rasterising TrueType fonts into glyph textures with FreeType.
#include "Graphics/Font.h"

#include "Core/Messages.h"
#include "Graphics/GLError.h"
#include "Platform/OS/WholeFile.h"

#include <freetype/freetype.h>
#include <ft2build.h>

namespace KestrinEngine {

namespace {

// Shared by every font of the process: made by the first load and kept until the process ends.
FT_Library gFreeType = nullptr;

} // namespace

// Turns a font file into one GL texture per character code from 0 to 127, each stored in glyphs_
// with the metrics needed to place it. Load reads the file into fileBytes_, opens a FreeType face
// over those bytes, then renders and uploads glyph by glyph, so it needs a current GL context.
// SetLoaded is reached only once a face has opened; a single glyph that fails does not prevent it.
Font::Font(const char* name, int priority) : Resource(name, priority)
{
}

Font::~Font()
{
    // FreeType reads from fileBytes_ without copying it, so the face is closed here, while that
    // member still exists.
    if (face_ != nullptr)
        FT_Done_Face(face_);
}

void Font::Load()
{
    if (gFreeType == nullptr && FT_Init_FreeType(&gFreeType) != 0) {
        // Back to null, so that the next load tries the initialisation again.
        gFreeType = nullptr;
        LogMessage("ERROR::FREETYPE: Could not initialize FreeType Library\n", StandardOutput);
        return;
    }
    const auto path = GetPath();
    // The old face goes before fileBytes_ is replaced, because it still points into those bytes.
    if (face_ != nullptr) {
        FT_Done_Face(face_);
        face_ = nullptr;
    }
    Platform::WholeFile file = path ? Platform::ReadWholeFile(*path) : Platform::WholeFile{};
    // A missing font is the failure line's alone; one that is there but cannot be read says why.
    if (path && !file && !file.missing)
        LogMessage("Font " + path->generic_string() + " could not be read: " + file.error, Error);
    fileBytes_ = std::move(file.text);
    if (!path || !file ||
        FT_New_Memory_Face(gFreeType, reinterpret_cast<const FT_Byte*>(fileBytes_.data()),
                           static_cast<FT_Long>(fileBytes_.size()), 0, &face_) != 0) {
        face_ = nullptr;
        LogMessage("ERROR::FREETYPE: Failed to load font\n", StandardOutput);
        return;
    }
    // A width of 0 makes FreeType use the height for both directions.
    FT_Set_Pixel_Sizes(face_, 0, RasterHeight);
    // Glyph rows are packed bytes: with GL's default alignment of 4, a bitmap 5 pixels wide would
    // be read as 8 bytes per row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    KESTRIN_CHECK_GL();

    for (int code = 0; code < 128; ++code) {
        const char c = static_cast<char>(code);
        if (FT_Load_Char(face_, static_cast<FT_ULong>(code), FT_LOAD_RENDER) != 0) {
            LogMessage(std::string("ERROR::FREETYPE: Failed to load Glyph ") + c + "\n", StandardOutput);
            // The other characters still load; this one gets no new entry.
            continue;
        }
        const FT_GlyphSlot slot = face_->glyph;
        Glyph glyph;
        glGenTextures(1, &glyph.texture);
        glBindTexture(GL_TEXTURE_2D, glyph.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, static_cast<GLsizei>(slot->bitmap.width),
                     static_cast<GLsizei>(slot->bitmap.rows), 0, GL_RED, GL_UNSIGNED_BYTE, slot->bitmap.buffer);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        KESTRIN_CHECK_GL();
        glyph.size = glm::ivec2(static_cast<int>(slot->bitmap.width), static_cast<int>(slot->bitmap.rows));
        glyph.bearing = glm::ivec2(slot->bitmap_left, slot->bitmap_top);
        // FreeType gives the advance in 1/64 pixel and it is stored that way: 640 means 10 pixels.
        glyph.advance = static_cast<unsigned>(slot->advance.x);
        glyphs_[c] = glyph;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    KESTRIN_CHECK_GL();
    SetLoaded();
}

} // namespace KestrinEngine
