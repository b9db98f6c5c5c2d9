#version 410 core
// World text: one glyph quad per draw, its corners (x, y) in glyph pixels with their uv (u, v). Fonts are
// rasterised 128 pixels high, and 128 glyph pixels make one unit of the object's scale: a text is as tall as
// the object it stands on (0.9 of its height, the drawer's margin), so a label fits its button and a credits
// line its band.
layout(location = 0) in vec4 vertex;

uniform mat4 object_to_world_transform;
uniform mat4 world_to_screen_transform;
uniform float time;

out vec2 texCoord;

const float GlyphPixelsPerUnit = 128.0;

void main()
{
    texCoord = vertex.zw;
    gl_Position = world_to_screen_transform * object_to_world_transform * vec4(vertex.xy / GlyphPixelsPerUnit, 0.0, 1.0);
}
