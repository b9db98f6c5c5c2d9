// Names of the value kinds.
#include "Core/VariableKind.h"

namespace KestrinEngine {

// Maps each value kind to the fixed text that dumps and messages print, as string literals that
// the caller must not free.
const char* VariableKindName(VariableKind kind)
{
    switch (kind) {
    case VariableKind::SoundCue: return "SoundCue";
    case VariableKind::Int: return "Int";
    case VariableKind::Float: return "Float";
    case VariableKind::Double: return "Double";
    case VariableKind::Bool: return "Bool";
    case VariableKind::Long: return "Long";
    case VariableKind::Short: return "Short";
    case VariableKind::Unsigned: return "Unsigned";
    case VariableKind::String: return "String";
    case VariableKind::Vec2: return "Vec2";
    case VariableKind::Vec3: return "Vec3";
    case VariableKind::Vec4: return "Vec4";
    }
    // Reached only by a number outside the enumerators, such as 12 cast to VariableKind, or by a
    // new kind that has no case yet.
    return "Unknown";
}

} // namespace KestrinEngine
