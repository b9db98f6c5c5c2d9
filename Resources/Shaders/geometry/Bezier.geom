#version 410 core
// A quadratic Bezier curve as a ribbon: "detail" segments (1 to 63) of width "thickness" world units.
layout(triangles) in;
layout(triangle_strip, max_vertices = 128) out;

in vec2 curveUv[];

uniform mat4 world_to_screen_transform;
uniform int detail;
uniform float thickness;

out float along;

void main()
{
    vec3 start = gl_in[0].gl_Position.xyz;
    vec3 control = gl_in[1].gl_Position.xyz;
    vec3 end = gl_in[2].gl_Position.xyz;
    int segments = clamp(detail, 1, 63);
    for (int i = 0; i <= segments; ++i) {
        float t = float(i) / float(segments);
        float s = 1.0 - t;
        vec3 point = s * s * start + 2.0 * s * t * control + t * t * end;
        vec2 tangent = 2.0 * s * (control.xy - start.xy) + 2.0 * t * (end.xy - control.xy);
        if (dot(tangent, tangent) < 1e-12)
            tangent = end.xy - start.xy;
        if (dot(tangent, tangent) < 1e-12)
            tangent = vec2(1.0, 0.0);
        vec2 normal = normalize(vec2(-tangent.y, tangent.x)) * (thickness * 0.5);
        along = mix(curveUv[0].x, curveUv[2].x, t);
        gl_Position = world_to_screen_transform * vec4(point.xy + normal, point.z, 1.0);
        EmitVertex();
        along = mix(curveUv[0].x, curveUv[2].x, t);
        gl_Position = world_to_screen_transform * vec4(point.xy - normal, point.z, 1.0);
        EmitVertex();
    }
    EndPrimitive();
}
