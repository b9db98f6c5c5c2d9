#version 410 core
// One direction of a separable nine-tap Gaussian blur of the image on unit 0; "horizontal" is 1 for a
// horizontal pass and 0 for a vertical one. The result is opaque, since blending stays on.
in vec2 texCoord;

uniform sampler2D image;
uniform int horizontal;

out vec4 fragColor;

const float weights[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);

void main()
{
    vec2 texel = 1.0 / vec2(textureSize(image, 0));
    vec2 step = horizontal != 0 ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
    vec3 sum = texture(image, texCoord).rgb * weights[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(image, texCoord + step * float(i)).rgb * weights[i];
        sum += texture(image, texCoord - step * float(i)).rgb * weights[i];
    }
    fragColor = vec4(sum, 1.0);
}
