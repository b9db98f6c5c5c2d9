#version 410 core
// The glyph's coverage (red channel) as the alpha of the text colour.
in vec2 texCoord;

uniform sampler2D glyph;
uniform vec4 color;

layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 brightColor;

void main()
{
    vec4 colour = vec4(color.rgb, color.a * texture(glyph, texCoord).r);
    if (colour.a < 0.01)
        discard;
    fragColor = colour;
    float luminance = dot(colour.rgb, vec3(0.2126, 0.7152, 0.0722));
    brightColor = luminance > 1.0 ? colour : vec4(0.0, 0.0, 0.0, colour.a);
}
