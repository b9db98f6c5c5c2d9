// GlyphQuads: the quad buffer and the line of glyphs.
#include "Graphics/GlyphQuads.h"

#include "Graphics/Font.h"
#include "Graphics/GLError.h"

namespace KestrinEngine {

namespace {

// Draws a line of text as textured quads through one small vertex buffer that is overwritten for
// each character. Create reserves room for a single quad; DrawLine fills it, draws it and moves
// the pen, so Create has to run before the first DrawLine.
constexpr int QuadVertexCount = 6;
constexpr GLsizeiptr QuadBytes = QuadVertexCount * 4 * sizeof(float);

} // namespace

void GlyphQuads::Create()
{
    if (vao_ != 0)
        return;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Null data only reserves the storage. DrawLine's glBufferSubData cannot enlarge it, so both
    // use QuadBytes.
    glBufferData(GL_ARRAY_BUFFER, QuadBytes, nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    KESTRIN_CHECK_GL();
}

float GlyphQuads::DrawLine(Font& font, const std::string& text, float x, float y, float scale) const
{
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    float pen = x;
    for (const char c : text) {
        const Glyph& glyph = font.GetGlyph(c);
        const float left = pen + static_cast<float>(glyph.bearing.x) * scale;
        // The part of the bitmap below the baseline is its height minus its top bearing: height 80
        // and bearing 60 at scale 0.5 put the bottom at y - 10.
        const float bottom = y - static_cast<float>(glyph.size.y - glyph.bearing.y) * scale;
        const float w = static_cast<float>(glyph.size.x) * scale;
        const float h = static_cast<float>(glyph.size.y) * scale;
        const float vertices[QuadVertexCount][4] = {
            {left, bottom + h, 0.0f, 0.0f}, {left, bottom, 0.0f, 1.0f},     {left + w, bottom, 1.0f, 1.0f},
            {left, bottom + h, 0.0f, 0.0f}, {left + w, bottom, 1.0f, 1.0f}, {left + w, bottom + h, 1.0f, 0.0f},
        };
        glBindTexture(GL_TEXTURE_2D, glyph.texture);
        glBufferSubData(GL_ARRAY_BUFFER, 0, QuadBytes, vertices);
        glDrawArrays(GL_TRIANGLES, 0, QuadVertexCount);
        // The shift drops the fraction of a pixel before scaling: an advance of 1000 moves the pen
        // 15 pixels, not 15.625.
        pen += static_cast<float>(glyph.advance >> 6) * scale;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    KESTRIN_CHECK_GL();
    return pen - x;
}

} // namespace KestrinEngine
