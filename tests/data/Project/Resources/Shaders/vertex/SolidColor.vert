#version 410 core
// Flat boxes and outlines (console background, overlay graphs, debug outlines). They are drawn over the
// finished picture, so depth plays no part: every vertex sits at the middle of the depth range.
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;

uniform mat4 projection;

void main()
{
    gl_Position = projection * vec4(position, 1.0);
    gl_Position.z = 0.0;
}
