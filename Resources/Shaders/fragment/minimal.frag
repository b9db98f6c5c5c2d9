#version 410 core
// The texel tinted; fully transparent texels write nothing, so they neither colour nor hide what lies behind.
// Attachment 1 receives the part brighter than white, which the camera's bloom blurs.
in vec2 texCoord;
flat in vec4 spriteTint;

uniform sampler2D image;
uniform vec3 player_world_position;
uniform float time;
uniform int paused;

layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 brightColor;

void main()
{
    vec4 colour = texture(image, texCoord) * spriteTint;
    if (colour.a < 0.01)
        discard;
    fragColor = colour;
    float luminance = dot(colour.rgb, vec3(0.2126, 0.7152, 0.0722));
    brightColor = luminance > 1.0 ? vec4(colour.rgb, colour.a) : vec4(0.0, 0.0, 0.0, colour.a);
}
