#version 410 core
// The particle texture coloured from the start to the end colour over the particle's life.
in vec2 texCoord;
in float lifeFraction;

uniform sampler2D image;
uniform vec4 gradient_start_;
uniform vec4 gradient_end_;

layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 brightColor;

void main()
{
    vec4 colour = texture(image, texCoord) * mix(gradient_start_, gradient_end_, clamp(lifeFraction, 0.0, 1.0));
    if (colour.a < 0.01)
        discard;
    fragColor = colour;
    float luminance = dot(colour.rgb, vec3(0.2126, 0.7152, 0.0722));
    brightColor = luminance > 1.0 ? colour : vec4(0.0, 0.0, 0.0, colour.a);
}
