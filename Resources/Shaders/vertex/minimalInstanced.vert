#version 410 core
// Batched sprites: the minimal vertex stage with the per-sprite values read from instance attributes instead
// of uniforms, one instance a sprite. The same arithmetic as minimal.vert, so a sprite looks the same drawn
// alone or in a batch. The frame-wide uniforms keep their names and meanings.
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
// Per instance: the object's matrix (locations 2 to 5), the cell (texOffset in xy, mirrorX in z) and the tint.
layout(location = 2) in mat4 object_to_world_transform;
layout(location = 6) in vec4 cell;
layout(location = 7) in vec4 tint;

uniform mat4 world_to_screen_transform;
uniform vec2 frameSize;

out vec2 texCoord;
flat out vec4 spriteTint;

void main()
{
    vec2 cellUv = uv;
    if (cell.z != 0.0)
        cellUv.x = frameSize.x - uv.x;
    texCoord = cellUv + cell.xy;
    spriteTint = tint;
    gl_Position = world_to_screen_transform * object_to_world_transform * vec4(position, 1.0);
}
