#version 410 core
// Sprites, Spine slots, repeating textures, shadows and the cursor: a mesh vertex placed by the object's and
// the camera's matrices, with the uv moved to the sheet cell being shown (and mirrored within the cell). The
// tint goes on unchanged to the fragment stage, which the batched sprites' stage (minimalInstanced) shares.
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;

uniform mat4 object_to_world_transform;
uniform mat4 world_to_screen_transform;
uniform vec2 texOffset;
uniform int mirrorX;
uniform vec2 frameSize;
uniform vec4 tint;

out vec2 texCoord;
flat out vec4 spriteTint;

void main()
{
    vec2 cellUv = uv;
    if (mirrorX != 0)
        cellUv.x = frameSize.x - uv.x;
    texCoord = cellUv + texOffset;
    spriteTint = tint;
    gl_Position = world_to_screen_transform * object_to_world_transform * vec4(position, 1.0);
}
