// GlyphQuads: the vertex buffer the text drawers (SpriteText, the camera's screen text) draw characters
// through: one quad of six (x, y, u, v) vertices, rewritten for each glyph of a line. The caller sets its
// shader and uniforms and the active texture unit; DrawLine binds the buffer and each glyph's texture.
// The buffer is made on demand (text objects are also made where no GL context exists: level readers in
// tools and tests).
#pragma once

#include <GL/glew.h>

#include <string>

namespace KestrinEngine {

class Font;

class GlyphQuads {
public:
    // Makes the vertex array and its buffer unless made already; needs a current GL context.
    void Create();
    bool IsCreated() const { return vao_ != 0; }

    // Draws `text` with the pen starting at `x` on the baseline `y`, the font's pixel metrics times `scale`;
    // answers how far the pen moved (the line's width). Leaves no buffer, array or texture bound.
    float DrawLine(Font& font, const std::string& text, float x, float y, float scale) const;

private:
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
};

} // namespace KestrinEngine
