#version 410 core
// Bezier curves: each triangle of the mesh is one curve (start, control, end) in world units; the geometry
// stage turns it into a ribbon.
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;

out vec2 curveUv;

void main()
{
    curveUv = uv;
    gl_Position = vec4(position, 1.0);
}
