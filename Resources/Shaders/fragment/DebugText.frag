#version 410 core
// The glyph's coverage (red channel) as the alpha of the text colour.
in vec2 texCoord;

uniform sampler2D glyph;
uniform vec4 textColor;

layout(location = 0) out vec4 fragColor;

void main()
{
    fragColor = vec4(textColor.rgb, textColor.a * texture(glyph, texCoord).r);
}
