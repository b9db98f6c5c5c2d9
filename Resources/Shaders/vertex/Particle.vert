#version 410 core
// One particle per instance over the unit quad: its own matrix (locations 2 to 5) and its life fraction
// (age over lifetime, location 6).
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in mat4 instanceTransform;
layout(location = 6) in float life;

uniform mat4 world_to_screen_transform;

out vec2 texCoord;
out float lifeFraction;

void main()
{
    texCoord = uv;
    lifeFraction = life;
    gl_Position = world_to_screen_transform * instanceTransform * vec4(position, 1.0);
}
