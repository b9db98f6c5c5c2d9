// The two resource types the resource manager has shorthands for (GetShader, GetTexture), named by the layer
// that defines them: it specialises SharedResourceType beside its class, so that Core names neither. A
// shorthand called without a type gives the specialised one; with a type, that type.
#pragma once

namespace KestrinEngine {

enum class SharedResource {
    Shader,
    Texture,
};

// Specialised by Graphics/Shader.h and Graphics/Texture.h with `using type = <the class>;`.
template <SharedResource Kind>
struct SharedResourceType;

template <typename Requested, SharedResource Kind>
struct SharedResourceChoice {
    using type = Requested;
};
template <SharedResource Kind>
struct SharedResourceChoice<void, Kind> {
    using type = typename SharedResourceType<Kind>::type;
};

// `Requested`, or for void the type the defining layer gave `Kind`.
template <typename Requested, SharedResource Kind>
using SharedResourceOr = typename SharedResourceChoice<Requested, Kind>::type;

} // namespace KestrinEngine
