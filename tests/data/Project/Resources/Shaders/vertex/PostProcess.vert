#version 410 core
// Full-screen passes over the unit quad (-0.5..0.5): it is stretched over the whole viewport and its uv is
// taken from the position, so that the picture keeps the framebuffer's orientation.
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;

out vec2 texCoord;

void main()
{
    texCoord = position.xy + 0.5;
    gl_Position = vec4(position.xy * 2.0, 0.0, 1.0);
}
