#version 410 core
// Ropes and trajectories in one colour.
in float along;

uniform vec4 tint;

layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 brightColor;

void main()
{
    fragColor = tint;
    float luminance = dot(tint.rgb, vec3(0.2126, 0.7152, 0.0722));
    brightColor = luminance > 1.0 ? tint : vec4(0.0, 0.0, 0.0, tint.a);
}
