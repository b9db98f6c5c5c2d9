// The hash of the editor's name tables (kits by name, a kit's archetypes by name): 32-bit FNV-1a over the
// bytes of the name, so that the tables iterate in the same order on every machine.
#pragma once

#include <cstdint>
#include <string>

namespace KestrinEngine {

struct Fnv1aHash {
    std::size_t operator()(const std::string& key) const
    {
        std::uint32_t hash = 2166136261u;
        for (const char c : key) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return hash;
    }
};

} // namespace KestrinEngine
