#version 410 core
// The final pass with bloom: the scene plus its blurred bright part, exposure tone mapping, saturation,
// gamma and the fade to black. The level's picture is opaque.
in vec2 texCoord;

uniform sampler2D scene;
uniform sampler2D bloomBlur;
uniform float exposure;
uniform float saturation;
uniform float gamma;
uniform float fade;

out vec4 fragColor;

void main()
{
    vec3 hdr = texture(scene, texCoord).rgb + texture(bloomBlur, texCoord).rgb;
    vec3 mapped = vec3(1.0) - exp(-hdr * exposure);
    float grey = dot(mapped, vec3(0.2126, 0.7152, 0.0722));
    mapped = max(mix(vec3(grey), mapped, saturation), 0.0);
    mapped = pow(mapped, vec3(1.0 / max(gamma, 0.01)));
    mapped *= 1.0 - clamp(fade, 0.0, 1.0);
    fragColor = vec4(mapped, 1.0);
}
