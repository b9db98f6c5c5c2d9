#version 410 core
// World text: one glyph quad per draw, its corners (x, y) in glyph pixels with their uv (u, v).
layout(location = 0) in vec4 vertex;

uniform mat4 object_to_world_transform;
uniform mat4 world_to_screen_transform;
uniform float time;

out vec2 texCoord;

void main()
{
    texCoord = vertex.zw;
    gl_Position = world_to_screen_transform * object_to_world_transform * vec4(vertex.xy, 0.0, 1.0);
}
