#version 410 core
// One direction of a separable Gaussian blur of the image on unit 0 (nine texels: 0.227027 at the centre,
// then 0.1945946, 0.1216216, 0.054054 and 0.016216 on each side); "horizontal" is 1 for a horizontal pass and
// 0 for a vertical one. The image is read filtered, so one fetch between two texels takes both with their
// weights: the centre and two fetches on each side give the nine texels. The result is opaque.
in vec2 texCoord;

uniform sampler2D image;
uniform int horizontal;

out vec4 fragColor;

const float centreWeight = 0.227027;
const float pairWeights[2] = float[](0.3162162, 0.07027027);
const float pairOffsets[2] = float[](1.3846154, 3.2307692);

void main()
{
    vec2 texel = 1.0 / vec2(textureSize(image, 0));
    vec2 step = horizontal != 0 ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
    vec3 sum = texture(image, texCoord).rgb * centreWeight;
    for (int i = 0; i < 2; ++i) {
        sum += texture(image, texCoord + step * pairOffsets[i]).rgb * pairWeights[i];
        sum += texture(image, texCoord - step * pairOffsets[i]).rgb * pairWeights[i];
    }
    fragColor = vec4(sum, 1.0);
}
