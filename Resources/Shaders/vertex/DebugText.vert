#version 410 core
// Screen text of the camera (console, frame-rate counter): corners in window pixels with their uv.
layout(location = 0) in vec4 vertex;

uniform mat4 projection;

out vec2 texCoord;

void main()
{
    texCoord = vertex.zw;
    gl_Position = projection * vec4(vertex.xy, 0.0, 1.0);
    gl_Position.z = 0.0;
}
