// SpriteUniforms: the per-program location table and the nine uniform calls.
#include "Graphics/SpriteUniforms.h"

#include "Graphics/Shader.h"

#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <vector>

namespace KestrinEngine {

namespace {

// Sends a SpriteUniforms value to a shader's GL program. Apply and ReadsTime both go through
// LocationsOf, which asks the driver for the locations the first time it meets a program and
// answers from its table afterwards. A Slot value is the index shared by UniformNames, the cached
// locations and the calls in Apply, so these must change together.
enum Slot {
    ObjectToWorld,
    WorldToScreen,
    PlayerWorldPosition,
    TexOffset,
    MirrorX,
    FrameSize,
    Tint,
    Time,
    Paused,
    SlotCount
};

// Same order as Slot: index 3, "texOffset", fills locations[TexOffset]. A name left out compiles,
// but leaves a null pointer at the end.
constexpr std::array<const char*, SlotCount> UniformNames = {
    "object_to_world_transform",
    "world_to_screen_transform",
    "player_world_position",
    "texOffset",
    "mirrorX",
    "frameSize",
    "tint",
    "time",
    "paused",
};

struct ProgramLocations {
    GLuint program;
    std::array<GLint, SlotCount> locations;
};

// Main thread only, like every draw. Shader programs are never deleted (GL objects of resources live as long
// as the process), so a program name always means the same linked program and its locations.
const std::array<GLint, SlotCount>& LocationsOf(GLuint program)
{
    static std::vector<ProgramLocations> table;
    static std::size_t lastHit = 0;
    // Repeated calls for one program end here without a scan. The size test covers the first call,
    // when the table is still empty and lastHit is 0.
    if (lastHit < table.size() && table[lastHit].program == program)
        return table[lastHit].locations;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].program == program) {
            lastHit = i;
            return table[i].locations;
        }
    }
    // A name the program lacks is stored as -1, so it is not asked for again; glUniform calls
    // ignore that location.
    ProgramLocations entry{program, {}};
    for (int slot = 0; slot < SlotCount; ++slot)
        entry.locations[slot] = glGetUniformLocation(program, UniformNames[slot]);
    // Growing the vector can move its entries, so a reference returned earlier must not be kept
    // across a call with a new program.
    table.push_back(entry);
    lastHit = table.size() - 1;
    return table[lastHit].locations;
}

} // namespace

void SpriteUniforms::Apply(const Graphics::Shader& shader) const
{
    const GLuint program = shader.GetProgram();
    if (program == 0)
        return;
    const std::array<GLint, SlotCount>& at = LocationsOf(program);
    glUniformMatrix4fv(at[ObjectToWorld], 1, GL_FALSE, glm::value_ptr(objectToWorld));
    glUniformMatrix4fv(at[WorldToScreen], 1, GL_FALSE, glm::value_ptr(worldToScreen));
    glUniform3f(at[PlayerWorldPosition], playerWorldPosition.x, playerWorldPosition.y, playerWorldPosition.z);
    glUniform2f(at[TexOffset], texOffset.x, texOffset.y);
    glUniform1i(at[MirrorX], mirrorX);
    glUniform2f(at[FrameSize], frameSize.x, frameSize.y);
    glUniform4f(at[Tint], tint.x, tint.y, tint.z, tint.w);
    glUniform1f(at[Time], time);
    glUniform1i(at[Paused], paused);
}

bool SpriteUniforms::ReadsTime(const Graphics::Shader& shader)
{
    const GLuint program = shader.GetProgram();
    // Program 0 stops before the lookup and gets no table entry. A "time" that is declared but
    // optimised away at link time also counts as not read.
    return program != 0 && LocationsOf(program)[Time] != -1;
}

} // namespace KestrinEngine
