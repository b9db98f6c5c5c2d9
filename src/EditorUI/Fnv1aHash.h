// The string hash of the editor's kit tables: 32-bit FNV-1a over the bytes of the key. It fixes the order in
// which kits and their archetypes are listed, saved and paged through.
#pragma once

#include <cstdint>
#include <string>

namespace KestrinEngine {

struct Fnv1aHash {
    std::size_t operator()(const std::string& key) const
    {
        std::uint32_t hash = 2166136261u;
        for (unsigned char byte : key) {
            hash ^= byte;
            hash *= 16777619u;
        }
        return hash;
    }
};

} // namespace KestrinEngine
